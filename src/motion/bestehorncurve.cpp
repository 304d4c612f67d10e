/*
 * Cycloidal motion over τ = i / N: stroke S0 + DS·(τ − sin 2πτ / 2π), with velocity and
 * acceleration as its time derivatives over the duration DT. Update writes the peak magnitudes
 * into Par1..Par3.
 */
#include "motion/bestehorncurve.h"

#include "data/segmentdata.h"

#include <cmath>
#include <numbers>

namespace strovia {

using std::numbers::pi;

void TBestehornCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const double DS = ASegmentData.GetDeltaStroke();
  const double DT = ASegmentData.GetDeltaTime();
  if (!(DT > 0)) {
    ASegmentData.SetPar1(0);
    ASegmentData.SetPar2(0);
    ASegmentData.SetPar3(0);
    return;
  }
  // The acceleration peaks at τ = 1/4 with 2π·DS/DT², and the velocity peaks at τ = 1/2 with
  // 2·DS/DT. For DS 10 and DT 0.1 this gives about 6283 and 200. The deceleration has the same
  // size as the acceleration.
  const double Acc = std::abs(2 * pi * DS / (DT * DT));
  ASegmentData.SetPar1(Acc);
  ASegmentData.SetPar2(Acc);
  ASegmentData.SetPar3(std::abs(2 * DS / DT));
}

double TBestehornCurve::Tau(std::int32_t AIndex) const {
  const std::int32_t N = Data().GetSampleCount();
  // With no samples, τ is 0, so the stroke stays at its start and the velocity and acceleration
  // are 0.
  return N > 0 ? static_cast<double>(AIndex) / N : 0;
}

double TBestehornCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (!(D.GetDeltaTime() > 0))
    return D.GetStartStroke();
  const double T = Tau(AIndex);
  return D.GetStartStroke() + D.GetDeltaStroke() * (T - std::sin(2 * pi * T) / (2 * pi));
}

double TBestehornCurve::GetVelocity(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (!(D.GetDeltaTime() > 0))
    return 0;
  // The factor 1 − cos 2πτ is 0 at τ = 0 and τ = 1, which gives the rest-to-rest ends.
  return D.GetDeltaStroke() * (1 - std::cos(2 * pi * Tau(AIndex))) / D.GetDeltaTime();
}

double TBestehornCurve::GetAcceleration(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  const double DT = D.GetDeltaTime();
  if (!(DT > 0))
    return 0;
  return D.GetDeltaStroke() * 2 * pi * std::sin(2 * pi * Tau(AIndex)) / (DT * DT);
}

} // namespace strovia
