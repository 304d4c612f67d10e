#include "../tests/support/designsession.h"
#include "longcycle.h"
#include "data/customforcedata.h"

#include <benchmark/benchmark.h>
#include <string>

namespace strovia {
namespace {

// One full recomputation of the catalogue's linear template cycle.
void FactoryUpdateTemplate(benchmark::State& State) {
  test::TDesignSession Session;
  Session.LoadLinearTemplate();
  Session.Refresh();
  for (auto _ : State)
    Session.Factory.Update();
  State.counters["samples"] = Session.Factory.GetSampleCount();
}
BENCHMARK(FactoryUpdateTemplate)->Unit(benchmark::kMillisecond);

using bench::BuildLongCycle;

void FactoryUpdateLongCycle(benchmark::State& State) {
  test::TDesignSession Session;
  BuildLongCycle(Session);
  Session.Refresh();
  for (auto _ : State)
    Session.Factory.Update();
  State.counters["samples"] = Session.Factory.GetSampleCount();
}
BENCHMARK(FactoryUpdateLongCycle)->Unit(benchmark::kMillisecond);

// The same cycle with every load element acting at every sample: a module
// with its built-in Levitor on an inclined axis, a design spring, segment
// friction and a custom force over the whole stroke.
void FactoryUpdateLongCycleAllElements(benchmark::State& State) {
  test::TDesignSession Session;
  BuildLongCycle(Session);
  TGlobData& Glob = *Session.Glob;
  Session.ChooseMotor("KGL37-180-150");
  Glob.SetLoadAngle(0.5);
  Glob.SetSpring1Type(TSpringType::sptNormal);
  Glob.SetValue(gdidPartSpring1Constant, 100);
  TCustomForceData& Custom = Glob.GetCustomForce1();
  Custom.SetSampleCount(11);
  for (int i = 0; i < 11; ++i)
    Custom.SetDataPoint(i, i);
  Custom.SetElementPosition(-0.1);
  Custom.SetDataRange(0.3);
  Custom.SetEnabled(true);
  TSegmentFactory& Factory = Session.Factory;
  Factory.BeginUpdate();
  for (int i = 0; i < Factory.GetSegmentCount(); ++i) {
    TSegmentData Data = Factory.GetSegment(i).GetSegmentData();
    Data.SetDryFriction(2);
    Data.SetViscousFriction(5);
    Factory.ModifySegment(i, &Data);
  }
  Factory.EndUpdate();
  Session.Refresh();
  for (auto _ : State)
    Factory.Update();
  State.counters["samples"] = Factory.GetSampleCount();
}
BENCHMARK(FactoryUpdateLongCycleAllElements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
