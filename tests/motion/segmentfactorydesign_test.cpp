/*
 * Checks the segment factory's temperatures, captions and check results on the shipped catalogue's
 * default design. The fixture chooses the default motor at 25 degrees ambient and installs a test
 * function network. In that network, total power and dissipation both read each segment's mass
 * field, and brake power reads the fixture's BrakePower member. Each test rebuilds the cycle
 * between BeginUpdate and EndUpdate, or calls Update after changing a global setting. It then
 * reads sampled function values or cycle characteristic values.
 */
#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "kinematicnetwork.h"
#include "motion/thermaltransfer.h"
#include "support/designsession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

using testing::KinematicNetwork;
using testing::TNetworkRules;

// Only the law identifier, stroke, duration and sample count are set; every other field keeps the
// default of a fresh TSegmentData.
TSegmentData Seg(const std::string& ALaw, double AStroke, double ATime, int ASamples) {
  TSegmentData Data;
  Data.SetCurveTypeIdentifier(ALaw);
  Data.SetDeltaStroke(AStroke);
  Data.SetDeltaTime(ATime);
  Data.SetSampleCount(ASamples);
  return Data;
}

// The shipped catalogue's default design, with a factory whose functions are
// the test network: the power that heats the motor is each segment's mass
// field in watts, so a test sets the dissipation segment by segment.
class DesignFactoryTest : public ::testing::Test {
protected:
  // The BrakePower lambda captures this, so a test can change the member and call Update to have
  // the network read the new value.
  DesignFactoryTest() {
    Session.ChooseMotor("");
    Session.Glob->SetAmbTemp(25);
    Session.Glob->Update();
    // The mass field is read as watts. Dissipation is the same callable, so all of a segment's
    // power counts as heat.
    Rules.TotalPower = [](const TSegment& S, std::int32_t) { return S.GetSegmentData().GetMass(); };
    Rules.Dissipation = Rules.TotalPower;
    Rules.BrakePower = [this](const TSegment&, std::int32_t) { return BrakePower; };
    Factory().SetFunctionNetworkBuilder(KinematicNetwork(Rules));
  }

  TSegmentFactory& Factory() { return Session.Factory; }
  TGlobData& Glob() { return *Session.Glob; }

  // Segments of (duration, samples, power); the cycle moves nowhere.
  void BuildPowerCycle(const std::vector<std::tuple<double, int, double>>& ASegments) {
    // Deleting index 0 until the count is zero empties any cycle, whatever its length.
    Factory().BeginUpdate();
    while (Factory().GetSegmentCount() > 0)
      Factory().DeleteSegment(0);
    for (const auto& [Time, Samples, Power] : ASegments) {
      // A Standstill law with zero stroke keeps the cycle motionless, so only the power carried in
      // the mass field differs between segments.
      TSegmentData Data = Seg("Standstill", 0, Time, Samples);
      Data.SetMass(Power);
      // Inserting at the current count appends, so the segments keep the order of ASegments.
      Factory().InsertSegment(Factory().GetSegmentCount(), &Data);
    }
    Factory().EndUpdate();
  }

  // Collects one function's value at every sample of the whole cycle. The same Hint variable is
  // passed to each call, starting at 0.
  std::vector<double> Samples(int AFunctionIndex) {
    std::vector<double> Values;
    int Hint = 0;
    for (int i = 0; i < Factory().GetSampleCount(); ++i)
      Values.push_back(Factory().GetValue(AFunctionIndex, i, Hint, true));
    return Values;
  }

  test::TDesignSession Session;
  TNetworkRules Rules;
  double BrakePower = 0;
};

TEST_F(DesignFactoryTest, ShippedDefaultMotorHasAThermalModel) {
  // The thermal tests below rely on it.
  const TThermalModel Motor = MotorThermalModel(Glob());
  const TThermalModel Virtual = VirtualThermalModel(Glob());
  EXPECT_GT(Motor.R, 0);
  EXPECT_GT(Motor.Tau, 0);
  EXPECT_GT(Virtual.R, 0);
  EXPECT_GT(Virtual.Tau, 0);
  EXPECT_EQ(Motor.Ambient, 25);
  EXPECT_EQ(Virtual.Ambient, 0);
}

TEST_F(DesignFactoryTest, ConstantPowerGivesAmbientPlusStaticRise) {
  // The expected values divide the power by the motor count, for example R * 30 / 2 with two
  // motors.
  for (const int Motors : {1, 2}) {
    SCOPED_TRACE(Motors);
    Glob().SetNoOfMotors(Motors);
    // Uneven sample densities on purpose.
    BuildPowerCycle({{0.2, 7, 30}, {0.5, 300, 30}, {0.05, 33, 30}});
    const TThermalModel Motor = MotorThermalModel(Glob());
    const TThermalModel Virtual = VirtualThermalModel(Glob());
    for (const double T : Samples(50))
      ASSERT_NEAR(T, 25 + Motor.R * 30 / Motors, 1e-3);
    for (const double T : Samples(47))
      ASSERT_NEAR(T, Virtual.R * 30 / Motors, 1e-3);
  }
}

