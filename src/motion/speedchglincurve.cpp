/*
 * Implements a constant-acceleration velocity change. Update derives the acceleration from the
 * start velocity and the end velocity taken from Par4, and caches it in FAccl. The sample getters
 * then use FAccl, so Update must run before them.
 */
#include "motion/speedchglincurve.h"

#include "data/segmentdata.h"

#include <algorithm>
#include <cmath>

namespace strovia {

void TSpeedChgLinCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const double V0 = ASegmentData.GetStartVelocity();
  const double DT = ASegmentData.GetDeltaTime();
  ASegmentData.SetEndVelocity(ASegmentData.GetPar4());
  const double V1 = ASegmentData.GetEndVelocity();
  // Example: V0 0, V1 2 and DT 0.5 give FAccl 4 and a stroke of 0.5.
  FAccl = DT > 0 ? (V1 - V0) / DT : 0;
  if (FAccl >= 0) {
    ASegmentData.SetPar1(FAccl);
    ASegmentData.SetPar2(0);
  } else {
    ASegmentData.SetPar1(0);
    ASegmentData.SetPar2(-FAccl);
  }
  ASegmentData.SetPar3(std::max(std::abs(V1), std::abs(V0)));
  ASegmentData.SetDeltaStroke(DT > 0 ? (V1 + V0) * DT / 2 : 0);
}

double TSpeedChgLinCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (HasNoDuration())
    return D.GetStartStroke();
  const double T = GetTime(AIndex, false);
  const double V0 = D.GetStartVelocity();
  // A trapezoid of the start and current velocity, treating T as the time since the segment start.
  return D.GetStartStroke() + T * (V0 + (V0 + FAccl * T)) / 2;
}

double TSpeedChgLinCurve::GetVelocity(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  return Data().GetStartVelocity() + FAccl * GetTime(AIndex, false);
}

double TSpeedChgLinCurve::GetAcceleration(std::int32_t /*AIndex*/) const {
  if (HasNoDuration())
    return 0;
  return FAccl;
}

} // namespace strovia
