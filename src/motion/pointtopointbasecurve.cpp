/*
 * Samples the position, velocity and acceleration of the three-phase profile whose breakpoints and
 * rates a subclass solves. Each method works at the segment-relative time of a sample index, and a
 * zero-duration segment short-circuits first.
 */
#include "motion/pointtopointbasecurve.h"

#include "data/segmentdata.h"

#include <cmath>

namespace strovia {

double TPointToPointBaseCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (HasNoDuration())
    return D.GetStartStroke();
  const double DT = D.GetDeltaTime();
  const double T = GetTime(AIndex, false);
  double S = 0;
  if (T <= FTime1) {
    S = FAcc * T * T / 2;
  } else if (T <= FTime2) {
    S = FAcc * FTime1 * FTime1 / 2 + FVconst * (T - FTime1);
  } else if (T < DT) {
    // On the deceleration ramp the position is measured back from the end. FDec, signed against
    // the stroke, subtracts the distance FDec * (DT - T)^2 / 2 that is still left to travel.
    S = D.GetDeltaStroke() + FDec * (DT - T) * (DT - T) / 2;
  } else {
    S = D.GetDeltaStroke();
  }
  return D.GetStartStroke() + S;
}

double TPointToPointBaseCurve::GetVelocity(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  const double T = GetTime(AIndex, false);
  if (T <= FTime1)
    return FAcc * T;
  if (T <= FTime2)
    return FVconst;
  // The deceleration ramp never rises above the velocity actually reached.
  const double R = -FDec * (Data().GetDeltaTime() - T);
  // Example: FDec -2 and 3 s before the end give R = 6. With FVconst 4 the result is 4.
  return std::abs(FVconst) < std::abs(R) ? FVconst : R;
}

double TPointToPointBaseCurve::GetAcceleration(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  const double T = GetTime(AIndex, false);
  if (T <= FTime1)
    return FAcc;
  // Exactly at FTime2 this already reports FDec, whereas GetVelocity still reports FVconst there.
  if (T < FTime2)
    return 0;
  return FDec;
}

} // namespace strovia
