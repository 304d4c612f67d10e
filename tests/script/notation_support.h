/*
 * Pairs one decoder, set up with the standard scanners and composites, with one encoder, so tests
 * can turn text into an object and back through string streams. Decode reads only the first object
 * of a named stream; Encode writes into a fresh stream and returns its buffer.
 */
#pragma once

#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/slstringstream.h"

#include <string>

namespace strovia::test {

// A decoder and encoder configured like the storage manager's, with
// string-stream helpers.
class TNotation {
public:
  TNotation() {
    FDecoder->AddStandardScanners();
    FDecoder->RegisterStandardComposites();
  }

  // Name appears in error prefixes such as "[test.dat, 1] Syntax error: ..."; Debug asks for
  // positions to be attached to the objects read.
  TRef<TSLObject> Decode(const std::string& Text, bool Debug = false,
                         const std::string& Name = "test.dat") {
    TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();
    Stream->SetName(Name);
    Stream->SetBuffer(Text);
    return FDecoder->ReadSingleObject(*Stream, Debug);
  }

  std::string Encode(TSLObject* Obj) {
    TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();
    // Rewrite puts the fresh stream in write mode before the encoder writes.
    Stream->Rewrite();
    FEncoder->WriteObject(*Stream, Obj);
    return Stream->GetBuffer();
  }
  std::string Encode(const TRef<TSLObject>& Obj) { return Encode(Obj.Get()); }

  TSLStreamDecoder& Decoder() { return *FDecoder; }

private:
  TRef<TSLStreamDecoder> FDecoder = MakeRef<TSLStreamDecoder>();
  TRef<TSLStreamEncoder> FEncoder = MakeRef<TSLStreamEncoder>();
};

} // namespace strovia::test
