/*
 * Evaluates a tabulated position law: positions come from the data row through a clamped lookup,
 * and velocity and acceleration are finite differences of GetStroke over GetTime on the even grid.
 */
#include "motion/customcurve.h"

#include "data/segmentdata.h"

#include <algorithm>

namespace strovia {

void TCustomCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const std::int32_t N = ASegmentData.GetSampleCount();
  // The stroke is the scaled span of the row; for example, points 2 at sample 0 and 5 at sample N
  // with Par4 0.1 give 0.3. The base Update must run first, because Point reads the attached data.
  ASegmentData.SetDeltaStroke((Point(N) - Point(0)) * ASegmentData.GetPar4());
}

double TCustomCurve::Point(std::int32_t j) const {
  const auto& Points = Data().GetDataPoints();
  if (Points.empty())
    return 0;
  const auto Last = static_cast<std::int32_t>(Points.size()) - 1;
  return Points[static_cast<std::size_t>(std::clamp(j, 0, Last))];
}

double TCustomCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  // Indices outside 0..N read the end positions, and subtracting Point(0) * Par4 makes sample 0
  // exactly the start stroke.
  const std::int32_t j = std::clamp(AIndex, 0, std::max(D.GetSampleCount(), 0));
  return D.GetStartStroke() + Point(j) * D.GetPar4() - Point(0) * D.GetPar4();
}

double TCustomCurve::GetVelocity(std::int32_t AIndex) const {
  const std::int32_t N = Data().GetSampleCount();
  if (N < 1)
    return 0;
  // The velocity of sample j is the forward difference to j + 1, so the last sample N reuses the
  // interval N-1..N.
  const std::int32_t j = std::clamp(AIndex, 0, N - 1);
  const double Dt = GetTime(j + 1, false) - GetTime(j, false);
  if (!(Dt > 0))
    return 0;
  return (GetStroke(j + 1) - GetStroke(j)) / Dt;
}

double TCustomCurve::GetAcceleration(std::int32_t AIndex) const {
  const std::int32_t N = Data().GetSampleCount();
  // Two velocities are needed for a difference.
  if (N < 2)
    return 0;
  // The acceleration is the difference between the velocities j and j - 1, and the end samples
  // reuse the nearest interior pair.
  std::int32_t j = AIndex;
  if (AIndex <= 0) {
    j = 1;
  } else if (AIndex >= N - 1) {
    j = N - 2;
  }
  // j = N - 2 can be 0 for N = 2; the difference then uses samples 1 and 0.
  j = std::max(j, 1);
  const double Dt = GetTime(j, false) - GetTime(j - 1, false);
  if (!(Dt > 0))
    return 0;
  return (GetVelocity(j) - GetVelocity(j - 1)) / Dt;
}

double TCustomCurve::GetForce(std::int32_t AIndex) const {
  // Only samples inside the force row add force; any other index, negative ones included, gives 0.
  const auto& Forces = Data().ForceDataPoints;
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= Forces.size())
    return 0;
  return Forces[static_cast<std::size_t>(AIndex)];
}

} // namespace strovia
