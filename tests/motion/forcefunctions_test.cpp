/*
 * Exercises the force and kinematic function classes on small tabulated segments built by
 * TTestSegment, checking each value against hand-computed numbers. KinematicSegment puts the six
 * kinematic functions at fixed indices; later functions are added on top, bound to those indices
 * by number, and UpdatePass(1) is called before values are read. Several checks change a captured
 * variable, the law or the segment data after that and read again, which shows which inputs each
 * function reads live. The limit checks compare the segment's combined force and acceleration
 * sweeps with the plain IsValueInLimits test, case by case.
 */
#include "data/springtype.h"
#include "functiontestsupport.h"
#include "motion/customforcefunction.h"
#include "motion/frictionforcefunction.h"
#include "motion/gravityforcefunction.h"
#include "motion/kinematicfunction.h"
#include "motion/limitforcefunction.h"
#include "motion/massforcefunction.h"
#include "motion/partialspringforcefunction.h"
#include "motion/standstillaccelerationfunction.h"
#include "support/expect_error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace strovia {
namespace {

using testing::TTestSegment;

// Indices of the kinematic functions every fixture starts with.
constexpr int Time = 0, Stroke = 1, Velocity = 2, Acceleration = 3, Jerk = 4, Force = 5;

// A segment whose first functions forward to a tabulated law, as in the
// network: time, stroke, velocity, acceleration, jerk, force.
TTestSegment KinematicSegment(std::int32_t AN) {
  TTestSegment S(AN);
  // AN counts intervals, so each function has AN + 1 samples. The order of these additions
  // produces the indices Time to Force above, and every later function that names an input by
  // number depends on it.
  S.Add<TTimeFunction>();
  S.Add<TStrokeFunction>();
  S.Add<TVelocityFunction>();
  S.Add<TAccelerationFunction>();
  S.Add<TJerkFunction>();
  S.Add<TForceFunction>();
  return S;
}

TEST(KinematicFunctionTest, ForwardToTheLawAndAddTheSegmentForce) {
  auto S = KinematicSegment(2);
  S.Curve->Times = {0, 0.1, 0.2};
  S.Curve->Strokes = {0.5, 0.6, 0.7};
  S.Curve->Velocities = {0, 1, 2};
  S.Curve->Accelerations = {3, 4, 5};
  S.Curve->Jerks = {6, 7, 8};
  S.Curve->Forces = {0, 10, 0};
  S.Data().SetStartTime(2);
  S.Data().SetForce(-3);
  // Time is the law's time shifted by the segment start: 2 + 0.1 = 2.1. Force is the law's force
  // plus the segment force: 10 - 3 = 7 and 0 - 3 = -3.
  EXPECT_EQ(S.Values(Time), (std::vector<double>{2, 2.1, 2.2}));
  EXPECT_EQ(S.Values(Stroke), S.Curve->Strokes);
  EXPECT_EQ(S.Values(Velocity), S.Curve->Velocities);
  EXPECT_EQ(S.Values(Acceleration), S.Curve->Accelerations);
  EXPECT_EQ(S.Values(Jerk), S.Curve->Jerks);
  EXPECT_EQ(S.Values(Force), (std::vector<double>{-3, 7, -3}));

  // Jerk is defined only when the law says so; the flag flips to true without any update, so it is
  // read at each call.
  EXPECT_FALSE(S.F(Jerk).IsDefined());
  S.Curve->JerkDefined = true;
  EXPECT_TRUE(S.F(Jerk).IsDefined());
  EXPECT_TRUE(S.F(Stroke).IsDefined());

  // A replaced law is seen at once.
  S.Segment->SetCurve(nullptr);
  EXPECT_FALSE(S.F(Jerk).IsDefined());
  // Without a law, the stroke has no value to give and throws std::logic_error.
  EXPECT_THROW(S.F(Stroke).GetValue(0), std::logic_error);
}

// One friction case: the velocity at each of three samples and the friction force expected there.
struct TFrictionCase {
  const char* Case;
  std::vector<double> Velocities;
  std::vector<double> Expected; // dry 5 N, viscous 2 N*s/m
};

TEST(FrictionForceFunctionTest, OpposesTheMotionAndTakesTheStartDirectionFromSampleOne) {
  // Each expected value is -2 v, plus a dry 5 N against the direction when that direction's
  // magnitude exceeds 1e-6. Sample 0 alone takes its direction from sample 1 when its own speed is
  // below 1e-6, so {0, 1, 2} gives -5 there. Exactly 1e-6 neither looks ahead nor gets a dry part,
  // leaving only -2e-6.
  const TFrictionCase Cases[] = {
      {"starts at rest moving positive", {0, 1, 2}, {-5, -7, -9}},
      {"starts at rest moving negative", {0, -1, -2}, {5, 7, 9}},
      {"at rest throughout", {0, 0, 0}, {0, 0, 0}},
      {"stops at its end: no look-ahead there", {2, 1, 0}, {-9, -7, 0}},
      {"creeping at sample 1 too: no dry part yet", {0, 0.5e-6, 1}, {0, -1e-6, -7}},
      {"a threshold velocity counts as rest", {1e-6, -1e-6, 1e-6}, {-2e-6, 2e-6, -2e-6}},
      // Direction from sample 1 but the viscous part from sample 0 itself.
      {"creeping start", {0.9e-6, -3, -3}, {5 - 1.8e-6, 11, 11}},
  };
  for (const auto& C : Cases) {
    auto S = KinematicSegment(2);
    S.Curve->Velocities = C.Velocities;
    const int Friction =
        S.Add(std::make_unique<TFrictionForceFunction>([] { return 5.0; }, [] { return 2.0; },
                                                       Velocity));
    S.UpdatePass(1);
    const auto Actual = S.Values(Friction);
    for (std::size_t I = 0; I < Actual.size(); ++I)
      EXPECT_NEAR(Actual[I], C.Expected[I], 1e-12) << C.Case << " sample " << I;
  }
}

TEST(FrictionForceFunctionTest, ASegmentWithoutIntervalsDoesNotLookAhead) {
  auto S = KinematicSegment(0);
  S.Curve->Velocities = {0};
  const int Friction = S.Add(std::make_unique<TFrictionForceFunction>(
      [] { return 5.0; }, [] { return 2.0; }, Velocity));
  S.UpdatePass(1);
  // With no intervals there is no sample 1 to take the direction from, so the single resting
  // sample gets no dry part.
  EXPECT_EQ(S.F(Friction).GetValue(0), 0);
}

TEST(BindingTest, ForceFunctionsRefuseAnInputOfTheWrongClass) {
  auto S = KinematicSegment(1);
  const int Table = S.AddTable({1, 1});
  const int Friction = S.Add(std::make_unique<TFrictionForceFunction>(
      [] { return 1.0; }, [] { return 1.0; }, Acceleration));
  const int MassForce = S.Add(std::make_unique<TMassForceFunction>(Velocity, Table));
  // Adding a function bound to an input of the wrong class succeeds; the mismatch (friction on
  // acceleration, mass force on velocity) shows only when the function is updated, with this
  // message.
  EXPECT_ERROR_MSG(S.Segment->UpdateFunction(Friction, 1), "Invalid class typecast");
  EXPECT_ERROR_MSG(S.Segment->UpdateFunction(MassForce, 1), "Invalid class typecast");
}

TEST(MassAndGravityForceTest, InertiaAndWeightAgainstTheMotion) {
  auto S = KinematicSegment(2);
  S.Curve->Accelerations = {2, 0, -3};
  const int Mass = S.AddTable({2, 2, 4});
  double Angle = 0;
  const int Gravity =
      S.Add(std::make_unique<TGravityForceFunction>([&Angle] { return Angle; }, Mass));
  const int Inertia = S.Add(std::make_unique<TMassForceFunction>(Acceleration, Mass));
  S.UpdatePass(1);
  // Inertia is minus mass times acceleration: -2 * 2 = -4, -2 * 0 = 0 and -4 * (-3) = 12.
  EXPECT_EQ(S.Values(Inertia), (std::vector<double>{-4, 0, 12}));

  EXPECT_EQ(S.Values(Gravity), (std::vector<double>{0, 0, 0}));
  Angle = std::numbers::pi / 2;
  // Weight is -sin(angle) * 9.81 * mass, with the angle read at each GetValue: pi/2 gives -9.81 *
  // 2 = -19.62, sample 2 gives -9.81 * 4 = -39.24, and -pi/6 gives +9.81.
  EXPECT_NEAR(S.F(Gravity).GetValue(0), -19.62, 1e-12);
  EXPECT_NEAR(S.F(Gravity).GetValue(2), -39.24, 1e-12);
  Angle = -std::numbers::pi / 6;
  EXPECT_NEAR(S.F(Gravity).GetValue(0), 9.81, 1e-12);
  Angle = std::numbers::pi / 2;
  EXPECT_NEAR(S.F(Gravity).GetValue(1), -19.62, 1e-12);
  // A horizontal axis gives no weight, with the sign of the angle's zero.
  Angle = 0.0;
  // At angle +0.0 the negated sine yields -0.0, and at -0.0 it yields +0.0.
  EXPECT_TRUE(std::signbit(S.F(Gravity).GetValue(0)));
  Angle = -0.0;
  EXPECT_FALSE(std::signbit(S.F(Gravity).GetValue(0)));
}

TEST(PartialSpringForceFunctionTest, ActsOnTheSideItsTypeGives) {
  // Constant 1000 N/m, start position 0.05 m, start force 3 N.
  const std::vector<double> Positions = {0.04, 0.05, 0.06};
  // The full force is (0.05 - x) * 1000 + 3: 13 at 0.04, 3 at 0.05 and -7 at 0.06. Left keeps only
  // strokes at or below the start position and right only those at or above it, so both keep the 3
  // N at 0.05; none gives 0 throughout.
  const struct {
    TSpringType Type;
    std::vector<double> Expected;
  } Cases[] = {
      {TSpringType::sptNone, {0, 0, 0}},
      {TSpringType::sptNormal, {13, 3, -7}},
      {TSpringType::sptLeft, {13, 3, 0}},
      {TSpringType::sptRight, {0, 3, -7}},
  };
  for (const auto& C : Cases) {
    auto S = KinematicSegment(2);
    S.Curve->Strokes = Positions;
    S.Data().SetSpringType(C.Type);
    S.Data().SetSpringConstant(1000);
    S.Data().SetSpringStartPosition(0.05);
    S.Data().SetSpringStartForce(3);
    const TSegmentData& D = S.Data();
    // The type and the three values are read from the segment data through method pointers bound
    // to D, with ids 0, 1 and 2 for the constant, start position and start force.
    const int Spring = S.Add(std::make_unique<TPartialSpringForceFunction>(
        TGetOrdinalMethod::Bind<&TSegmentData::GetSpringTypeId>(D),
        TGetIdValueMethod::Bind<&TSegmentData::GetValue>(D), 0, 1, 2, Stroke));
    // No update: the stroke is looked up on first use.
    const auto Actual = S.Values(Spring);
    for (std::size_t I = 0; I < Actual.size(); ++I)
      EXPECT_NEAR(Actual[I], C.Expected[I], 1e-9)
          << "type " << static_cast<int>(C.Type) << " at " << Positions[I];
  }
}

TEST(PartialSpringForceFunctionTest, ReadsTheValuesOfItsIdsAndIgnoresUnknownTypes) {
  auto S = KinematicSegment(1);
  S.Curve->Strokes = {0.0, 0.2};
  // Ids 3..5 as the design's second spring: constant 10, start 0.1, force -1.
  const std::vector<double> Values = {0, 0, 0, 10, 0.1, -1};
  // Captured by reference and read at each GetValue, so changing it takes effect on the next read.
  int Type = 1;
  const int Spring = S.Add(std::make_unique<TPartialSpringForceFunction>(
      [&Type] { return Type; }, [&Values](int AId) { return Values.at(AId); }, 3, 4, 5, Stroke));
  // (0.1 - 0) * 10 - 1 = 0 here, and (0.1 - 0.2) * 10 - 1 = -2 at the next sample.
  EXPECT_NEAR(S.F(Spring).GetValue(0), 0, 1e-12);
  EXPECT_NEAR(S.F(Spring).GetValue(1), -2, 1e-12);
  // Type ids 4 and -1 get no spring: the force is 0, not an error.
  Type = 4;
  EXPECT_EQ(S.F(Spring).GetValue(1), 0);
  Type = -1;
  EXPECT_EQ(S.F(Spring).GetValue(1), 0);
}

TEST(LimitForceFunctionTest, AppliesTheLimitToStrokeVelocityOffsetAndVoltage) {
  auto S = KinematicSegment(1);
  S.Curve->Strokes = {1, 2};
  S.Curve->Velocities = {3, 4};
  const int Offset = S.AddTable({5, 6});
  const int Voltage = S.AddTable({7, 8});
  // Each input is weighted by a power of ten, so a swapped or dropped argument shows in the
  // digits: sample 0 gives 1000 * 1 + 100 * 3 + 10 * 5 + 7 = 1357.
  const auto Code = [](double AStroke, double AVelocity, double AOffset, double AVoltage) {
    return 1000 * AStroke + 100 * AVelocity + 10 * AOffset + AVoltage;
  };
  const int Limit =
      S.Add(std::make_unique<TLimitForceFunction>(Stroke, Velocity, Offset, Voltage, Code));
  // A method that ignores the offset gets 0 for it, and the offset function
  // (here one without samples) is never read.
  const int Unreadable = S.AddTable({});
  const int NoOffset = S.Add(std::make_unique<TLimitForceFunction>(
      Stroke, Velocity, Unreadable, Voltage, Code,
      TLimitForceTraits{TLimitForceTraits::sgAny, false}));
  S.UpdatePass(1);
  EXPECT_EQ(S.Values(Limit), (std::vector<double>{1357, 2468}));
  // With the offset flag off, the offset digit is 0: 1000 + 300 + 7 = 1307 and 2000 + 400 + 8 =
  // 2408.
  EXPECT_EQ(S.Values(NoOffset), (std::vector<double>{1307, 2408}));
}

// The force check reads the inputs of both limits once per sample; it must
// still test each limit with its own formula, skip the closing sample, keep
// the tolerance, and fall back when the limits read different inputs.
TEST(LimitForceFunctionTest, ForceCheckOverSharedInputsMatchesThePlainCheck) {
  const auto Lower = [](double AStroke, double AVelocity, double AOffset, double AVoltage) {
    return -(AStroke + AVelocity + AOffset + AVoltage);
  };
  const auto Upper = [](double AStroke, double AVelocity, double AOffset, double AVoltage) {
    return AStroke * AVelocity + AOffset + AVoltage;
  };
  // Limits at the three tested samples: lower -10, -14, -18; upper 9, 16, 25.
  const struct {
    const char* Name;
    std::vector<double> Force;
    // Whether the force stays within both limits at samples 0 to 2; equality with a limit counts
    // as inside. Since sample 3 closes the segment and is never tested, -1000 there still passes.
    bool Inside;
  } Cases[] = {
      {"inside", {-9, 15, 0, 99}, true},
      {"on both limits", {-10, 16, -18, 0}, true},
      {"above by less than the tolerance", {0, 16 + 5e-10, 0, 0}, true},
      {"above the upper limit", {0, 16 + 2e-9, 0, 0}, false},
      {"below the lower limit", {0, 0, -18.5, 0}, false},
      {"above the upper limit at the first sample", {10, 0, 0, 0}, false},
      {"closing sample not tested", {0, 0, 0, -1000}, true},
  };
  // Once more with limits that promise their sign, so that only the limit on
  // the force's side is computed: the results must not change.
  for (const bool Signed : {false, true}) {
    // A force 5e-10 above the upper limit of 16 passes and one 2e-9 above fails, so the tolerance
    // lies between the two.
    for (const auto& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      SCOPED_TRACE(Signed ? "limits of known sign" : "limits of any sign");
      // The promises hold for these formulas: every lower value is negative and every upper value
      // positive, down to -22 and 36 at sample 3.
      const TLimitForceTraits LowerTraits{
          Signed ? TLimitForceTraits::sgNeverPositive : TLimitForceTraits::sgAny, true};
      const TLimitForceTraits UpperTraits{
          Signed ? TLimitForceTraits::sgNeverNegative : TLimitForceTraits::sgAny, true};
      auto S = KinematicSegment(3);
      S.Curve->Strokes = {1, 2, 3, 4};
      S.Curve->Velocities = {3, 4, 5, 6};
      const int Offset = S.AddTable({2, 3, 4, 5});
      const int Voltage = S.AddTable({4, 5, 6, 7});
      // Same stroke, velocity and offset but another voltage table, so OtherHigh reads inputs that
      // differ from Low's.
      const int OtherVoltage = S.AddTable({40, 50, 60, 70});
      const int Force = S.AddTable(Case.Force);
      const int Low = S.Add(std::make_unique<TLimitForceFunction>(Stroke, Velocity, Offset, Voltage,
                                                                  Lower, LowerTraits));
      const int High = S.Add(std::make_unique<TLimitForceFunction>(Stroke, Velocity, Offset,
                                                                   Voltage, Upper, UpperTraits));
      const int OtherHigh = S.Add(std::make_unique<TLimitForceFunction>(
          Stroke, Velocity, Offset, OtherVoltage, Upper, UpperTraits));
      S.UpdatePass(1);
      // The combined check and the plain one must both give the case's answer.
      EXPECT_EQ(S.Segment->IsValueInForceLimits(Force, Low, High), Case.Inside);
      EXPECT_EQ(S.Segment->IsValueInLimits(Force, Low, High), Case.Inside);
      EXPECT_EQ(S.Segment->IsValueInForceLimits(Force, Low, OtherHigh),
                S.Segment->IsValueInLimits(Force, Low, OtherHigh));
      // Limits of another kind: the plain test.
      EXPECT_EQ(S.Segment->IsValueInForceLimits(Force, Offset, Voltage),
                S.Segment->IsValueInLimits(Force, Offset, Voltage));
    }
  }
}

TEST(StandstillAccelerationFunctionTest, PeakForceAtRestOverTheMassWithAFloor) {
  auto S = KinematicSegment(3);
  S.Curve->Strokes = {0.1, 0.2, 0.3, 0.4};
  S.Curve->Velocities = {9, 9, 9, 9};
  // The result is |limit| / mass, with the zero and negative masses acting as 1e-6: 600 / 2 = 300,
  // 600 / 1e-6 = 600e6 and 300 / 1e-6 = 300e6.
  const int Mass = S.AddTable({2, 0, -1, 1e-6});
  const int Voltage = S.AddTable({600, 600, 300, 600});
  std::vector<std::vector<double>> Calls;
  const int Standstill = S.Add(std::make_unique<TStandstillAccelerationFunction>(
      Stroke, Mass, Voltage, [&Calls](double A, double B, double C, double D) {
        Calls.push_back({A, B, C, D});
        return -D; // a negative limit: the magnitude counts
      }));
  S.UpdatePass(1);
  const auto Actual = S.Values(Standstill);
  const std::vector<double> Expected = {300, 600e6, 300e6, 600e6};
  for (std::size_t I = 0; I < Expected.size(); ++I)
    EXPECT_DOUBLE_EQ(Actual[I], Expected[I]) << "sample " << I;
  // The limit is asked at standstill without force offset.
  ASSERT_EQ(Calls.size(), 4U);
  EXPECT_EQ(Calls[2], (std::vector<double>{0.3, 0, 0, 300}));
}

// The force check and the standstill acceleration check share their stroke
// reads; each must still give what it gives alone, also after the other has
// already failed.
TEST(StandstillAccelerationFunctionTest, CheckedInOneSweepWithTheForceLimits) {
  const auto Lower = [](double AStroke, double AVelocity, double AOffset, double AVoltage) {
    return -(AStroke + AVelocity + AOffset + AVoltage);
  };
  const auto Upper = [](double AStroke, double AVelocity, double AOffset, double AVoltage) {
    return AStroke * AVelocity + AOffset + AVoltage;
  };
  const auto AtRest = [](double AStroke, double, double, double AVoltage) {
    return AStroke + AVoltage;
  };
  // Force limits at the three tested samples: lower -10, -14, -18; upper 9,
  // 16, 25. Standstill acceleration (unit mass): 5, 7, 9.
  const struct {
    const char* Name;
    std::vector<double> Force;
    std::vector<double> AccelFloor;
    bool ForceInside;
    bool AccelInside;
  } Cases[] = {
      {"both inside", {-9, 15, 0, 99}, {5, 7, 9, 100}, true, true},
      {"acceleration out at the last sample", {0, 0, 0, 0}, {0, 0, 9.5, 0}, true, false},
      {"force out first, acceleration later", {10, 0, 0, 0}, {0, 0, 9.5, 0}, false, false},
      {"acceleration out first, force later", {0, 0, 30, 0}, {6, 0, 0, 0}, false, false},
      {"force out, acceleration inside", {0, 17, 0, 0}, {5, 7, 9, 0}, false, true},
      {"closing sample not tested", {0, 0, 0, -1000}, {0, 0, 0, 1000}, true, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto S = KinematicSegment(3);
    S.Curve->Strokes = {1, 2, 3, 4};
    S.Curve->Velocities = {3, 4, 5, 6};
    const int Offset = S.AddTable({2, 3, 4, 5});
    const int Voltage = S.AddTable({4, 5, 6, 7});
    // Same values as the stroke but a separate function, so OtherAccel cannot share the force
    // check's stroke reads.
    const int StrokeCopy = S.AddTable({1, 2, 3, 4});
    const int Mass = S.AddTable({1, 1, 1, 1});
    const int Force = S.AddTable(Case.Force);
    // Lower bound on the acceleration per sample: 9 against 9.5 at sample 2 is out.
    const int Floor = S.AddTable(Case.AccelFloor);
    const int Low =
        S.Add(std::make_unique<TLimitForceFunction>(Stroke, Velocity, Offset, Voltage, Lower));
    const int High =
        S.Add(std::make_unique<TLimitForceFunction>(Stroke, Velocity, Offset, Voltage, Upper));
    const int Accel =
        S.Add(std::make_unique<TStandstillAccelerationFunction>(Stroke, Mass, Voltage, AtRest));
    // Over another stroke function: the separate checks.
    const int OtherAccel =
        S.Add(std::make_unique<TStandstillAccelerationFunction>(StrokeCopy, Mass, Voltage, AtRest));
    S.UpdatePass(1);
    const std::pair<bool, bool> Expected{Case.ForceInside, Case.AccelInside};
    EXPECT_EQ(S.Segment->IsValueInForceLimits(Force, Low, High), Case.ForceInside);
    // The floor as lower limit and -1 in place of an upper-limit function test the acceleration
    // alone.
    EXPECT_EQ(S.Segment->IsValueInLimits(Accel, Floor, -1), Case.AccelInside);
    // The pair holds the force result first and the acceleration result second.
    EXPECT_EQ(S.Segment->IsValueInForceAndAccelLimits(Force, Low, High, Accel, Floor), Expected);
    // Over StrokeCopy the two checks run separately, yet must give the same pair.
    EXPECT_EQ(S.Segment->IsValueInForceAndAccelLimits(Force, Low, High, OtherAccel, Floor),
              Expected);
    // No floor: the acceleration is never out.
    EXPECT_EQ(S.Segment->IsValueInForceAndAccelLimits(Force, Low, High, Accel, -1),
              std::make_pair(Case.ForceInside, true));
  }
}

TEST(CustomForceFunctionTest, PassesTheSegmentIndexAndTheStroke) {
  auto S = KinematicSegment(1);
  S.Curve->Strokes = {0.25, 0.5};
  // Setup gives the segment index 4 and sample offset 400; the custom force receives the index, so
  // 4 * 100 + 0.25 = 400.25.
  S.Segment->Setup(4, 400);
  const int Custom = S.Add(std::make_unique<TCustomForceFunction>(
      [](int ASegment, double AStroke) { return ASegment * 100 + AStroke; }, Stroke));
  S.UpdatePass(1);
  EXPECT_EQ(S.Values(Custom), (std::vector<double>{400.25, 400.5}));
  S.Segment->Setup(1, 100);
  // The new index 1 is seen on the next read without an update: 1 * 100 + 0.25.
  EXPECT_EQ(S.F(Custom).GetValue(0), 100.25);
}

} // namespace
} // namespace strovia
