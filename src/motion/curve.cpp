#include "motion/curve.h"

#include "data/segmentdata.h"

#include <stdexcept>

namespace strovia {

void TCurve::Update(TSegmentData& ASegmentData) {
  FSegmentData = &ASegmentData;
}

double TCurve::GetTime(std::int32_t AIndex, bool AAbsTime) const {
  const double Time = EvenGridTime(AIndex);
  return AAbsTime ? Time + Data().GetStartTime() : Time;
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

double TCurve::EvenGridTime(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  // A segment without intervals has only its start sample.
  if (D.GetSampleCount() <= 0)
    return 0;
  return D.GetDeltaTime() / D.GetSampleCount() * AIndex;
}


} // namespace strovia
