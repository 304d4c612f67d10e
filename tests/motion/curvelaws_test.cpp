/*
 * Tests each motion law's solver against cases that can be worked by hand: first the registry's
 * order and names, then one solved segment per law. The written-back parameters, duration and
 * sampled stroke, velocity, acceleration and jerk are compared with closed-form numbers.
 * TSolvedLaw pairs a segment's Data with a curve of the named law: a test sets inputs on Data,
 * calls Solve, then reads results from Data and from Curve by sample index. Several tests solve
 * twice, checking that a zeroed input gives a zero-duration segment resting at its start while
 * fields from the first solve stay.
 */
#include "motion/bestehorncurve.h"
#include "motion/curveregistry.h"
#include "motion/customcurve.h"
#include "motion/limitedjerkcurve.h"
#include "motion/minjerkcurve.h"
#include "motion/pointtopointcurve.h"
#include "motion/sinecurve.h"
#include "motion/speedchglincurve.h"
#include "motion/standstillcurve.h"
#include "solvedlaw.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace strovia {
namespace {

using std::numbers::pi;
using strovia::testing::TSolvedLaw;

// Equal within 1e-12 relative (absolute near zero).
#define EXPECT_CLOSE(Actual, Expected)                                                             \
  EXPECT_NEAR(Actual, Expected, 1e-12 * std::max(1.0, std::abs(Expected)))

TEST(CurveRegistryTest, EightLawsInOrderWithIdsAndNames) {
  const auto Registry = CreateCurveRegistry();
  // Registry position and curve id differ: Custom sits last with id 5, while Bestehorn and
  // SpeedChangeLinear carry ids 6 and 7.
  const struct {
    const char* Identifier;
    const char* Name;
    int CurveId;
  } Expected[] = {{"Standstill", "Standstill", 0},
                  {"Sine", "Sine", 1},
                  {"PointToPoint", "Point to Point", 2},
                  {"MinimalJerk", "Minimal Jerk", 3},
                  {"LimitedJerk", "Limited Jerk", 4},
                  {"Bestehorn", "Bestehorn", 6},
                  {"SpeedChangeLinear", "Speed Change Linear", 7},
                  {"Custom", "Custom", 5}};
  ASSERT_EQ(Registry.size(), std::size(Expected));
  for (std::size_t I = 0; I < Registry.size(); ++I) {
    EXPECT_EQ(Registry[I].GetIdentifier(), Expected[I].Identifier);
    EXPECT_EQ(Registry[I].GetName(), Expected[I].Name);
    EXPECT_EQ(Registry[I].GetCurveId(), Expected[I].CurveId);
    const auto Curve = Registry[I].CreateCurve();
    EXPECT_TRUE(Registry[I].IsClassOf(*Curve));
    // Each curve must be rejected by the next entry's IsClassOf. Through the modulo, the last
    // entry's curve (Custom) is checked against the first entry (Standstill).
    EXPECT_EQ(Registry[(I + 1) % Registry.size()].IsClassOf(*Curve), false);
    // Only the standstill has a defined (zero) jerk; only the speed change
    // starts in motion.
    EXPECT_EQ(Curve->IsJerkDefined(), I == 0) << Expected[I].Identifier;
    // Index 6 is SpeedChangeLinear.
    EXPECT_EQ(Curve->SupportsStartVelocity(), I == 6) << Expected[I].Identifier;
  }
  // Lookup matches the identifier exactly and is case sensitive. The display name "Limited Jerk"
  // finds nothing.
  EXPECT_EQ(FindCurveType(Registry, "LimitedJerk"), &Registry[4]);
  EXPECT_EQ(FindCurveType(Registry, "limitedjerk"), nullptr);
  EXPECT_EQ(FindCurveType(Registry, "Limited Jerk"), nullptr);
  EXPECT_TRUE(FindCurveType(Registry, "PointToPoint")->IsClassOf(TPointToPointCurve()));
}

TEST(StandstillCurveTest, RestsAtTheStartWhateverTheStroke) {
  TSolvedLaw Law("Standstill");
  Law.Data.SetStartStroke(0.3);
  Law.Data.SetDeltaStroke(0.1);
  Law.Data.SetStartTime(2);
  Law.Solve();
  // The stroke input is kept even though the curve never moves.
  EXPECT_EQ(Law.Data.GetDeltaStroke(), 0.1);
  for (const int I : {0, 50, 100}) {
    EXPECT_EQ(Law.Curve->GetStroke(I), 0.3);
    EXPECT_EQ(Law.Curve->GetVelocity(I), 0);
    EXPECT_EQ(Law.Curve->GetAcceleration(I), 0);
    EXPECT_EQ(Law.Curve->GetJerk(I), 0);
  }
  // The relative time of sample 50 is 0.25. Passing true adds the start time 2, giving 2.25.
  EXPECT_CLOSE(Law.Curve->GetTime(50, false), 0.25);
  EXPECT_CLOSE(Law.Curve->GetTime(50, true), 2.25);
}

TEST(SineCurveTest, PeaksAndHalfCosineShape) {
  TSolvedLaw Law("Sine");
  Law.Data.SetDeltaStroke(0.1);
  Law.Data.SetDeltaTime(0.2);
  Law.Data.SetStartStroke(1);
  Law.Solve();
  // With dS = 0.1 and dT = 0.2, the peak velocity is (π/2)·dS/dT = π/4, written to Par3. The peak
  // acceleration and deceleration are (π²/2)·dS/dT² = (π²/2)·2.5 = 1.25π², written to Par1 and
  // Par2.
  EXPECT_CLOSE(Law.Data.GetPar3(), pi / 4);
  EXPECT_CLOSE(Law.Data.GetPar1(), 1.25 * pi * pi);
  EXPECT_CLOSE(Law.Data.GetPar2(), 1.25 * pi * pi);
  EXPECT_CLOSE(Law.Curve->GetStroke(0), 1.0);
  EXPECT_CLOSE(Law.Curve->GetStroke(50), 1.05);
  EXPECT_CLOSE(Law.Curve->GetStroke(100), 1.1);
  EXPECT_CLOSE(Law.Curve->GetVelocity(50), pi / 4);
  EXPECT_CLOSE(Law.Curve->GetAcceleration(0), 1.25 * pi * pi);
  EXPECT_CLOSE(Law.Curve->GetAcceleration(100), -1.25 * pi * pi);
}

TEST(MinJerkCurveTest, PeaksAndQuarterPointPosition) {
  TSolvedLaw Law("MinimalJerk");
  Law.Data.SetDeltaStroke(0.1);
  Law.Data.SetDeltaTime(0.2);
  Law.Solve();
  // These numbers fit a jerk of ±400 (Par4) switching at Time1 = dT/4 = 0.05 and Time2 = 3dT/4 =
  // 0.15. Acceleration reaches 400·0.05 = 20, the velocity peaks mid-way at 0.5·0.1·20 = 1, and
  // s(0.05) = 400·0.05³/6 = 0.1/12.
  EXPECT_CLOSE(Law.Data.GetPar1(), 20.0);
  EXPECT_CLOSE(Law.Data.GetPar2(), 20.0);
  EXPECT_CLOSE(Law.Data.GetPar3(), 1.0);
  EXPECT_CLOSE(Law.Data.GetPar4(), 400.0);
  const auto& Curve = Law.As<TMinJerkCurve>();
  EXPECT_CLOSE(Curve.GetTime1(), 0.05);
  EXPECT_CLOSE(Curve.GetTime2(), 0.15);
  EXPECT_CLOSE(Curve.GetW(), 400.0);
  // Sample 25 of 100 is t = dT/4.
  EXPECT_CLOSE(Curve.GetStroke(25), 0.1 / 12);
  EXPECT_CLOSE(Curve.GetStroke(50), 0.05);
  EXPECT_CLOSE(Curve.GetVelocity(50), 1.0);
  EXPECT_CLOSE(Curve.GetAcceleration(25), 20.0);
  EXPECT_CLOSE(Curve.GetAcceleration(75), -20.0);
  EXPECT_CLOSE(Curve.GetStroke(100), 0.1);
}

TEST(PointToPointCurveTest, TrapezoidBoundaryAndTriangle) {
  // Par1 = 10 is the acceleration, Par2 = 10 the deceleration, Par3 the velocity limit, and dS =
  // 0.1. For vmax 0.5: Time1 = 0.5/10 = 0.05, and each ramp covers 0.0125, leaving 0.075 of cruise
  // over 0.15 s, so Time2 = 0.2 and dT = 0.25. For vmax 1, each ramp covers exactly 0.05 with no
  // cruise. For vmax 2, the peak is √(dS·10) = 1, so the triangle never reaches the limit.
  const struct {
    double VMax, Time1, Time2, DeltaTime, Peak;
  } Cases[] = {
      {0.5, 0.05, 0.2, 0.25, 0.5}, // trapezoid
      {1.0, 0.1, 0.1, 0.2, 1.0},   // velocity limit reached exactly (X = 0)
      {2.0, 0.1, 0.1, 0.2, 1.0},   // triangle
  };
  // Every case is also run with a negative stroke, which must mirror all signed results.
  for (const double Sign : {1.0, -1.0}) {
    for (const auto& Case : Cases) {
      SCOPED_TRACE(::testing::Message() << "vmax " << Case.VMax << " sign " << Sign);
      TSolvedLaw Law("PointToPoint");
      Law.Data.SetDeltaStroke(0.1 * Sign);
      Law.Data.SetPar1(10);
      Law.Data.SetPar2(10);
      Law.Data.SetPar3(Case.VMax);
      Law.Data.SetDeltaTime(99); // an output of this law
      Law.Solve();
      const auto& Curve = Law.As<TPointToPointCurve>();
      EXPECT_CLOSE(Curve.GetTime1(), Case.Time1);
      EXPECT_CLOSE(Curve.GetTime2(), Case.Time2);
      EXPECT_CLOSE(Law.Data.GetDeltaTime(), Case.DeltaTime);
      EXPECT_CLOSE(Curve.GetVconst(), Case.Peak * Sign);
      // The user's limits stay as entered.
      EXPECT_EQ(Law.Data.GetPar1(), 10);
      EXPECT_EQ(Law.Data.GetPar3(), Case.VMax);
      const int N = Law.N();
      EXPECT_CLOSE(Curve.GetStroke(0), 0.0);
      EXPECT_CLOSE(Curve.GetStroke(N), 0.1 * Sign);
      EXPECT_CLOSE(Curve.GetVelocity(N / 2), Case.Peak * Sign);
      // Samples 1 and N−1 must lie inside the acceleration and deceleration ramps in all three
      // cases.
      EXPECT_CLOSE(Curve.GetAcceleration(1), 10 * Sign);
      EXPECT_CLOSE(Curve.GetAcceleration(N - 1), -10 * Sign);
      EXPECT_NEAR(Curve.GetVelocity(N), 0, 1e-12);
    }
  }
}

// The first solve gives Time1 0.05 and Time2 0.2 (the trapezoid case above). Zeroing the
// deceleration then yields DeltaTime 0 while those times stay, and every sample rests at the start
// stroke 0.5.
TEST(PointToPointCurveTest, ZeroLimitGivesZeroDurationAndKeepsSolvedFields) {
  TSolvedLaw Law("PointToPoint");
  Law.Data.SetDeltaStroke(0.1);
  Law.Data.SetStartStroke(0.5);
  Law.Data.SetPar1(10);
  Law.Data.SetPar2(10);
  Law.Data.SetPar3(0.5);
  Law.Solve();
  Law.Data.SetPar2(0);
  Law.Solve();
  const auto& Curve = Law.As<TPointToPointCurve>();
  EXPECT_EQ(Law.Data.GetDeltaTime(), 0);
  EXPECT_CLOSE(Curve.GetTime1(), 0.05);
  EXPECT_CLOSE(Curve.GetTime2(), 0.2);
  EXPECT_EQ(Law.Data.GetDeltaStroke(), 0.1);
  for (const int I : {0, 50, 100}) {
    EXPECT_EQ(Curve.GetTime(I, false), 0);
    EXPECT_EQ(Curve.GetStroke(I), 0.5);
    EXPECT_EQ(Curve.GetVelocity(I), 0);
    EXPECT_EQ(Curve.GetAcceleration(I), 0);
  }
}

// An unsolved Limited Jerk segment of AStroke from AStart with the limits of
// acceleration, deceleration, velocity and jerk.
TSolvedLaw LimitedJerk(double AStroke, double AAcc, double ADec, double AVel, double AJerk,
                       double AStart = 0) {
  TSolvedLaw Law("LimitedJerk");
  Law.Data.SetStartStroke(AStart);
  Law.Data.SetDeltaStroke(AStroke);
  Law.Data.SetPar1(AAcc);
  Law.Data.SetPar2(ADec);
  Law.Data.SetPar3(AVel);
  Law.Data.SetPar4(AJerk);
  return Law;
}

TEST(LimitedJerkCurveTest, CruisingProfilePhaseEndsAndSampleGrid) {
  // Ramping to acceleration 10 at jerk 1000 takes 0.01 s and gains 0.05 m/s per ramp. Reaching 0.5
  // therefore needs a further 0.4/10 = 0.04 s, ending the acceleration at 0.06. The acceleration
  // covers 0.25·0.06 = 0.015, and the 0.07 cruise takes 0.14 s, so the end times below mirror to
  // 0.26.
  TSolvedLaw Law = LimitedJerk(0.1, 10, 10, 0.5, 1000);
  Law.Data.SetSampleCount(7); // replaced by the law
  Law.Solve();
  const auto& Curve = Law.As<TLimitedJerkCurve>();
  const double Ends[] = {0.01, 0.05, 0.06, 0.2, 0.21, 0.25, 0.26};
  for (int k = 1; k <= 7; ++k)
    EXPECT_CLOSE(Curve.GetPhaseEndTime(k), Ends[k - 1]) << k;
  EXPECT_CLOSE(Law.Data.GetDeltaTime(), 0.26);
  // The law sets N = 260 for this segment itself, overriding the 7 set above.
  EXPECT_EQ(Law.N(), 260);
  EXPECT_CLOSE(Curve.GetPeakVelocity(), 0.5);
  // 232 free samples in proportion to the phase lengths, three more per phase,
  // the spare ones spread over the jerk phases, the remainder to the cruise.
  const int Indices[] = {13, 52, 65, 195, 208, 247, 260};
  for (int k = 1; k <= 7; ++k) {
    // The index differences give per-phase sample counts of 13, 39, 13, 130, 13, 39, 13.
    EXPECT_EQ(Curve.GetPhaseEndIndex(k), Indices[k - 1]) << k;
    EXPECT_CLOSE(Curve.GetTime(Indices[k - 1], false), Ends[k - 1]);
  }
  // Even within a phase: the cruise runs from sample 65 to 195.
  EXPECT_CLOSE(Curve.GetTime(130, false), 0.06 + 0.14 * 65 / 130);
  // Equal absolute and relative times show the segment starts at time 0.
  EXPECT_CLOSE(Curve.GetTime(130, true), Curve.GetTime(130, false));

  // Phase ends: s1 = r t1^3/6, the acceleration distance F = 0.015 m, the
  // cruise 0.07 m, and mirrored on the way down.
  EXPECT_CLOSE(Curve.GetPhaseEndStroke(1), 1000 * 1e-6 / 6);
  EXPECT_CLOSE(Curve.GetPhaseEndStroke(3), 0.015);
  EXPECT_CLOSE(Curve.GetPhaseEndStroke(4), 0.085);
  EXPECT_CLOSE(Curve.GetPhaseEndStroke(7), 0.1);
  // Sample 13 ends phase 1: velocity r·t1²/2 = 1000·1e-4/2 = 0.05 and acceleration r·t1 = 10.
  EXPECT_CLOSE(Curve.GetStroke(13), 1000 * 1e-6 / 6);
  EXPECT_CLOSE(Curve.GetVelocity(13), 0.05);
  EXPECT_CLOSE(Curve.GetAcceleration(13), 10.0);
  // Sample 40 lies in the constant-acceleration phase (samples 13–52), and sample 220 in the
  // constant deceleration (208–247).
  EXPECT_CLOSE(Curve.GetAcceleration(40), 10.0);
  EXPECT_CLOSE(Curve.GetStroke(65), 0.015);
  EXPECT_CLOSE(Curve.GetVelocity(100), 0.5);
  EXPECT_CLOSE(Curve.GetAcceleration(100), 0.0);
  EXPECT_CLOSE(Curve.GetStroke(195), 0.085);
  EXPECT_CLOSE(Curve.GetAcceleration(220), -10.0);
  EXPECT_CLOSE(Curve.GetStroke(260), 0.1);
  EXPECT_CLOSE(Curve.GetVelocity(260), 0.0);
}

TEST(LimitedJerkCurveTest, NegativeStrokeMirrorsTheProfile) {
  TSolvedLaw Up = LimitedJerk(0.1, 10, 10, 0.5, 1000, 0.2);
  TSolvedLaw Down = LimitedJerk(-0.1, 10, 10, 0.5, 1000, 0.2);
  Up.Solve();
  Down.Solve();
  // Down must mirror Up about the shared start 0.2, with the same duration. Velocities and
  // accelerations must match exactly, sign aside.
  EXPECT_TRUE(Down.As<TLimitedJerkCurve>().IsNegativeStroke());
  EXPECT_EQ(Down.Data.GetDeltaTime(), Up.Data.GetDeltaTime());
  for (const int I : {0, 13, 100, 220, 260}) {
    EXPECT_CLOSE(Down.Curve->GetStroke(I) - 0.2, -(Up.Curve->GetStroke(I) - 0.2));
    EXPECT_EQ(Down.Curve->GetVelocity(I), -Up.Curve->GetVelocity(I));
    EXPECT_EQ(Down.Curve->GetAcceleration(I), -Up.Curve->GetAcceleration(I));
  }
  // GetStroke(260) ends at 0.2 − 0.1 = 0.1.
  EXPECT_CLOSE(Down.Curve->GetStroke(260), 0.1);
}

TEST(LimitedJerkCurveTest, VelocityLimitNotReachedHasNoCruise) {
  TSolvedLaw Law = LimitedJerk(0.1, 10, 10, 1, 1000);
  Law.Solve();
  const auto& Curve = Law.As<TLimitedJerkCurve>();
  // Both acceleration limits reached: the third peak-velocity candidate.
  const double u = 100 * 10 + 10 * 100;
  const double w3 = (std::sqrt((u + 8 * 0.1 * 1e6) * 10 * 10 * 20) - u) / (2 * 1000 * 20);
  EXPECT_CLOSE(Curve.GetPeakVelocity(), w3);
  EXPECT_NEAR(Curve.GetPeakVelocity(), 0.951249, 1e-6);
  EXPECT_EQ(Curve.GetPhaseEndTime(3), Curve.GetPhaseEndTime(4));
  EXPECT_CLOSE(Law.Data.GetDeltaTime(), 2 * (0.01 + w3 / 10));
  EXPECT_NEAR(Law.Data.GetDeltaTime(), 0.21025, 1e-5);
  EXPECT_EQ(Law.N(), 210);
  EXPECT_CLOSE(Curve.GetStroke(Law.N()), 0.1);
}

TEST(LimitedJerkCurveTest, OnlyTheDecelerationLimitReached) {
  TSolvedLaw Law = LimitedJerk(0.1, 10, 2, 2, 50);
  Law.Solve();
  const auto& Curve = Law.As<TLimitedJerkCurve>();
  const double r = 50, o = 2, e = 0.1;
  const double Root = std::sqrt(o * o + 4 * std::sqrt(2.0) * r * std::sqrt(e * o)) - o;
  const double w2 = Root * Root / (4 * r);
  const double v = Curve.GetPeakVelocity();
  EXPECT_CLOSE(v, w2);
  EXPECT_NEAR(v, 0.444, 1e-3);
  // Acceleration ramps without reaching 10 m/s^2; deceleration holds 2 m/s^2.
  const double F = std::pow(r * v, 1.5) / (r * r);
  const double I = (o * o * v + v * v * r) * 0.5 / (r * o);
  EXPECT_CLOSE(F + I, e);
  EXPECT_CLOSE(Curve.GetPhaseEndStroke(3), F);
  EXPECT_EQ(Curve.GetPhaseEndTime(1), Curve.GetPhaseEndTime(2));
  EXPECT_EQ(Curve.GetPhaseEndTime(3), Curve.GetPhaseEndTime(4));
  EXPECT_LT(Curve.GetPhaseEndTime(5), Curve.GetPhaseEndTime(6));
  double MaxAcc = 0, MinAcc = 0;
  for (int i = 0; i <= Law.N(); ++i) {
    MaxAcc = std::max(MaxAcc, Curve.GetAcceleration(i));
    MinAcc = std::min(MinAcc, Curve.GetAcceleration(i));
  }
  EXPECT_CLOSE(MaxAcc, std::sqrt(r * v));
  EXPECT_CLOSE(MinAcc, -2.0);
  EXPECT_CLOSE(Curve.GetStroke(Law.N()), e);
}

TEST(LimitedJerkCurveTest, ZeroLimitOrStrokeGivesZeroDurationAndKeepsTheRest) {
  // Each of the four limits, or the stroke (case 0, through default), is zeroed after a valid
  // solve. N = 260, the end time 0.26 and index 195 are the first solve's numbers, as in the
  // cruising test, and must stay. The motion becomes DeltaTime 0 with every sample resting at
  // −0.3.
  for (const int Zeroed : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(Zeroed);
    TSolvedLaw Law = LimitedJerk(0.1, 10, 10, 0.5, 1000, -0.3);
    Law.Solve();
    switch (Zeroed) {
    case 1:
      Law.Data.SetPar1(0);
      break;
    case 2:
      Law.Data.SetPar2(0);
      break;
    case 3:
      Law.Data.SetPar3(0);
      break;
    case 4:
      Law.Data.SetPar4(0);
      break;
    default:
      Law.Data.SetDeltaStroke(0);
      break;
    }
    Law.Solve();
    const auto& Curve = Law.As<TLimitedJerkCurve>();
    EXPECT_EQ(Law.Data.GetDeltaTime(), 0);
    EXPECT_EQ(Law.N(), 260);
    EXPECT_CLOSE(Curve.GetPhaseEndTime(7), 0.26);
    EXPECT_EQ(Curve.GetPhaseEndIndex(4), 195);
    for (const int I : {0, 100, 260}) {
      EXPECT_EQ(Curve.GetTime(I, false), 0);
      EXPECT_EQ(Curve.GetStroke(I), -0.3);
      EXPECT_EQ(Curve.GetVelocity(I), 0);
      EXPECT_EQ(Curve.GetAcceleration(I), 0);
    }
  }
}

TEST(BestehornCurveTest, PeaksAndCycloidShape) {
  TSolvedLaw Law("Bestehorn");
  Law.Data.SetDeltaStroke(-0.1);
  Law.Data.SetDeltaTime(0.2);
  Law.Solve();
  // Par1 and Par2 hold positive magnitudes although the stroke is negative. The peak acceleration
  // 2π·|dS|/dT² = 2π·0.1/0.04 ≈ 15.7 falls at the quarter sample 25, and the peak velocity
  // 2·0.1/0.2 = 1 falls mid-way.
  EXPECT_CLOSE(Law.Data.GetPar1(), 2 * pi * 0.1 / 0.04);
  EXPECT_CLOSE(Law.Data.GetPar2(), 2 * pi * 0.1 / 0.04);
  EXPECT_CLOSE(Law.Data.GetPar3(), 1.0);
  EXPECT_CLOSE(Law.Curve->GetStroke(50), -0.05);
  EXPECT_CLOSE(Law.Curve->GetStroke(100), -0.1);
  EXPECT_CLOSE(Law.Curve->GetVelocity(50), -1.0);
  EXPECT_CLOSE(Law.Curve->GetVelocity(0), 0.0);
  EXPECT_CLOSE(Law.Curve->GetAcceleration(25), -2 * pi * 0.1 / 0.04);
  EXPECT_NEAR(Law.Curve->GetAcceleration(0), 0.0, 1e-12);
}

TEST(SpeedChgLinCurveTest, BrakingFromTheIncomingVelocity) {
  TSolvedLaw Law("SpeedChangeLinear");
  Law.Data.SetStartVelocity(1);
  Law.Data.SetStartStroke(0.1);
  Law.Data.SetPar4(0);
  Law.Data.SetDeltaTime(0.5);
  Law.Data.SetDeltaStroke(99); // an output of this law
  Law.Solve();
  // The end velocity is Par4 = 0. The acceleration is (0 − 1)/0.5 = −2, stored as deceleration
  // magnitude 2 in Par2, and Par3 takes the larger speed, 1. The stroke is (1 + 0)/2·0.5 = 0.25,
  // so the last sample sits at 0.1 + 0.25 = 0.35.
  EXPECT_CLOSE(Law.As<TSpeedChgLinCurve>().GetAccl(), -2.0);
  EXPECT_EQ(Law.Data.GetPar1(), 0);
  EXPECT_CLOSE(Law.Data.GetPar2(), 2.0);
  EXPECT_CLOSE(Law.Data.GetPar3(), 1.0);
  EXPECT_CLOSE(Law.Data.GetDeltaStroke(), 0.25);
  EXPECT_EQ(Law.Data.GetEndVelocity(), 0);
  EXPECT_CLOSE(Law.Curve->GetVelocity(0), 1.0);
  EXPECT_CLOSE(Law.Curve->GetVelocity(100), 0.0);
  EXPECT_CLOSE(Law.Curve->GetStroke(100), 0.35);
  EXPECT_CLOSE(Law.Curve->GetAcceleration(7), -2.0);

  // Speeding up to a new end velocity: the acceleration goes to Par1.
  Law.Data.SetStartVelocity(-0.5);
  Law.Data.SetPar4(1.5);
  Law.Solve();
  // Going from −0.5 to 1.5 over 0.5 s gives acceleration 4 in Par1 and Par3 = 1.5. The stroke is
  // (−0.5 + 1.5)/2·0.5 = 0.25 again.
  EXPECT_CLOSE(Law.Data.GetPar1(), 4.0);
  EXPECT_EQ(Law.Data.GetPar2(), 0);
  EXPECT_CLOSE(Law.Data.GetPar3(), 1.5);
  EXPECT_CLOSE(Law.Data.GetEndVelocity(), 1.5);
  EXPECT_CLOSE(Law.Data.GetDeltaStroke(), 0.25);
}

TEST(CustomCurveTest, ScaledPointsDifferencesAndExtraForce) {
  TSolvedLaw Law("Custom");
  const int N = 10;
  Law.Data.SetSampleCount(N);
  Law.Data.SetDeltaTime(0.5);
  Law.Data.SetStartStroke(2);
  Law.Data.SetPar4(0.001);
  for (int I = 0; I <= N; ++I)
    Law.Data.GetDataPoints().push_back(I * I);
  Law.Data.ForceDataPoints = {1, 2, 3};
  Law.Solve();
  // The points are I² scaled by Par4 = 0.001, so the delta stroke is 100·0.001 = 0.1 and sample 3
  // lies at 2 + 9·0.001 = 2.009. The sample step is Dt = 0.5/10 = 0.05.
  EXPECT_CLOSE(Law.Data.GetDeltaStroke(), N * N * 0.001);
  EXPECT_CLOSE(Law.Curve->GetStroke(0), 2.0);
  EXPECT_CLOSE(Law.Curve->GetStroke(3), 2.009);
  EXPECT_CLOSE(Law.Curve->GetStroke(N), 2.1);
  const double Dt = 0.05;
  // Forward differences; the last sample repeats the one before.
  EXPECT_CLOSE(Law.Curve->GetVelocity(3), 0.007 / Dt);
  EXPECT_CLOSE(Law.Curve->GetVelocity(N), Law.Curve->GetVelocity(N - 1));
  // Backward differences of velocities: 2 * 0.001 / Dt^2 everywhere.
  for (const int I : {0, 1, 5, N - 2, N - 1, N}) {
    EXPECT_CLOSE(Law.Curve->GetAcceleration(I), 0.002 / (Dt * Dt));
  }
  // Forces come straight from ForceDataPoints by index. Indices outside its three entries,
  // including −1, read 0.
  EXPECT_EQ(Law.Curve->GetForce(1), 2);
  EXPECT_EQ(Law.Curve->GetForce(3), 0);
  EXPECT_EQ(Law.Curve->GetForce(-1), 0);
}

TEST(CustomCurveTest, LinearPointsAndTheLastTwoAccelerations) {
  TSolvedLaw Law("Custom");
  const int N = 100;
  Law.Data.SetSampleCount(N);
  Law.Data.SetPar4(0.001);
  for (int I = 0; I <= N; ++I)
    Law.Data.GetDataPoints().push_back(I);
  Law.Solve();
  EXPECT_CLOSE(Law.Data.GetDeltaStroke(), N * 0.001);
  // On linear points the last two accelerations must repeat the one at N−2.
  EXPECT_EQ(Law.Curve->GetAcceleration(N - 1), Law.Curve->GetAcceleration(N - 2));
  EXPECT_EQ(Law.Curve->GetAcceleration(N), Law.Curve->GetAcceleration(N - 2));
}

TEST(CustomCurveTest, TooFewPointsRepeatTheLastInsteadOfReadingPastTheRow) {
  TSolvedLaw Law("Custom");
  Law.Data.SetSampleCount(100);
  Law.Data.SetPar4(1);
  Law.Solve();
  // With no points, the delta stroke and every sample are 0.
  EXPECT_EQ(Law.Data.GetDeltaStroke(), 0);
  EXPECT_EQ(Law.Curve->GetStroke(100), 0);

  Law.Data.GetDataPoints() = {0.5, 0.7};
  Law.Solve();
  EXPECT_CLOSE(Law.Data.GetDeltaStroke(), 0.2);
  // Sample 50, past both points, reuses 0.7, so its stroke is the full (0.7 − 0.5)·1 = 0.2.
  EXPECT_CLOSE(Law.Curve->GetStroke(50), 0.2);
}

// Laws whose formulas divide by the duration rest at the start instead.
TEST(ZeroDurationTest, LawsThatDivideByTheDurationRestAtTheStart) {
  // For each law, every written parameter and the stroke must stay finite. Every sample must rest
  // at 0.4 with zero velocity, even though a start velocity of 0.3 was given.
  for (const char* Identifier : {"Sine", "MinimalJerk", "Bestehorn", "SpeedChangeLinear"}) {
    SCOPED_TRACE(Identifier);
    TSolvedLaw Law(Identifier);
    Law.Data.SetDeltaTime(0);
    Law.Data.SetStartStroke(0.4);
    Law.Data.SetStartVelocity(0.3);
    Law.Data.SetPar4(0.2);
    Law.Solve();
    for (const double P : {Law.Data.GetPar1(), Law.Data.GetPar2(), Law.Data.GetPar3(),
                           Law.Data.GetPar4(), Law.Data.GetDeltaStroke()}) {
      EXPECT_TRUE(std::isfinite(P));
    }
    for (const int I : {0, 50, 100}) {
      EXPECT_EQ(Law.Curve->GetTime(I, false), 0);
      EXPECT_EQ(Law.Curve->GetStroke(I), 0.4);
      EXPECT_EQ(Law.Curve->GetVelocity(I), 0);
      EXPECT_EQ(Law.Curve->GetAcceleration(I), 0);
    }
  }
  // At zero duration SpeedChangeLinear still reports end velocity Par4 = −0.2. Par3 = 0.3 is the
  // larger of the two speeds, with no acceleration or deceleration.
  TSolvedLaw Speed("SpeedChangeLinear");
  Speed.Data.SetDeltaTime(0);
  Speed.Data.SetStartVelocity(0.3);
  Speed.Data.SetPar4(-0.2);
  Speed.Solve();
  EXPECT_EQ(Speed.Data.GetDeltaStroke(), 0);
  EXPECT_EQ(Speed.Data.GetEndVelocity(), -0.2);
  EXPECT_EQ(Speed.Data.GetPar1(), 0);
  EXPECT_EQ(Speed.Data.GetPar2(), 0);
  EXPECT_EQ(Speed.Data.GetPar3(), 0.3);

  // Custom keeps its tabulated positions; without time between them there
  // is no velocity or acceleration to give.
  TSolvedLaw Custom("Custom");
  Custom.Data.SetDeltaTime(0);
  Custom.Data.SetSampleCount(4);
  Custom.Data.SetPar4(1);
  Custom.Data.GetDataPoints() = {0, 1, 2, 3, 4};
  Custom.Solve();
  // The delta stroke is (4 − 0)·1.
  EXPECT_EQ(Custom.Data.GetDeltaStroke(), 4);
  for (const int I : {0, 2, 4}) {
    EXPECT_EQ(Custom.Curve->GetStroke(I), I);
    EXPECT_EQ(Custom.Curve->GetVelocity(I), 0);
    EXPECT_EQ(Custom.Curve->GetAcceleration(I), 0);
  }
}

} // namespace
} // namespace strovia
