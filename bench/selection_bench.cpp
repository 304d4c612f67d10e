// Construction of the system configuration table: the shipped catalogue, and
// a synthetic catalogue of about 1,300 motors and 100,000 configurations.
// The synthetic catalogue is generated once into the build folder with
//   python3 tools/catalog/generate.py --scale 20 --out <build>/synthetic-catalog
// (about ten seconds) when that folder holds no catalogue yet.

#include "data/componentcatalog.h"
#include "data/parammanager.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"
#include "selection/filtermodelmanager.h"
#include "selection/systemdatatable.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace strovia {
namespace {

class TLoadedCatalog {
public:
  explicit TLoadedCatalog(const std::string& AFolder) {
    FStorage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(FStorage), true);
    if (!FCatalog.LoadStartupFiles(AFolder, gmodLinear))
      throw std::runtime_error("no catalogue in " + AFolder);
  }
  const TComponentCatalog& Get() const { return FCatalog; }

private:
  TStorageManager FStorage;
  const TParamManager FParams;
  TComponentCatalog FCatalog{FParams, FStorage};
};

const TComponentCatalog& Shipped() {
  static const TLoadedCatalog Catalog(STROVIA_SOURCE_DIR "/data/catalog");
  return Catalog.Get();
}

const TComponentCatalog& Synthetic() {
  static const TLoadedCatalog Catalog([] {
    const std::string Folder = STROVIA_BINARY_DIR "/synthetic-catalog";
    if (!std::filesystem::exists(Folder + "/DEFAULT.DAT")) {
      const std::string Command =
          "python3 " STROVIA_SOURCE_DIR "/tools/catalog/generate.py --scale 20 --out " + Folder;
      if (std::system(Command.c_str()) != 0)
        throw std::runtime_error("could not generate the synthetic catalogue: " + Command);
    }
    return Folder;
  }());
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
