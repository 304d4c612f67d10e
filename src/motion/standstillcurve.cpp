/*
 * Every getter ignores the sample index, so all samples share the start stroke and zero velocity,
 * acceleration and jerk.
 */
#include "motion/standstillcurve.h"

#include "data/segmentdata.h"

namespace strovia {

double TStandstillCurve::GetStroke(std::int32_t /*AIndex*/) const {
  return Data().GetStartStroke();
}

double TStandstillCurve::GetVelocity(std::int32_t /*AIndex*/) const {
  return 0;
}

double TStandstillCurve::GetAcceleration(std::int32_t /*AIndex*/) const {
  return 0;
}

double TStandstillCurve::GetJerk(std::int32_t /*AIndex*/) const {
  return 0;
}

} // namespace strovia
