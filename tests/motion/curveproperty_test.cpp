/*
 * Property tests for the motion laws. For each law, a seeded mt19937_64 draws 2000 random segments
 * whose inputs span several orders of magnitude, with occasional zero durations, strokes or
 * limits. Each segment is solved, sampled at every index into TSamples, and passed to shared
 * checks. CheckCommon needs finite outputs, a non-decreasing time grid from 0 to DeltaTime, and
 * the right start and end strokes. The continuity, rest-to-rest and limit checks run only when the
 * solved duration is positive, and each loop returns at the first fatal failure.
 */
#include "motion/limitedjerkcurve.h"
#include "solvedlaw.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace strovia {
namespace {

using strovia::testing::TSolvedLaw;

// Rel is the relative tolerance of every check, multiplied by a magnitude chosen per check.
constexpr int DrawsPerLaw = 2000;
constexpr double Rel = 1e-9;

class TDraw {
public:
  explicit TDraw(std::uint64_t ASeed) : FEngine(ASeed) {}
  // Builds a fresh distribution per call over [ALow, AHigh); only the engine's state carries
  // between draws.
  double Uniform(double ALow, double AHigh) {
    return std::uniform_real_distribution<double>(ALow, AHigh)(FEngine);
  }
  // Spread over many orders of magnitude.
  double LogUniform(double ALow, double AHigh) {
    // LogUniform(1e-5, 2) draws a logarithm uniformly between about −11.5 and 0.69, so every
    // decade is equally likely.
    return std::exp(Uniform(std::log(ALow), std::log(AHigh)));
  }
  double Sign() { return Uniform(0, 1) < 0.5 ? -1.0 : 1.0; }
  int Int(int ALow, int AHigh) { return std::uniform_int_distribution<int>(ALow, AHigh)(FEngine); }
  bool Chance(double AProbability) { return Uniform(0, 1) < AProbability; }

private:
  std::mt19937_64 FEngine;
};

// The sampled motion of one solved segment.
struct TSamples {
  // Each vector holds samples 0 to N inclusive, so it has N+1 entries.
  std::vector<double> t, s, v, a, j, f;
  explicit TSamples(const TSolvedLaw& ALaw) {
    for (std::int32_t i = 0; i <= ALaw.N(); ++i) {
      t.push_back(ALaw.Curve->GetTime(i, false));
      s.push_back(ALaw.Curve->GetStroke(i));
      v.push_back(ALaw.Curve->GetVelocity(i));
      a.push_back(ALaw.Curve->GetAcceleration(i));
      j.push_back(ALaw.Curve->GetJerk(i));
      f.push_back(ALaw.Curve->GetForce(i));
    }
  }
  static double MaxAbs(const std::vector<double>& AValues) {
    double Max = 0;
    for (const double X : AValues)
      Max = std::max(Max, std::abs(X));
    return Max;
  }
};

// Checks shared by every law: finite results, the time grid, the end points.
void CheckCommon(const TSolvedLaw& ALaw, const TSamples& AS, bool AEndsAtStroke) {
  const TSegmentData& D = ALaw.Data;
  for (const double X : {D.GetDeltaTime(), D.GetDeltaStroke(), D.GetEndVelocity(), D.GetPar1(),
                         D.GetPar2(), D.GetPar3(), D.GetPar4()}) {
    ASSERT_TRUE(std::isfinite(X));
  }
  for (std::size_t i = 0; i < AS.t.size(); ++i) {
    ASSERT_TRUE(std::isfinite(AS.t[i]) && std::isfinite(AS.s[i]) && std::isfinite(AS.v[i]) &&
                std::isfinite(AS.a[i]) && std::isfinite(AS.j[i]) && std::isfinite(AS.f[i]))
        << "sample " << i;
    if (i > 0) {
      ASSERT_GE(AS.t[i], AS.t[i - 1]) << "sample " << i;
    }
  }
  const double DT = D.GetDeltaTime();
  EXPECT_EQ(AS.t.front(), 0);
  // With DT zero the tolerance is zero, so the last time must be exactly 0.
  EXPECT_NEAR(AS.t.back(), std::max(DT, 0.0), Rel * DT);
  const double S0 = D.GetStartStroke();
  const double Scale = std::abs(S0) + std::abs(D.GetDeltaStroke());
  EXPECT_NEAR(AS.s.front(), S0, Rel * Scale);
  // The end stroke is checked only when time passes, because a zero-duration segment rests at its
  // start while DeltaStroke may stay nonzero.
  if (AEndsAtStroke && DT > 0) {
    EXPECT_NEAR(AS.s.back(), S0 + D.GetDeltaStroke(), Rel * Scale);
  }
}

// Positions agree with the velocities: over each interval the travelled
// distance matches the trapezoid of the velocities within what a bounded
// acceleration (or, when given, jerk) allows. A jump in position fails this.
void CheckPositionContinuity(const TSamples& AS, double AJerkBound, double AScale) {
  const double AMax = TSamples::MaxAbs(AS.a);
  for (std::size_t i = 1; i < AS.t.size(); ++i) {
    const double h = AS.t[i] - AS.t[i - 1];
    const double Trapezoid = (AS.v[i - 1] + AS.v[i]) / 2 * h;
    // Example: a step of h = 1 ms at jerk 1000 allows 1000·1e-9/12 ≈ 8.3e-8. Without a jerk bound,
    // a peak acceleration of 10 allows 10·1e-6/4 = 2.5e-6.
    const double Bound = AJerkBound > 0 ? AJerkBound * h * h * h / 12 : AMax * h * h / 4;
    ASSERT_NEAR(AS.s[i] - AS.s[i - 1], Trapezoid, Bound * (1 + Rel) + 1e-12 * AScale)
        << "interval " << i;
  }
}

void CheckRestToRest(const TSolvedLaw& ALaw, const TSamples& AS) {
  // The added 1e-300 keeps the scale positive when every velocity is zero.
  const double VScale = TSamples::MaxAbs(AS.v) + 1e-300;
  EXPECT_NEAR(AS.v.front(), 0, Rel * VScale);
  EXPECT_NEAR(AS.v.back(), 0, Rel * VScale);
  // The axis never turns back on its way.
  const double Direction = ALaw.Data.GetDeltaStroke() >= 0 ? 1 : -1;
  for (std::size_t i = 0; i < AS.v.size(); ++i) {
    ASSERT_GE(AS.v[i] * Direction, -Rel * VScale) << "sample " << i;
  }
}

void CheckLimits(const TSolvedLaw& ALaw, const TSamples& AS) {
  const TSegmentData& D = ALaw.Data;
  const double Direction = D.GetDeltaStroke() >= 0 ? 1 : -1;
  // The limits are read after Solve, so for laws that write their peaks back, the samples are held
  // to those peaks. Par1 bounds acceleration along the direction of travel and Par2 bounds
  // deceleration.
  const double VMax = std::abs(D.GetPar3());
  const double AccMax = std::abs(D.GetPar1());
  const double DecMax = std::abs(D.GetPar2());
  for (std::size_t i = 0; i < AS.v.size(); ++i) {
    ASSERT_LE(std::abs(AS.v[i]), VMax * (1 + Rel)) << "sample " << i;
    ASSERT_LE(AS.a[i] * Direction, AccMax * (1 + Rel)) << "sample " << i;
    ASSERT_GE(AS.a[i] * Direction, -DecMax * (1 + Rel))
        << "sample " << i << " stroke " << D.GetDeltaStroke() << " acc " << D.GetPar1() << " dec "
        << DecMax << " vmax " << VMax << " jerk " << D.GetPar4();
  }
}

TEST(CurvePropertyTest, SineMinimalJerkAndBestehornFromRestToRest) {
  TDraw Draw(0x5eed0001);
  for (const char* Identifier : {"Sine", "MinimalJerk", "Bestehorn"}) {
    for (int n = 0; n < DrawsPerLaw; ++n) {
      TSolvedLaw Law(Identifier);
      Law.Data.SetStartStroke(Draw.Uniform(-1, 1));
      Law.Data.SetDeltaStroke(Draw.Sign() * Draw.LogUniform(1e-5, 2));
      // About 5% of draws use zero duration.
      Law.Data.SetDeltaTime(Draw.Chance(0.05) ? 0 : Draw.LogUniform(1e-3, 5));
      Law.Data.SetSampleCount(Draw.Int(2, 500));
      Law.Solve();
      const TSamples S(Law);
      SCOPED_TRACE(::testing::Message() << Identifier << " draw " << n);
      CheckCommon(Law, S, true);
      // Zero-duration draws get only the common checks.
      if (Law.Data.GetDeltaTime() > 0) {
        CheckRestToRest(Law, S);
        CheckPositionContinuity(
            S, 0, std::abs(Law.Data.GetStartStroke()) + std::abs(Law.Data.GetDeltaStroke()));
        // The written-back peaks bound the samples.
        CheckLimits(Law, S);
      }
      if (HasFatalFailure())
        return;
    }
  }
}

TEST(CurvePropertyTest, PointToPointStaysWithinItsLimits) {
  TDraw Draw(0x5eed0002);
  for (int n = 0; n < DrawsPerLaw; ++n) {
    TSolvedLaw Law("PointToPoint");
    Law.Data.SetStartStroke(Draw.Uniform(-1, 1));
    // Rare zero strokes and zero accelerations must still yield finite, limited results.
    Law.Data.SetDeltaStroke(Draw.Chance(0.02) ? 0 : Draw.Sign() * Draw.LogUniform(1e-5, 2));
    Law.Data.SetPar1(Draw.Chance(0.02) ? 0 : Draw.LogUniform(0.05, 200));
    Law.Data.SetPar2(Draw.LogUniform(0.05, 200));
    Law.Data.SetPar3(Draw.LogUniform(0.005, 10));
    Law.Data.SetSampleCount(Draw.Int(2, 500));
    Law.Solve();
    const TSamples S(Law);
    SCOPED_TRACE(::testing::Message() << "draw " << n);
    CheckCommon(Law, S, true);
    CheckLimits(Law, S);
    if (Law.Data.GetDeltaTime() > 0) {
      CheckRestToRest(Law, S);
      CheckPositionContinuity(
          S, 0, std::abs(Law.Data.GetStartStroke()) + std::abs(Law.Data.GetDeltaStroke()));
    }
    if (HasFatalFailure())
      return;
  }
}

TEST(CurvePropertyTest, LimitedJerkStaysWithinItsLimitsOnItsPhaseGrid) {
  TDraw Draw(0x5eed0003);
  for (int n = 0; n < DrawsPerLaw; ++n) {
    TSolvedLaw Law("LimitedJerk");
    Law.Data.SetStartStroke(Draw.Uniform(-1, 1));
    Law.Data.SetDeltaStroke(Draw.Chance(0.02) ? 0 : Draw.Sign() * Draw.LogUniform(1e-5, 2));
    Law.Data.SetPar1(Draw.LogUniform(0.05, 200));
    Law.Data.SetPar2(Draw.LogUniform(0.05, 200));
    Law.Data.SetPar3(Draw.LogUniform(0.005, 10));
    // About 2% of draws set the jerk to zero.
    Law.Data.SetPar4(Draw.Chance(0.02) ? 0 : Draw.LogUniform(1, 1e6));
    Law.Solve();
    const TSamples S(Law);
    SCOPED_TRACE(::testing::Message() << "draw " << n);
    CheckCommon(Law, S, true);
    CheckLimits(Law, S);
    const double DT = Law.Data.GetDeltaTime();
    if (DT > 0) {
      const auto& Curve = Law.As<TLimitedJerkCurve>();
      // Limited Jerk picks its own sample count, which must land in 32 to 500. Phase 7 must end on
      // the last sample, and each phase end index must sample exactly its phase end time.
      EXPECT_GE(Law.N(), 32);
      EXPECT_LE(Law.N(), 500);
      EXPECT_EQ(Curve.GetPhaseEndIndex(7), Law.N());
      for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(S.t[static_cast<std::size_t>(Curve.GetPhaseEndIndex(k))],
                  Curve.GetPhaseEndTime(k));
      }
      const double r = Law.Data.GetPar4();
      CheckRestToRest(Law, S);
      CheckPositionContinuity(
          S, r, std::abs(Law.Data.GetStartStroke()) + std::abs(Law.Data.GetDeltaStroke()));
      // AScale sizes the absolute floor of the jerk check below, so near-zero accelerations don't
      // fail on rounding.
      const double AScale = TSamples::MaxAbs(S.a);
      for (std::size_t i = 1; i < S.t.size(); ++i) {
        const double h = S.t[i] - S.t[i - 1];
        // Velocity continuous: a trapezoid of piecewise linear accelerations.
        ASSERT_NEAR(S.v[i] - S.v[i - 1], (S.a[i - 1] + S.a[i]) / 2 * h,
                    r * h * h / 4 * (1 + Rel) + 1e-12 * TSamples::MaxAbs(S.v))
            << "interval " << i;
        // The jerk limit: acceleration changes no faster than r.
        ASSERT_LE(std::abs(S.a[i] - S.a[i - 1]), r * h * (1 + Rel) + 1e-12 * AScale)
            << "interval " << i;
      }
    }
    if (HasFatalFailure())
      return;
  }
}