TEST_F(DesignFactoryTest, TwoMotorsHalveTheRiseOfTheSamePower) {
  // The lambda sets the motor count and rebuilds the identical cycle before taking function 50's
  // cycle maximum minus the 25 degree ambient.
  const auto PeakRise = [&](int AMotors) {
    Glob().SetNoOfMotors(AMotors);
    BuildPowerCycle({{0.3, 50, 80}, {0.7, 100, 0}});
    return Factory().GetCharValue(50, TCharValueType::cvtMax, true) - 25;
  };
  const double One = PeakRise(1);
  const double Two = PeakRise(2);
  EXPECT_GT(One, 0.1);
  // The tolerance is relative: 1e-4 of the one-motor rise.
  EXPECT_NEAR(Two, One / 2, One * 1e-4);
}

TEST_F(DesignFactoryTest, UnevenSamplingGivesTheSameTemperaturesAsEvenSampling) {
  // A cycle of about one time constant, so the temperature really swings.
  const double Tau = MotorThermalModel(Glob()).Tau;
  const std::vector<std::pair<double, double>> Phases{{0.3, 100}, {0.2, 0}, {0.1, 250}, {0.4, 0}};
  constexpr int Fine = 600;
  // The steps are 600/3 = 200, 600/40 = 15, 600/200 = 3 and 600/8 = 75 fine samples per coarse
  // interval.
  const int Coarse[] = {3, 40, 200, 8}; // each divides Fine
  std::vector<std::tuple<double, int, double>> Even, Uneven;
  for (size_t i = 0; i < Phases.size(); ++i) {
    // Every even phase has Fine samples, so phase s starts at index s * Fine in A.
    Even.emplace_back(Phases[i].first * Tau, Fine, Phases[i].second);
    Uneven.emplace_back(Phases[i].first * Tau, Coarse[i], Phases[i].second);
  }
  BuildPowerCycle(Even);
  const std::vector<double> A = Samples(50);
  BuildPowerCycle(Uneven);
  const std::vector<double> B = Samples(50);
  const double Swing =
      *std::max_element(A.begin(), A.end()) - *std::min_element(A.begin(), A.end());
  ASSERT_GT(Swing, 1.0);
  // Each coarse sample holds the mean over its interval, so it equals the
  // mean of the fine samples that cover the same interval.
  size_t Coarsei = 0;
  for (size_t s = 0; s < Phases.size(); ++s) {
    // Example: phase 1 has 40 coarse intervals, so Step is 15, and coarse interval j is compared
    // with the mean of that phase's fine samples 15j to 15j + 14.
    const int Step = Fine / Coarse[s];
    for (int j = 0; j < Coarse[s]; ++j, ++Coarsei) {
      double Mean = 0;
      for (int k = 0; k < Step; ++k)
        Mean += A[s * Fine + static_cast<size_t>(j * Step + k)];
      Mean /= Step;
      // The tolerance scales with the measured swing, not with the absolute temperature.
      ASSERT_NEAR(B[Coarsei], Mean, Swing * 1e-4) << "segment " << s << " interval " << j;
    }
  }
}

TEST_F(DesignFactoryTest, ACycleWithoutDurationStaysAtAmbient) {
  // Point to Point without limits solves to a duration of 0.
  Factory().BeginUpdate();
  // The mass of 50 would heat the motor if the cycle had any length. The solved duration of 0 must
  // keep every sample at its ambient value.
  TSegmentData Data = Seg("PointToPoint", 0.1, 0.5, 20);
  Data.SetMass(50);
  Factory().InsertSegment(0, &Data);
  Factory().EndUpdate();
  // The exact comparisons below allow no numeric drift: function 50 must read 25 and function 47
  // must read 0.
  ASSERT_EQ(Factory().GetCycleTime(), 0);
  for (const double T : Samples(50))
    EXPECT_EQ(T, 25);
  for (const double T : Samples(47))
    EXPECT_EQ(T, 0);
}

TEST_F(DesignFactoryTest, ModeSwitchRecaptionsTheFunctions) {
  BuildPowerCycle({{0.1, 10, 0}});
  // Function 25's caption follows the global mode. The switch to rotary only shows after
  // Factory().Update().
  EXPECT_EQ(Factory().GetGlobal(25).GetCaption(), "Motor Force");
  Glob().SetMode(gmodRotary);
  Factory().Update();
  EXPECT_EQ(Factory().GetGlobal(25).GetCaption(), "Motor Torque");
  EXPECT_EQ(Factory().GetGlobal(25).GetUnitIndex(), uidTorque);
  // In rotary mode, function 19 keeps its caption but is disabled.
  EXPECT_EQ(Factory().GetGlobal(19).GetCaption(), "Levitor Force");
  EXPECT_FALSE(Factory().GetGlobal(19).GetEnabled());
  // The title is the caption followed by the current unit string in square brackets.
  EXPECT_EQ(Factory().GetTitle(25),
            "Motor Torque [" + Session.Units.GetUnitString(uidTorque) + "]");
}

