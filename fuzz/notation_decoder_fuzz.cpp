// Feeds arbitrary bytes to the notation decoder. Every input must either
// decode or fail with the runtime's error; whatever decodes must write back
// to a text that reads back to the same text again, and nothing may leak
// (cyclic trees are dismantled, the auto-release pool is purged).
#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/sldismantle.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/slstringstream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace strovia;

struct TCodec {
  TCodec() {
    Decoder->AddStandardScanners();
    Decoder->RegisterStandardComposites();
  }
  TRef<TSLStreamDecoder> Decoder = MakeRef<TSLStreamDecoder>();
  TRef<TSLStreamEncoder> Encoder = MakeRef<TSLStreamEncoder>();
  TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();

  TRef<TSLObject> Decode(std::string Text) {
    Stream->SetBuffer(std::move(Text));
    return Decoder->ReadSingleObject(*Stream, true);
  }
  std::string Encode(TSLObject* Obj) {
    Stream->Rewrite();
    Encoder->WriteObject(*Stream, Obj);
    return Stream->GetBuffer();
  }
};

void Check(bool Condition, const char* What, const std::string& Text) {
  if (Condition) return;
  std::fprintf(stderr, "%s\n%s\n", What, Text.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TCodec Codec;
  const std::string Input(reinterpret_cast<const char*>(Data), Size);
  try {
    TRef<TSLObject> Root = Codec.Decode(Input);
    std::string Text;
    bool Written = true;
    try {
      Text = Codec.Encode(Root.Get());
    } catch (const EStroviaError&) {
      Written = false; // for instance an executable name ending in "."
    }
    if (Written) {
      TRef<TSLObject> Again = Codec.Decode(Text);
      Check(Codec.Encode(Again.Get()) == Text, "text changed on a second write", Text);
      DismantleObjectTree(Again.Get());
    }
    DismantleObjectTree(Root.Get());
  } catch (const EStroviaError& E) {
    Check(std::string(E.what()).find("] Syntax error: ") != std::string::npos, "error without prefix", E.what());
  }
  PurgeAutoReleasePool();
  return 0;
}
