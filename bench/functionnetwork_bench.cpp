// Recomputing the 63 sampled functions of a 200-segment cycle of 60,000
// samples with the design formulas of the shipped catalogue's default
// components, in the segment factory's order (index by index, pass by pass).
// The goal is a full update, the filter's and the checks' reads included,
// within 16 ms.

#include "benchcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "motion/curveregistry.h"
#include "motion/functionnetwork.h"
#include "motion/segment.h"
#include "motion/segmentsequence.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace strovia {
namespace {

class TBenchCycle final : public TSegmentSequence {
public:
  TBenchCycle() {
    Design = std::make_unique<TGlobData>(Catalog.Get(), Units);
    Design->SetLoadMass(5);
    Design->SetLoadAngle(std::numbers::pi / 4);
    Design->SetLoadDryFriction(10);
    Design->SetLoadViscousFriction(30);
    Design->Update();
    const auto Registry = CreateCurveRegistry();
    for (int K = 0; K < 200; ++K) {
      auto Segment = std::make_unique<TSegment>(this);
      TSegmentData& D = Segment->GetSegmentData();
      // Out, back and rest, so the cycle stays inside the motor's stroke.
      const char* Laws[] = {"Sine", "PointToPoint", "Standstill"};
      const double Strokes[] = {0.04, -0.04, 0};
      const char* Law = Laws[K % 3];
      D.SetCurveTypeIdentifier(Law);
      D.SetDeltaTime(0.3);
      D.SetDeltaStroke(Strokes[K % 3]);
      D.SetPar1(20);
      D.SetPar2(20);
      D.SetPar3(2);
      D.SetSampleCount(300);
      Segment->SetCurve(FindCurveType(Registry, Law)->CreateCurve());
      BuildFunctionNetwork(*Segment, *Design);
      Segments.push_back(std::move(Segment));
    }
    Chain();
  }

  void Chain() {
    // The default motor's window is -0.03..0.03 m.
    double Time = 0, Stroke = -0.02;
    std::int32_t Offset = 0;
    for (std::size_t I = 0; I < Segments.size(); ++I) {
      TSegment& S = *Segments[I];
      TSegmentData& D = S.GetSegmentData();
      S.Setup(static_cast<std::int32_t>(I), Offset);
      D.SetSegmentIndex(static_cast<std::int32_t>(I));
      D.SetStartTime(Time);
      D.SetStartStroke(Stroke);
      S.UpdateCurve();
      Stroke += D.GetDeltaStroke();
      Time += D.GetDeltaTime();
      Offset += D.GetSampleCount();
    }
    SampleCount = Offset;
  }

  void UpdateFunctions() {
    for (int Index = 0; Index < FunctionNetworkSize; ++Index) {
      const int Passes = Segments.front()->GetFunction(Index).GetUpdatePassCount();
      for (int Pass = 1; Pass <= Passes; ++Pass)
        for (auto& S : Segments)
          S->UpdateFunction(Index, Pass);
    }
  }

  // What the rest of an update reads: the thermal filter's time and source
  // and the functions of every limit check, once per sample.
  double ReadForFilterAndChecks() const {
    static constexpr int Read[] = {0, 43, 1, 26, 28, 25, 44, 45, 57, 58,
                                   2, 59, 60, 3, 61, 62, 37, 55};
    double Sum = 0;
    for (const auto& S : Segments)
      for (const int Index : Read) {
        const TSegmentFunction& F = S->GetFunction(Index);
        for (std::int32_t I = 0; I <= S->GetSegmentData().GetSampleCount(); ++I)
          Sum += F.GetValue(I);
      }
    return Sum;
  }

  int GetSegmentCount() const override { return static_cast<int>(Segments.size()); }
  TSegment& GetSegment(int AIndex) const override { return *Segments.at(AIndex); }

  bench::TLoadedCatalog Catalog{bench::ShippedCatalogFolder()};
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> Design;
  std::vector<std::unique_ptr<TSegment>> Segments;
  std::int32_t SampleCount = 0;
};

TBenchCycle& Cycle() {
  static TBenchCycle Instance;
  return Instance;
}

void FunctionNetworkUpdate(benchmark::State& State) {
  TBenchCycle& C = Cycle();
  for (auto _ : State)
    C.UpdateFunctions();
  State.counters["samples"] = C.SampleCount;
}
BENCHMARK(FunctionNetworkUpdate)->Unit(benchmark::kMillisecond);

void FunctionNetworkUpdateAndChecks(benchmark::State& State) {
  TBenchCycle& C = Cycle();
  for (auto _ : State) {
    C.UpdateFunctions();
    benchmark::DoNotOptimize(C.ReadForFilterAndChecks());
  }
  State.counters["samples"] = C.SampleCount;
}
BENCHMARK(FunctionNetworkUpdateAndChecks)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