TEST_F(DesignFactoryTest, RotaryCyclesNeverGetTheEndPositionWarning) {
  Glob().SetMode(gmodRotary);
  Factory().BeginUpdate();
  // Two Sine segments with strokes 1 and 2 in the same direction. The cycle passes the check in
  // rotary mode and warns once the mode is linear and the factory is updated.
  for (const double Stroke : {1.0, 2.0}) {
    TSegmentData Data = Seg("Sine", Stroke, 0.2, 10);
    Factory().InsertSegment(Factory().GetSegmentCount(), &Data);
  }
  Factory().EndUpdate();
  EXPECT_EQ(Factory().EndPositionCheckResult(), "OK");
  Glob().SetMode(gmodLinear);
  Factory().Update();
  EXPECT_EQ(Factory().EndPositionCheckResult(), "Warning");
}

TEST_F(DesignFactoryTest, RegenerationWarnsOnlyWithoutAWayToBurnTheEnergy) {
  // With BrakePower still 0, the cycle gives no regeneration warning.
  BuildPowerCycle({{0.1, 10, 0}, {0.1, 10, 0}});
  EXPECT_EQ(Factory().RegenerationCheckResult(), "OK");
  BrakePower = 5;
  struct TCase {
    bool Resistor, Winding;
    const char* Expected;
  };
  // With brake power 5, either a braking resistor or winding braking clears the warning. Only the
  // case with neither gives "Warning", together with the regeneration flag on segment 1.
  for (const TCase& Case :
       {TCase{false, false, "Warning"}, TCase{true, false, "OK"}, TCase{false, true, "OK"}}) {
    SCOPED_TRACE(Case.Expected);
    Glob().SetBrakingResistorInstalled(Case.Resistor);
    Glob().SetWindingBrakingEnabled(Case.Winding);
    Factory().Update();
    EXPECT_EQ(Factory().RegenerationCheckResult(), Case.Expected);
    EXPECT_EQ(Factory().GetSegment(1).GetWarnFlags().Contains(TWarnFlag::wfRegeneration),
              std::string(Case.Expected) == "Warning");
  }
}

TEST_F(DesignFactoryTest, DriveWarningFollowsTheDrivesLawMask) {
  // Bit n of the mask marks curve id n as supported by the active drive.
  const std::uint32_t Mask =
      static_cast<std::uint32_t>(Glob().GetActEloData()->GetEloSupportCurve());
  for (const TCurveType2& Type : Factory().GetCurveList()) {
    SCOPED_TRACE(Type.GetIdentifier());
    TSegmentData Data = Seg(Type.GetIdentifier(), 0, 0.1, 40);
    // Generic parameters and 41 zero data points (the 40 samples plus one) give every law in the
    // list enough input to be built.
    Data.SetPar1(1), Data.SetPar2(1), Data.SetPar3(1), Data.SetPar4(1000);
    Data.GetDataPoints().assign(41, 0.0);
    Factory().BeginUpdate();
    while (Factory().GetSegmentCount() > 0)
      Factory().DeleteSegment(0);
    Factory().InsertSegment(0, &Data);
    Factory().EndUpdate();
    // The shift binds tighter than &, so this reads bit GetCurveId() of the mask. For example, id
    // 3 is supported when (Mask >> 3) & 1 is 1.
    const bool Supported = (Mask >> Type.GetCurveId() & 1U) != 0;
    EXPECT_EQ(Factory().CurveSupportCheckResult(), Supported ? "OK" : "Warning");
  }
}

TEST_F(DesignFactoryTest, SecondMotorTemperatureAddsTheCoupledMeanDissipation) {
  // The mean is 40 W over 0.1 s of a 0.4 s cycle, so 40 * 0.1 / 0.4 = 10 W.
  BuildPowerCycle({{0.1, 10, 40}, {0.3, 30, 0}}); // mean dissipation 10 W
  const TCoolingData& Cooling = *Glob().GetCoolingData();
  ASSERT_GT(Cooling.GetThermRes2nd(), 0);
  ASSERT_NE(Cooling.GetMotPowCoupFact(), 0);
  // External power that puts the second motor just below / above its limit.
  const auto ExtPowerFor = [&](double ATemperature) {
    // Inverts T = 25 + ThermRes2nd * (ExtPower + 10 * MotPowCoupFact) to find the external power
    // that puts the second motor at ATemperature.
    return (ATemperature - 25) / Cooling.GetThermRes2nd() - 10 * Cooling.GetMotPowCoupFact();
  };
  struct TCase {
    double Margin;
    bool Warn;
  };
  for (const TCase& Case : {TCase{-0.5, false}, TCase{0.5, true}}) {
    SCOPED_TRACE(Case.Margin);
    // The target sits 0.5 degrees below or above MotTempMax2nd. Only the case above the limit must
    // warn.
    Glob().SetExtPower(ExtPowerFor(Cooling.GetMotTempMax2nd() + Case.Margin));
    EXPECT_EQ(Factory().ExtMotorTemperatureWarning(), Case.Warn);
    EXPECT_EQ(Factory().Check2ndMotorTemperatureResult(), Case.Warn ? "Warning" : "OK");
  }
}

} // namespace
} // namespace strovia