TEST(CurvePropertyTest, SpeedChangeLinearChangesSpeedUniformly) {
  TDraw Draw(0x5eed0004);
  for (int n = 0; n < DrawsPerLaw; ++n) {
    TSolvedLaw Law("SpeedChangeLinear");
    Law.Data.SetStartStroke(Draw.Uniform(-1, 1));
    Law.Data.SetStartVelocity(Draw.Uniform(-3, 3));
    Law.Data.SetPar4(Draw.Uniform(-3, 3));
    Law.Data.SetDeltaTime(Draw.Chance(0.05) ? 0 : Draw.LogUniform(1e-3, 5));
    Law.Data.SetSampleCount(Draw.Int(2, 500));
    Law.Solve();
    const TSamples S(Law);
    SCOPED_TRACE(::testing::Message() << "draw " << n);
    CheckCommon(Law, S, true);
    const TSegmentData& D = Law.Data;
    // The end velocity must equal the requested Par4, even at zero duration.
    EXPECT_EQ(D.GetEndVelocity(), D.GetPar4());
    if (D.GetDeltaTime() > 0) {
      const double VScale = std::abs(D.GetStartVelocity()) + std::abs(D.GetEndVelocity());
      EXPECT_NEAR(S.v.front(), D.GetStartVelocity(), Rel * VScale);
      EXPECT_NEAR(S.v.back(), D.GetEndVelocity(), Rel * VScale);
      CheckPositionContinuity(S, 0, std::abs(D.GetStartStroke()) + std::abs(D.GetDeltaStroke()));
    }
    if (HasFatalFailure())
      return;
  }
}

