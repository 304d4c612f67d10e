/*
 * Runs random designs on every shipped linear and rotary motor. The draws come from a fixed-seed
 * generator, so every run repeats the same sequence. RandomDesign sets random global settings,
 * replaces the whole cycle with one to six random segments and refreshes the session. CheckCycle
 * then checks each sample of each segment against sign and range rules, and checks that each of 63
 * functions has a cycle minimum, mean and maximum in order.
 */
#include "data/motdatamanager.h"
#include "data/motordata.h"
#include "support/designsession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Random cycles on every shipped motor, computed through the whole engine:
// the design's formulas, the function network, the DC-link balance and the
// thermal filter.
class FactoryPropertyTest : public ::testing::Test {
protected:
  // Both helpers draw from the shared generator. uniform_int_distribution includes both bounds, so
  // Between(0, 7) can pick any of the eight laws.
  double Uniform(double ALow, double AHigh) {
    return std::uniform_real_distribution<double>(ALow, AHigh)(Random);
  }
  int Between(int ALow, int AHigh) {
    return std::uniform_int_distribution<int>(ALow, AHigh)(Random);
  }

  // ARange: the largest stroke of a segment (m or rad).
  TSegmentData RandomSegment(double ARange) {
    static const char* const Laws[] = {"Standstill",        "Sine",        "PointToPoint",
                                       "MinimalJerk",       "LimitedJerk", "Bestehorn",
                                       "SpeedChangeLinear", "Custom"};
    TSegmentData Data;
    const std::string Law = Laws[Between(0, 7)];
    Data.SetCurveTypeIdentifier(Law);
    Data.SetName(Law);
    Data.SetDeltaTime(Uniform(0.02, 0.4));
    // Standstill keeps a zero stroke. Every other law gets a stroke in either direction, up to
    // ARange.
    Data.SetDeltaStroke(Law == "Standstill" ? 0.0 : Uniform(-ARange, ARange));
    Data.SetSampleCount(Between(32, 300));
    // The parameters scale with ARange, so rotary designs (3 rad) and linear ones (0.08 m) get
    // limits of matching size.
    Data.SetPar1(Uniform(1, 30) * ARange);
    Data.SetPar2(Uniform(1, 30) * ARange);
    Data.SetPar3(Uniform(0.5, 5) * ARange);
    if (Law == "LimitedJerk")
      Data.SetPar4(Uniform(100, 3000) * ARange);
    if (Law == "SpeedChangeLinear")
      Data.SetPar4(Uniform(-2, 2) * ARange);
    if (Law == "Custom") {
      Data.SetPar4(1);
      double Position = 0;
      // A Custom segment gets SampleCount + 1 points: a random walk from 0 in steps of up to 1% of
      // ARange.
      for (int i = 0; i <= Data.GetSampleCount(); ++i) {
        Data.GetDataPoints().push_back(Position);
        Position += Uniform(-0.01, 0.01) * ARange;
      }
    }
    // Between(0, 3) == 0 has a chance of 1 in 4, so most segments carry no extra mass or dry
    // friction.
    Data.SetMass(Between(0, 3) == 0 ? Uniform(0, 2) : 0);
    Data.SetDryFriction(Between(0, 3) == 0 ? Uniform(0, 20) : 0);
    return Data;
  }

  void RandomDesign(bool ARotary) {
    TGlobData& G = *Session.Glob;
    const double Range = ARotary ? 3.0 : 0.08;
    G.SetAmbTemp(Uniform(10, 40));
    G.SetLoadMass(ARotary ? Uniform(0, 0.01) : Uniform(0, 8));
    G.SetLoadAngle(ARotary ? 0.0 : Uniform(0, std::numbers::pi / 2));
    G.SetLoadDryFriction(Uniform(0, 10));
    G.SetLoadViscousFriction(Uniform(0, 5));
    G.SetLoadExtForce(Uniform(-20, 20));
    G.SetAutoCentering(Between(0, 1) == 1);
    G.SetNoOfMotors(Between(1, 2));
    // The global settings are set first. The cycle is then replaced between BeginUpdate and
    // EndUpdate, and Refresh follows EndUpdate.
    Session.Factory.BeginUpdate();
    while (Session.Factory.GetSegmentCount() > 0)
      Session.Factory.DeleteSegment(0);
    const int Count = Between(1, 6);
    for (int i = 0; i < Count; ++i) {
      const TSegmentData Data = RandomSegment(Range);
      Session.Factory.InsertSegment(i, &Data);
    }
    Session.Factory.EndUpdate();
    Session.Refresh();
  }

