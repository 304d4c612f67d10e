// Decode and encode throughput of the text notation on a catalogue-like
// text: thousands of component records sharing one definition, plus a few
// plain dictionaries per component, about 5 MB in all.
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/slrecord.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/slstringstream.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace strovia {
namespace {

// Fields per definition and per record. Field F is a string when F % 10 == 0, an integer when F %
// 10 == 1, and a float otherwise, so 40 fields give 4 strings, 4 integers and 32 floats.
constexpr int kFieldCount = 40;

TRef<TSLObject> BuildCatalogue(int RecordCount) {
  // The fixed seed makes every run build the same values, so the text size and the timings compare
  // across runs.
  std::mt19937 Random(42);
  std::uniform_real_distribution<double> Value(0.0, 5000.0);
  // The definition lists every field with an empty or zero value, and each record at 308 is made
  // from it.
  TRef<TSLDictionary> Def = MakeRef<TSLDictionary>();
  Def->SetIdent("MotorRecord");
  for (int F = 0; F < kFieldCount; ++F) {
    const std::string Name = "Param" + std::to_string(F);
    if (F % 10 == 0) Def->SetStrWithName(Name, "");
    else if (F % 10 == 1) Def->SetIntWithName(Name, 0);
    else Def->SetFloatWithName(Name, 0.0);
  }
  TRef<TSLArray> Motors = MakeRef<TSLArray>();
  Motors->SetCapacity(RecordCount);
  for (int R = 0; R < RecordCount; ++R) {
    TRef<TSLRecord> Rec = MakeRef<TSLRecord>(Def.Get());
    for (int F = 0; F < kFieldCount; ++F) {
      const std::string Name = "Param" + std::to_string(F);
      if (F % 10 == 0) Rec->SetStrWithName(Name, "Motor 'LX-" + std::to_string(R) + "'");
      else if (F % 10 == 1) Rec->SetIntWithName(Name, R * 7 + F);
      else Rec->SetFloatWithName(Name, std::round(Value(Random) * 1000) / 1000);
    }
    Motors->AddObject(Rec.Get());
  }
  TRef<TSLDictionary> Root = MakeRef<TSLDictionary>();
  Root->SetIntWithName("FileVersion", 10);
  Root->SetStrWithName("Caption", "Benchmark catalogue");
  Root->AddObject("Motors", Motors.Get());
  TRef<TSLArray> Drives = MakeRef<TSLArray>();
  // One drive per four records: 12000 records give 3000 drives of five values each.
  for (int D = 0; D < RecordCount / 4; ++D) {
    TRef<TSLDictionary> Drive = MakeRef<TSLDictionary>();
    Drive->SetStrWithName("Name", "Drive " + std::to_string(D));
    Drive->SetFloatWithName("PeakCurrent", D * 0.5);
    Drive->SetFloatWithName("ContCurrent", D * 0.25);
    Drive->SetIntWithName("RefId", D);
    Drive->SetBoolWithName("Active", D % 2 == 0);
    Drives->AddObject(Drive.Get());
  }
  Root->AddObject("Drives", Drives.Get());
  return Root;
}

struct TFixture {
  TFixture() {
    Decoder->AddStandardScanners();
    Decoder->RegisterStandardComposites();
    // The tree is built and encoded once. The resulting text is what both decode benchmarks read,
    // and its length sets the byte counts of all three benchmarks.
    Tree = BuildCatalogue(12000);
    TRef<TSLStringStream> Out = MakeRef<TSLStringStream>();
    Out->Rewrite();
    Encoder->WriteObject(*Out, Tree.Get());
    Text = Out->GetBuffer();
    // Objects pending release after the build and the first encoding are released here, before any
    // timing starts.
    PurgeAutoReleasePool();
  }
  TRef<TSLStreamDecoder> Decoder = MakeRef<TSLStreamDecoder>();
  TRef<TSLStreamEncoder> Encoder = MakeRef<TSLStreamEncoder>();
  TRef<TSLObject> Tree;
  std::string Text;
};

// A function-local static, built on first use and shared by every benchmark in this file.
TFixture& Fixture() {
  static TFixture Instance;
  return Instance;
}

void BM_NotationDecode(benchmark::State& State) {
  TFixture& F = Fixture();
  TRef<TSLStringStream> In = MakeRef<TSLStringStream>();
  In->SetBuffer(F.Text);
  for (auto _ : State) {
    // Rewinds the same buffer for reading, so each iteration decodes the whole text from its
    // start.
    In->Reset(TStreamAccess::saRead);
    TRef<TSLObject> Root = F.Decoder->ReadSingleObject(*In, false);
    benchmark::DoNotOptimize(Root.Get());
    // Releasing the decoded tree is kept out of the timing here. BM_NotationDecodeAndRelease lets
    // Root go out of scope inside the timed loop, so the difference between the two is the cost of
    // the release.
    State.PauseTiming();
    Root.Reset();
    State.ResumeTiming();
  }
  // Throughput: iterations times the text length. For example, 10 iterations of a 5,000,000-byte
  // text count 50,000,000 bytes.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(F.Text.size()));
  State.counters["text_bytes"] = static_cast<double>(F.Text.size());
}
BENCHMARK(BM_NotationDecode)->Unit(benchmark::kMillisecond);

// Decoding plus releasing the decoded tree, as a load followed by a purge.
void BM_NotationDecodeAndRelease(benchmark::State& State) {
  TFixture& F = Fixture();
  TRef<TSLStringStream> In = MakeRef<TSLStringStream>();
  In->SetBuffer(F.Text);
  for (auto _ : State) {
    In->Reset(TStreamAccess::saRead);
    TRef<TSLObject> Root = F.Decoder->ReadSingleObject(*In, false);
    benchmark::DoNotOptimize(Root.Get());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(F.Text.size()));
}
BENCHMARK(BM_NotationDecodeAndRelease)->Unit(benchmark::kMillisecond);

void BM_NotationEncode(benchmark::State& State) {
  TFixture& F = Fixture();
  TRef<TSLStringStream> Out = MakeRef<TSLStringStream>();
  for (auto _ : State) {
    // Starts the output over, so each iteration encodes into an emptied stream.
    Out->Rewrite();
    F.Encoder->WriteObject(*Out, F.Tree.Get());
    benchmark::DoNotOptimize(Out->GetBuffer().data());
  }
  // Counted with the fixture's text length, which came from encoding this same tree.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(F.Text.size()));
}
BENCHMARK(BM_NotationEncode)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
