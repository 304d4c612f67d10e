// What a user waits for on a long cycle: opening the 200-segment example,
// the refresh after an edit, and the steady update for comparison. The
// catalogue is loaded once; everything the design owns is built afresh
// where the benchmark says "cold".
#include "benchcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "exchange/designfile.h"
#include "exchange/designfilenotices.h"
#include "exchange/keptfiltersettings.h"
#include "motion/segmentfactory.h"
#include "script/refobjmanager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace strovia {
namespace {

const std::string LongCycleFile = STROVIA_SOURCE_DIR "/examples/assembly_cycle_200.qxc";

bench::TLoadedCatalog& Shipped() {
  static bench::TLoadedCatalog Loaded(bench::ShippedCatalogFolder());
  return Loaded;
}

// The objects of one open design on the shared catalogue, created in the
// order the program creates them and starting with the linear template.
class TOpenDesign {
public:
  TOpenDesign()
      : FGlob(std::make_unique<TGlobData>(Shipped().Get(), FUnits)),
        FFile(Shipped().Get(), *FGlob, FFactory, Shipped().GetStorage(), FFilterSettings,
              FNotices) {
    FFactory.SetGlobData(FGlob.get());
    FFile.LoadTemplate(gmodLinear, false);
    Refresh();
  }
  ~TOpenDesign() { PurgeAutoReleasePool(); }
  TOpenDesign(const TOpenDesign&) = delete;
  TOpenDesign& operator=(const TOpenDesign&) = delete;

  // Opening a design: reading it, then the program's full refresh.
  void Load(const std::string& AFileName) {
    FFile.LoadFile(AFileName);
    Refresh();
  }
  // The computing steps of the workspace's refresh, in its order.
  void Refresh() {
    FGlob->Update();
    FFactory.Update();
    FGlob->GetMotorConfig().Update();
    FFactory.Update();
    FGlob->Update2(FFactory.GetCharValue(1, TCharValueType::cvtMin, true),
                   FFactory.GetCharValue(1, TCharValueType::cvtMax, true));
  }
  TSegmentFactory& Factory() { return FFactory; }
  // A change of the load mass, back and forth, so that the next update must
  // recompute everything.
  void ChangeLoad() {
    FFlip = !FFlip;
    FGlob->SetLoadMass(FFlip ? FLoadMass * 1.25 : FLoadMass);
  }

private:
  TConvertDataFactory FUnits;
  std::unique_ptr<TGlobData> FGlob;
  TSegmentFactory FFactory{FUnits};
  TKeptFilterSettings FFilterSettings;
  TSilentDesignFileNotices FNotices;
  TDesignFile FFile;
  bool FFlip = false;
  double FLoadMass = 1.2;
};

// Opening the example into a design that holds the template: reading the
// file, building 200 segments with their functions, and the first refresh.
void LongCycleOpen(benchmark::State& State) {
  std::int32_t Samples = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto Design = std::make_unique<TOpenDesign>();
    State.ResumeTiming();
    Design->Load(LongCycleFile);
    State.PauseTiming();
    Samples = Design->Factory().GetSampleCount();
    Design.reset();
    State.ResumeTiming();
  }
  State.counters["samples"] = Samples;
}
BENCHMARK(LongCycleOpen)->Unit(benchmark::kMillisecond);

// The steady recomputation of the opened cycle after a change of the design.
void LongCycleUpdate(benchmark::State& State) {
  TOpenDesign Design;
  Design.Load(LongCycleFile);
  for (auto _ : State) {
    Design.ChangeLoad();
    Design.Factory().Update();
  }
  State.counters["samples"] = Design.Factory().GetSampleCount();
}
BENCHMARK(LongCycleUpdate)->Unit(benchmark::kMillisecond);

// An update that finds nothing changed.
void LongCycleUpdateUnchanged(benchmark::State& State) {
  TOpenDesign Design;
  Design.Load(LongCycleFile);
  for (auto _ : State)
    Design.Factory().Update();
  State.counters["samples"] = Design.Factory().GetSampleCount();
}
BENCHMARK(LongCycleUpdateUnchanged)->Unit(benchmark::kMillisecond);

// The program's full refresh after a change of the design: design, cycle,
// motor configuration, cycle again, design again.
void LongCycleRefresh(benchmark::State& State) {
  TOpenDesign Design;
  Design.Load(LongCycleFile);
  for (auto _ : State) {
    Design.ChangeLoad();
    Design.Refresh();
  }
  State.counters["samples"] = Design.Factory().GetSampleCount();
}
BENCHMARK(LongCycleRefresh)->Unit(benchmark::kMillisecond);

constexpr int MiddleSegment = 100;

// A segment in the middle of the cycle edited (a longer, then the original
// duration, in turns) and the full refresh after it.
void LongCycleModifySegment(benchmark::State& State) {
  TOpenDesign Design;
  Design.Load(LongCycleFile);
  TSegmentFactory& Factory = Design.Factory();
  const TSegmentData Original = Factory.GetSegmentData(MiddleSegment);
  TSegmentData Longer = Original;
  Longer.SetDeltaTime(Original.GetDeltaTime() * 1.25);
  bool Edited = false;
  for (auto _ : State) {
    Edited = !Edited;
    Factory.ModifySegment(MiddleSegment, Edited ? &Longer : &Original);
    Design.Refresh();
  }
  State.counters["samples"] = Factory.GetSampleCount();
}
BENCHMARK(LongCycleModifySegment)->Unit(benchmark::kMillisecond);

// A copy of a segment inserted in the middle of the cycle and the full
// refresh after it; deleting it again is not timed.
void LongCycleInsertSegment(benchmark::State& State) {
  TOpenDesign Design;
  Design.Load(LongCycleFile);
  TSegmentFactory& Factory = Design.Factory();
  const TSegmentData Copy = Factory.GetSegmentData(MiddleSegment);
  for (auto _ : State) {
    Factory.InsertSegment(MiddleSegment, &Copy);
    Design.Refresh();
    State.PauseTiming();
    Factory.DeleteSegment(MiddleSegment);
    Design.Refresh();
    State.ResumeTiming();
  }
  State.counters["samples"] = Factory.GetSampleCount();
}
BENCHMARK(LongCycleInsertSegment)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