  void CheckCycle(const std::string& AWhat) {
    SCOPED_TRACE(AWhat);
    const TSegmentFactory& F = Session.Factory;
    const double LinkEnergyLimit = Session.Glob->CalcLinkRegEnergyLimit();
    for (int s = 0; s < F.GetSegmentCount(); ++s) {
      const TSegment& Segment = F.GetSegment(s);
      const int N = Segment.GetSegmentData().GetSampleCount();
      // The inclusive bound reads all N + 1 samples of a segment.
      for (int i = 0; i <= N; ++i) {
        const auto V = [&](int AFunction) { return Segment.GetFunction(AFunction).GetValue(i); };
        for (int f = 0; f < 63; ++f)
          ASSERT_FALSE(std::isnan(V(f))) << "function " << f << " segment " << s << " sample " << i;
        // Function 25 must be the exact negation of function 24, function 45 never negative and
        // function 44 never positive. Function 34 must lie between 0 and the link energy limit,
        // with a relative slack of 1e-12.
        ASSERT_EQ(V(25), -V(24)) << "segment " << s << " sample " << i;
        ASSERT_GE(V(45), 0) << "segment " << s << " sample " << i;
        ASSERT_LE(V(44), 0) << "segment " << s << " sample " << i;
        ASSERT_GE(V(34), 0) << "segment " << s << " sample " << i;
        ASSERT_LE(V(34), LinkEnergyLimit * (1 + 1e-12)) << "segment " << s << " sample " << i;
      }
    }
    for (int f = 0; f < 63; ++f) {
      const double Min = F.GetCharValue(f, TCharValueType::cvtMin, true);
      const double Mean = F.GetCharValue(f, TCharValueType::cvtMean, true);
      const double Max = F.GetCharValue(f, TCharValueType::cvtMax, true);
      // The slack is 1e-9 of |Max| + |Min|, but never less than 1e-9, so functions that stay near
      // zero still get a tolerance.
      const double Slack = 1e-9 * std::max(1.0, std::abs(Max) + std::abs(Min));
      ASSERT_LE(Min, Mean + Slack) << "function " << f;
      ASSERT_LE(Mean, Max + Slack) << "function " << f;
    }
  }

  test::TDesignSession Session;
  // The fixed seed makes every run draw the same designs.
  std::mt19937 Random{20261213};
};

TEST_F(FactoryPropertyTest, RandomCyclesOnEveryShippedMotorStayPhysical) {
  const TMotDataManager& Motors = Session.Catalog.GetMotData();
  ASSERT_GT(Motors.LinearMotorCount(), 0);
  ASSERT_GT(Motors.RotMotCount(), 0);
  for (const bool Rotary : {false, true}) {
    Session.Glob->SetMode(Rotary ? gmodRotary : gmodLinear);
    const int Count = Rotary ? Motors.RotMotCount() : Motors.LinearMotorCount();
    for (int m = 0; m < Count; ++m) {
      const TMotorData& Motor =
          Rotary ? *Motors.GetRotMotAtIndex(m) : *Motors.GetLinearMotorAtIndex(m);
      Session.ChooseMotor(Motor.GetName());
      // Pointer identity shows that ChooseMotor selected exactly the catalogue record being
      // iterated.
      ASSERT_EQ(Session.Glob->GetMotorData(), &Motor);
      for (int Round = 0; Round < 2; ++Round) {
        RandomDesign(Rotary);
        CheckCycle(Motor.GetName() + " round " + std::to_string(Round));
        // An ASSERT inside CheckCycle only leaves CheckCycle, so the test stops here after the
        // first fatal failure.
        if (HasFatalFailure())
          return;
      }
    }
  }
}

} // namespace
} // namespace strovia
