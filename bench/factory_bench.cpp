#include "../tests/support/designsession.h"
#include "data/customforcedata.h"

#include <benchmark/benchmark.h>
#include <string>

namespace strovia {
namespace {

// An update that must recompute the whole cycle: the load mass alternates
// between two values, so no update finds its inputs unchanged.
void RecomputeCycle(test::TDesignSession& ASession, bool& AFlip) {
  AFlip = !AFlip;
  ASession.Glob->SetLoadMass(AFlip ? 1.25 : 1.0);
  ASession.Factory.Update();
}

// One full recomputation of the catalogue's linear template cycle.
void FactoryUpdateTemplate(benchmark::State& State) {
  test::TDesignSession Session;
  Session.LoadLinearTemplate();
  Session.Refresh();
  bool Flip = false;
  for (auto _ : State)
    RecomputeCycle(Session, Flip);
  State.counters["samples"] = Session.Factory.GetSampleCount();
}
BENCHMARK(FactoryUpdateTemplate)->Unit(benchmark::kMillisecond);

// A long cycle on the template's components: 200 segments of 300 samples
// mixing the laws, moving out and back so the cycle closes.
void BuildLongCycle(test::TDesignSession& ASession) {
  ASession.LoadLinearTemplate();
  TSegmentFactory& Factory = ASession.Factory;
  const char* const Laws[] = {"Sine", "MinimalJerk", "Bestehorn", "PointToPoint", "LimitedJerk"};
  Factory.BeginUpdate();
  while (Factory.GetSegmentCount() > 0)
    Factory.DeleteSegment(0);
  for (int i = 0; i < 200; ++i) {
    TSegmentData Data;
    const bool Rest = i % 4 == 1 || i % 4 == 3;
    const std::string Law = Rest ? "Standstill" : Laws[(i / 4) % 5];
    Data.SetCurveTypeIdentifier(Law);
    Data.SetName(Law);
    Data.SetDeltaTime(Rest ? 0.05 : 0.15);
    Data.SetDeltaStroke(Rest ? 0.0 : (i % 4 == 0 ? 0.04 : -0.04));
    Data.SetPar1(10), Data.SetPar2(10), Data.SetPar3(1), Data.SetPar4(1000);
    Data.SetSampleCount(300);
    Factory.InsertSegment(i, &Data);
  }
  Factory.EndUpdate();
}

void FactoryUpdateLongCycle(benchmark::State& State) {
  test::TDesignSession Session;
  BuildLongCycle(Session);
  Session.Refresh();
  bool Flip = false;
  for (auto _ : State)
    RecomputeCycle(Session, Flip);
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
  bool Flip = false;
  for (auto _ : State)
    RecomputeCycle(Session, Flip);
  State.counters["samples"] = Factory.GetSampleCount();
}
BENCHMARK(FactoryUpdateLongCycleAllElements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
