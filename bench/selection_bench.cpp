// Construction of the system configuration table on the shipped and the
// synthetic catalogue.

#include "benchcatalog.h"
#include "selection/filtermodelmanager.h"
#include "selection/systemdatatable.h"

#include <benchmark/benchmark.h>

namespace strovia {
namespace {

const TComponentCatalog& Shipped() {
  static bench::TLoadedCatalog Catalog(bench::ShippedCatalogFolder());
  return Catalog.Get();
}

const TComponentCatalog& Synthetic() {
  static bench::TLoadedCatalog Catalog(bench::SyntheticCatalogFolder());
  return Catalog.Get();
}

// One iteration discards the previous table and enumerates it anew into the
// engine, as the motor selection's set-up does.
void EnumerateTable(benchmark::State& State, const TComponentCatalog& ACatalog) {
  TSystemDataTable Table(TSystemComponents::Of(ACatalog));
  TFilterModelManager Engine;
  for (auto _ : State) {
    Table.Enumerate(Engine);
    benchmark::DoNotOptimize(Engine.GetObjectCount());
  }
  State.counters["configurations"] = Table.GetCount();
  State.counters["motors"] = Engine.GetResultGroup(1).GetItemCount();
}

void SystemTableShipped(benchmark::State& State) {
  EnumerateTable(State, Shipped());
}
void SystemTableSynthetic(benchmark::State& State) {
  EnumerateTable(State, Synthetic());
}

BENCHMARK(SystemTableShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(SystemTableSynthetic)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
