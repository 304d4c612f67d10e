// The configuration finder's refresh on a changed cycle: the best-motor
// ranking (four steps) followed by one filter pass with the default filters
// and the three application filters on, for the shipped catalogue and the
// synthetic catalogue of about 100,000 configurations (generated into the
// build folder on first use, see benchcatalog.h).

#include "benchcatalog.h"
#include "data/convertdatafactory.h"
#include "selection/motorfiltermanager.h"
#include "selection/propertyfilter.h"
#include "selection/systemdata.h"
#include "selection/systemdatamanager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace strovia {
namespace {

// A catalogue with a finder on it, built once per process.
class TFinderSetup {
public:
  explicit TFinderSetup(const std::string& AFolder) : FCatalog(AFolder) {
    Finder = std::make_unique<TMotorFilterManager>(TMotorFilterCatalog::Of(FCatalog.Get()),
                                                   FAdaptors, FUnits);
    Finder->SetRequirementsSource([this] { return Requirements; });
    TFilterModelManager& Engine = Finder->GetFilterModelManager();
    for (const int Filter : {mfiApplicationStroke, mfiApplicationSpeed, mfiApplicationAcceleration})
      dynamic_cast<TPropertyFilter&>(Engine.GetFilter(Filter))
          .GetPropertyEntry(0)
          .SetSelected(true);
  }

  TApplicationRequirements Requirements;
  std::unique_ptr<TMotorFilterManager> Finder;

private:
  bench::TLoadedCatalog FCatalog;
  TConvertDataFactory FUnits;
  TSystemDataManager FAdaptors{FUnits};
};

TFinderSetup& Shipped() {
  static TFinderSetup Setup(bench::ShippedCatalogFolder());
  return Setup;
}

TFinderSetup& Synthetic() {
  static TFinderSetup Setup(bench::SyntheticCatalogFolder());
  return Setup;
}

// Every iteration changes stroke, speed and acceleration, so all four
// ranking steps and the filter pass run.
void RankAndFilter(benchmark::State& State, TFinderSetup& ASetup) {
  bool Toggle = false;
  for (auto _ : State) {
    Toggle = !Toggle;
    ASetup.Requirements = {Toggle ? 0.1 : 0.12, Toggle ? 1.5 : 1.6, Toggle ? 40.0 : 45.0};
    benchmark::DoNotOptimize(ASetup.Finder->Update());
  }
  // The counters describe one fixed cycle, whatever the number of iterations.
  ASetup.Requirements = {0.1, 1.5, 40.0};
  ASetup.Finder->Update();
  State.counters["configurations"] = ASetup.Finder->GetFilterModelManager().GetObjectCount();
  State.counters["passing"] = ASetup.Finder->GetFilterModelManager().GetFilteredObjectCount();
}

// The standard-stroke step alone.
void RankStroke(benchmark::State& State, TFinderSetup& ASetup) {
  TMotorBestFilterManager& Ranking = ASetup.Finder->GetMotorBestFilterManager();
  bool Toggle = false;
  for (auto _ : State) {
    Toggle = !Toggle;
    Ranking.UpdateBestStroke(Toggle ? 0.1 : 0.12);
  }
}

// One filter pass alone, as after a change of a filter's selection.
void FilterPass(benchmark::State& State, TFinderSetup& ASetup) {
  TFilterModelManager& Engine = ASetup.Finder->GetFilterModelManager();
  for (auto _ : State) {
    Engine.BeginModification();
    Engine.FinishModification();
  }
}

void RankingAndFilterPassShipped(benchmark::State& State) {
  RankAndFilter(State, Shipped());
}
void RankingAndFilterPassSynthetic(benchmark::State& State) {
  RankAndFilter(State, Synthetic());
}
void StrokeRankingSynthetic(benchmark::State& State) {
  RankStroke(State, Synthetic());
}
void FilterPassSynthetic(benchmark::State& State) {
  FilterPass(State, Synthetic());
}

BENCHMARK(RankingAndFilterPassShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(RankingAndFilterPassSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(StrokeRankingSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterPassSynthetic)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
