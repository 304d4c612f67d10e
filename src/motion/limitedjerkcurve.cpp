#include "motion/limitedjerkcurve.h"

#include "data/segmentdata.h"
#include "script/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace strovia {
namespace {

// Merges two phase boundaries that lie within a microsecond of each other.
void MergeClose(double& AFirst, double& ASecond) {
  if (std::abs(ASecond - AFirst) <= 1e-6)
    AFirst = ASecond = (AFirst + ASecond) / 2;
}

std::int32_t RoundHalfEven(double AValue) {
  return static_cast<std::int32_t>(std::nearbyint(AValue));
}

// Linear time between two phase bounds for sample AIndex in [AFrom, ATo].
double Interpolate(std::int32_t AIndex, std::int32_t AFrom, std::int32_t ATo, double ATimeFrom,
                   double ATimeTo) {
  if (AIndex == AFrom)
    return ATimeFrom;
  // Exact at the phase end, so that the samples meet the phase boundaries.
  if (AIndex == ATo)
    return ATimeTo;
  return ATimeFrom + (ATimeTo - ATimeFrom) * (AIndex - AFrom) / (ATo - AFrom);
}

} // namespace

void TLimitedJerkCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const double DS = ASegmentData.GetDeltaStroke();
  const double e = std::abs(DS);
  // The limits are magnitudes; a sign typed by mistake must not turn the
  // roots below into NaN.
  a_Acc = std::abs(ASegmentData.GetPar1());
  a_Dec = std::abs(ASegmentData.GetPar2());
  v_Max = std::abs(ASegmentData.GetPar3());
  r = std::abs(ASegmentData.GetPar4());
  NegativeStroke = !(DS >= 0);
  if (a_Acc == 0 || a_Dec == 0 || v_Max == 0 || r == 0 || e == 0) {
    ASegmentData.SetDeltaTime(0);
    return;
  }

  const double o = a_Dec > a_Acc ? a_Acc : a_Dec; // smaller limit
  const double b = std::max(a_Acc, a_Dec);        // larger limit

  // Peak velocity over the whole stroke when no acceleration limit is
  // reached (w1), only the smaller one (w2), or both (w3).
  const double w1 = std::pow(e * r * r / 2, 2.0 / 3.0) / r;
  const double w2Root = std::sqrt(o * o + 4 * std::sqrt(2.0) * r * std::sqrt(e * o)) - o;
  const double w2 = w2Root * w2Root / (4 * r);
  const double u = o * o * b + o * b * b;
  const double w3 = (std::sqrt((u + 8 * e * r * r) * o * b * (o + b)) - u) / (2 * r * (o + b));
  double w = w3;
  if (w1 < o * o / r) {
    w = w1;
  } else if (w2 < b * b / r) {
    w = w2;
  }
  v_P = v_Max <= w ? v_Max : w;

  // Distance to reach v_P from rest (and back) under one acceleration limit.
  const auto RampDistance = [&](double ALimit) {
    if (v_P >= ALimit * ALimit / r)
      return (ALimit * ALimit * v_P + v_P * v_P * r) * 0.5 / (r * ALimit);
    return std::pow(r * v_P, 1.5) / (r * r);
  };
  const double F = RampDistance(a_Acc);
  const double I = RampDistance(a_Dec);
  const double J = w >= v_Max ? e - F - I : 0;

  const double K = std::sqrt(r * v_P);
  aa = std::min(a_Acc, K);
  ad = std::min(a_Dec, K);
  t1 = aa / r;
  t2 = v_P / aa;
  t3 = aa / r + v_P / aa;
  t4 = t3 + J / v_P;
  t5 = t4 + ad / r;
  t6 = t4 + v_P / ad;
  t7 = t6 + ad / r;

  ASegmentData.SetDeltaTime(t7);
  ASegmentData.SetStandardSampleCount();

  MergeClose(t1, t2);
  MergeClose(t3, t4);
  MergeClose(t5, t6);

  s1 = r * t1 * t1 * t1 / 6;
  s2 = r * t1 * t1 / 2 * (t2 - t1) + s1 + a_Acc / 2 * (t2 - t1) * (t2 - t1);
  s3 = F;
  s4 = F + J;
  s5 = (t5 - t4) * v_P + s4 - r * (t5 - t4) * (t5 - t4) * (t5 - t4) / 6;
  s6 = e - r * (t7 - t6) * (t7 - t6) * (t7 - t6) / 6;
  s7 = e;

  UpdateIndices();
}

void TLimitedJerkCurve::UpdateIndices() {
  const std::int32_t N = Data().GetSampleCount();
  const std::int32_t a = N - 28;
  if (a < 0)
    RaiseError("too little number of sample points!");

  const std::array<double, 8> t{0, t1, t2, t3, t4, t5, t6, t7};
  std::array<std::int32_t, 8> c{}; // c[1..7]
  for (int k = 1; k <= 7; ++k)
    c[k] = RoundHalfEven(a * (t[k] - t[k - 1]) / t7);
  // At least three samples in every phase that has a duration.
  for (const int k : {1, 3, 5, 7})
    c[k] += 3;
  if (t1 != t2)
    c[2] += 3;
  if (t3 != t4)
    c[4] += 3;
  if (t5 != t6)
    c[6] += 3;

  const auto Sum = [&c] {
    std::int32_t Total = 0;
    for (int k = 1; k <= 7; ++k)
      Total += c[k];
    return Total;
  };
  const std::int32_t Spare = N - Sum();
  if (Spare < 0)
    RaiseError("error in distribution of sample points");
  const std::int32_t q = Spare / 4;
  for (const int k : {1, 3, 5, 7})
    c[k] += q;
  const std::int32_t Rest = N - Sum();
  if (c[4] > 0) {
    c[4] += Rest;
  } else {
    c[3] += Rest;
  }

  i1 = c[1];
  i2 = i1 + c[2];
  i3 = i2 + c[3];
  i4 = i3 + c[4];
  i5 = i4 + c[5];
  i6 = i5 + c[6];
  i7 = i6 + c[7];
  if (i7 != N)
    RaiseError("error in sample points calculation");
}

