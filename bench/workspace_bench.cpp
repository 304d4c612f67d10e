#include "benchcatalog.h"
#include "data/segmentdata.h"
#include "exchange/designfile.h"
#include "exchange/keptfiltersettings.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "workspace/designworkspace.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace strovia {
namespace {

// Answers nothing: the benchmarks ask no questions.
class TQuietUser final : public IWorkspaceUser {
public:
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  std::string AskSaveFileName(const std::string&) override { return {}; }
};

// The desktop program's start-up without windows, on the shipped catalogue,
// with a settings folder of its own that holds no settings file.
TWorkspaceOptions BenchOptions(bool AMotorFinder = true) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = bench::ShippedCatalogFolder();
  Options.SettingsFolder = STROVIA_BINARY_DIR "/bench-settings";
  Options.MotorFinder = AMotorFinder;
  return Options;
}

// From nothing to the first finished refresh of the linear template:
// catalogue, managers, configuration finder, settings, template, refresh.
void WorkspaceStartup(benchmark::State& State) {
  TQuietUser User;
  for (auto _ : State) {
    TDesignWorkspace Workspace(User, BenchOptions());
    benchmark::DoNotOptimize(Workspace.GetFactory().GetSampleCount());
  }
}
BENCHMARK(WorkspaceStartup)->Unit(benchmark::kMillisecond);

// The headless part of the refresh after an edit: design, cycle twice,
// global values, messages, and the finder's ranking.
void WorkspaceRefreshTemplate(benchmark::State& State) {
  TQuietUser User;
  TDesignWorkspace Workspace(User, BenchOptions());
  for (auto _ : State)
    Workspace.Refresh();
  State.counters["samples"] = Workspace.GetFactory().GetSampleCount();
}
BENCHMARK(WorkspaceRefreshTemplate)->Unit(benchmark::kMillisecond);

// 200 segments of 300 samples mixing the laws, out and back.
void LoadLongCycle(TDesignWorkspace& AWorkspace) {
  AWorkspace.Edit("Long cycle", [&] {
    TSegmentFactory& Factory = AWorkspace.GetFactory();
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    const char* const Laws[] = {"Sine", "MinimalJerk", "Bestehorn", "PointToPoint", "LimitedJerk"};
    for (int I = 0; I < 200; ++I) {
      TSegmentData Data;
      const bool Rest = I % 4 == 1 || I % 4 == 3;
      const std::string Law = Rest ? "Standstill" : Laws[(I / 4) % 5];
      Data.SetCurveTypeIdentifier(Law);
      Data.SetName(Law);
      Data.SetDeltaTime(Rest ? 0.05 : 0.15);
      Data.SetDeltaStroke(Rest ? 0.0 : (I % 4 == 0 ? 0.04 : -0.04));
      Data.SetPar1(10), Data.SetPar2(10), Data.SetPar3(1), Data.SetPar4(1000);
      Data.SetSampleCount(300);
      Factory.InsertSegment(I, &Data);
    }
  });
}

void WorkspaceRefreshLongCycle(benchmark::State& State) {
  TQuietUser User;
  TDesignWorkspace Workspace(User, BenchOptions());
  LoadLongCycle(Workspace);
  for (auto _ : State)
    Workspace.Refresh();
  State.counters["samples"] = Workspace.GetFactory().GetSampleCount();
}
BENCHMARK(WorkspaceRefreshLongCycle)->Unit(benchmark::kMillisecond);

// What an undo step stores and restores, without the refresh that follows:
// the template written as design file text, and that text read back.
void WorkspaceUndoStepStore(benchmark::State& State) {
  TQuietUser User;
  TDesignWorkspace Workspace(User, BenchOptions(false));
  for (auto _ : State) {
    const TRef<TSLDictionary> Root = Workspace.GetDesignFile().WriteToDict();
    benchmark::DoNotOptimize(Workspace.GetStorage().EncodeObjectToString(Root.Get()));
    PurgeAutoReleasePool();
  }
}
BENCHMARK(WorkspaceUndoStepStore)->Unit(benchmark::kMicrosecond);

void WorkspaceUndoStepRead(benchmark::State& State) {
  TQuietUser User;
  TDesignWorkspace Workspace(User, BenchOptions(false));
  const TRef<TSLDictionary> Root = Workspace.GetDesignFile().WriteToDict();
  const std::string Text = Workspace.GetStorage().EncodeObjectToString(Root.Get());
  // A second reader over the workspace's objects, as the undo uses the
  // workspace's own.
  TKeptFilterSettings Filters;
  TDesignFile Reader(Workspace.GetCatalog(), Workspace.GetGlobData(), Workspace.GetFactory(),
                     Workspace.GetStorage(), Filters, User);
  // The undo reads inside the factory's update hold, so reading computes
  // no cycle; the refresh after it does.
  Workspace.GetFactory().BeginUpdate();
  for (auto _ : State) {
    const TRef<TSLDictionary> Read(
        CheckedCast<TSLDictionary>(Workspace.GetStorage().DecodeStringToObject(Text).Get()));
    Reader.LoadFromDict(*Read, false);
    PurgeAutoReleasePool();
  }
  Workspace.GetFactory().EndUpdate();
}
BENCHMARK(WorkspaceUndoStepRead)->Unit(benchmark::kMicrosecond);

// Undo and redo of one edit of the template, each with its refresh; the
// time is per step.
void WorkspaceUndoTemplate(benchmark::State& State) {
  TQuietUser User;
  TDesignWorkspace Workspace(User, BenchOptions(false));
  Workspace.Edit(EditCaption::GlobalSettings, [&] {
    Workspace.GetGlobData().SetLoadMass(Workspace.GetGlobData().GetLoadMass() + 1);
  });
  for (auto _ : State) {
    Workspace.Undo();
    Workspace.Redo();
  }
  State.SetItemsProcessed(State.iterations() * 2);
  State.counters["per_step_ms"] =
      benchmark::Counter(static_cast<double>(State.iterations()) * 2 / 1000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WorkspaceUndoTemplate)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
