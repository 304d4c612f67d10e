/*
 * Base curve defaults: Update only remembers the data, jerk and extra force read as 0, and
 * evaluation before Update raises a logic error.
 */
#include "motion/curve.h"

#include "data/segmentdata.h"

#include <stdexcept>

namespace strovia {

void TCurve::Update(TSegmentData& ASegmentData) {
  FSegmentData = &ASegmentData;
}

double TCurve::GetJerk(std::int32_t /*AIndex*/) const {
  return 0;
}

double TCurve::GetForce(std::int32_t /*AIndex*/) const {
  return 0;
}

void TCurve::RaiseNotUpdated() {
  throw std::logic_error("curve law evaluated before its Update");
}

} // namespace strovia
