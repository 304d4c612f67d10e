#include "benchcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "script/refobjmanager.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace strovia {
namespace {

// The shipped catalogue and a design of one linear motor on its drive.
struct TDesign {
  TDesign() {
    G = std::make_unique<TGlobData>(Catalog.Get(), Units);
    G->SetMotor("KVL37-120S-360");
    G->SetElectronic("KD72-15");
    G->SetSupplyType("DC72V");
    G->SetCableLength(5);
    G->SetAmbTemp(25);
    G->Update();
  }
  ~TDesign() {
    G.reset();
    PurgeAutoReleasePool();
  }
  bench::TLoadedCatalog Catalog{bench::ShippedCatalogFolder()};
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> G;
};

// One cycle's worth of samples (60,000) of the per-sample formulas the
// sampled functions call: both force limits, current and the power terms.
void GlobDataSampleFormulas(benchmark::State& State) {
  const TDesign Design;
  const TGlobData& G = *Design.G;
  const double U = G.GetLinkVoltageMin();
  constexpr int Samples = 60000;
  for (auto _ : State) {
    double Sum = 0;
    for (int I = 0; I < Samples; ++I) {
      const double S = -0.07 + 0.14 * I / Samples;
      const double V = -3.0 + 6.0 * I / Samples;
      const double F = 150.0 - 300.0 * I / Samples;
      Sum += G.CalcForceUpperLimit(S, V, 0, U) + G.CalcForceLowerLimit(S, V, 0, U);
      Sum +=
          G.CalcCurrent(S, F) + G.CalcPowerElec(S, V, F) + G.CalcTotalPowerThermMotor(S, V, F, 0);
      Sum += G.CalcMinLinkVoltage(F * V);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * Samples);
}
BENCHMARK(GlobDataSampleFormulas)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