double TLimitedJerkCurve::GetTime(std::int32_t AIndex, bool AAbsTime) const {
  double Time = 0;
  if (!HasNoDuration()) {
    const std::int32_t i = AIndex;
    if (i <= i1) {
      Time = Interpolate(i, 0, i1, 0, t1);
    } else if (i < i2) {
      Time = Interpolate(i, i1, i2, t1, t2);
    } else if (i <= i3) {
      Time = Interpolate(i, i2, i3, t2, t3);
    } else if (i < i4) {
      Time = Interpolate(i, i3, i4, t3, t4);
    } else if (i <= i5) {
      Time = Interpolate(i, i4, i5, t4, t5);
    } else if (i < i6) {
      Time = Interpolate(i, i5, i6, t5, t6);
    } else {
      Time = Interpolate(i, i6, i7, t6, t7);
    }
  }
  return AAbsTime ? Time + Data().GetStartTime() : Time;
}

TLimitedJerkCurve::TMotion TLimitedJerkCurve::Evaluate(double t) const {
  // In the jerk phases the acceleration is capped at the value the profile
  // reaches (aa, ad): a boundary far from the segment start loses digits of
  // its short jerk phase, and merging close boundaries lengthens a jerk phase
  // by up to half a microsecond; neither may push it past the user's limit.
  if (t <= t1)
    return {r * t * t * t / 6, r * t * t / 2, std::min(r * t, aa)};
  if (t < t2) {
    const double d = t - t1;
    return {r * t1 * t1 / 2 * d + s1 + a_Acc / 2 * d * d, r * t1 * t1 / 2 + d * a_Acc, a_Acc};
  }
  if (t <= t3) {
    const double d = t3 - t;
    return {r * d * d * d / 6 + s3 - v_P * d, v_P - r * d * d / 2, std::min(r * d, aa)};
  }
  if (t < t4)
    return {v_P * (t - t3) + s3, v_P, 0};
  if (t <= t5) {
    const double d = t - t4;
    return {v_P * d + s4 - r * d * d * d / 6, v_P - r * d * d / 2, -std::min(r * d, ad)};
  }
  if (t < t6) {
    const double d = t - t5;
    const double v5 = v_P - r * (t7 - t6) * (t7 - t6) / 2;
    return {v5 * d + s5 - a_Dec / 2 * d * d, v5 - d * a_Dec, -a_Dec};
  }
  const double d = t7 - t;
  return {s7 - r * d * d * d / 6, r * d * d / 2, -std::min(r * d, ad)};
}

TLimitedJerkCurve::TMotion TLimitedJerkCurve::EvaluateSample(std::int32_t AIndex) const {
  TMotion M = Evaluate(GetTime(AIndex, false));
  if (NegativeStroke)
    M = {-M.Distance, -M.Velocity, -M.Acceleration};
  return M;
}

double TLimitedJerkCurve::GetStroke(std::int32_t AIndex) const {
  if (HasNoDuration())
    return Data().GetStartStroke();
  return Data().GetStartStroke() + EvaluateSample(AIndex).Distance;
}

double TLimitedJerkCurve::GetVelocity(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  return EvaluateSample(AIndex).Velocity;
}

double TLimitedJerkCurve::GetAcceleration(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  return EvaluateSample(AIndex).Acceleration;
}

double TLimitedJerkCurve::GetPhaseEndTime(int k) const {
  const std::array<double, 7> Ends{t1, t2, t3, t4, t5, t6, t7};
  return Ends.at(static_cast<std::size_t>(k - 1));
}

std::int32_t TLimitedJerkCurve::GetPhaseEndIndex(int k) const {
  const std::array<std::int32_t, 7> Ends{i1, i2, i3, i4, i5, i6, i7};
  return Ends.at(static_cast<std::size_t>(k - 1));
}

double TLimitedJerkCurve::GetPhaseEndStroke(int k) const {
  const std::array<double, 7> Ends{s1, s2, s3, s4, s5, s6, s7};
  return Ends.at(static_cast<std::size_t>(k - 1));
}

void TLimitedJerkCurve::AddSolution(TStateFingerprint& AFingerprint) const {
  TCurve::AddSolution(AFingerprint);
  for (const double Value : {r,  a_Acc, a_Dec, v_Max, t1, t2, t3, t4,  t5, t6, t7,
                             s1, s2,    s3,    s4,    s5, s6, s7, v_P, aa, ad})
    AFingerprint.Add(Value);
  for (const std::int32_t Index : {i1, i2, i3, i4, i5, i6, i7})
    AFingerprint.Add(Index);
  AFingerprint.Add(NegativeStroke);
}

} // namespace strovia