TEST(CurvePropertyTest, CustomFollowsItsScaledPoints) {
  TDraw Draw(0x5eed0005);
  for (int n = 0; n < DrawsPerLaw; ++n) {
    TSolvedLaw Law("Custom");
    // N runs from 1 to 300, so the point rows run from 2 to 301 entries.
    const int N = Draw.Int(1, 300);
    Law.Data.SetSampleCount(N);
    Law.Data.SetStartStroke(Draw.Uniform(-1, 1));
    Law.Data.SetDeltaTime(Draw.Chance(0.05) ? 0 : Draw.LogUniform(1e-3, 5));
    Law.Data.SetPar4(Draw.Uniform(-2, 2));
    // Sometimes fewer points than samples.
    const int Points = Draw.Chance(0.1) ? Draw.Int(0, N) : N + 1;
    double P = Draw.Uniform(-1, 1);
    for (int i = 0; i < Points; ++i) {
      Law.Data.GetDataPoints().push_back(P);
      P += Draw.Uniform(-0.01, 0.01);
    }
    // The force row holds 0 to N+5 entries, shorter or longer than the samples. Samples past its
    // end must read 0.
    Law.Data.ForceDataPoints.assign(static_cast<std::size_t>(Draw.Int(0, N + 5)), 1.5);
    Law.Solve();
    const TSamples S(Law);
    SCOPED_TRACE(::testing::Message() << "draw " << n);
    CheckCommon(Law, S, true);
    for (std::size_t i = 0; i < S.f.size(); ++i) {
      EXPECT_EQ(S.f[i], i < Law.Data.ForceDataPoints.size() ? 1.5 : 0.0);
    }
    if (HasFatalFailure())
      return;
  }
}

} // namespace
} // namespace strovia
