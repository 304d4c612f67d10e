/*
 * Provides a segment's kinematic values per sample. It prefers the segment's precomputed kinematic
 * rows and falls back to asking the curve law. Jerk and the law's added force always come from the
 * law. Curve() throws a logic error when the segment has no law yet.
 */
#include "motion/kinematicfunction.h"

#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/segment.h"

#include <stdexcept>

namespace strovia {
namespace {

// A kinematic value from the segment's row while that is current, from the
// law itself otherwise (and for an index outside 0..N).
template <class TFromLaw>
double KinematicValue(const TSegment& ASegment, TKinematicRow ARow, std::int32_t AIndex,
                      TFromLaw AFromLaw) {
  // The upper bound is inclusive, so a row holds SampleCount + 1 values; with 100 samples, indices
  // 0..100 read the row and 101 or -1 go to the law. A null row also goes to the law.
  if (const double* Values = ASegment.KinematicRow(ARow);
      Values != nullptr && AIndex >= 0 && AIndex <= ASegment.GetSegmentData().GetSampleCount())
    return Values[AIndex];
  return AFromLaw();
}

} // namespace

const TCurve& TCurveFunction::Curve() const {
  const TCurve* Law = GetOwner().GetCurve();
  if (Law == nullptr) [[unlikely]]
    throw std::logic_error("sampled function read before the segment has a curve law");
  return *Law;
}

double TTimeFunction::GetValue(std::int32_t AIndex) const {
  return KinematicValue(GetOwner(), krTime, AIndex, [&] { return Curve().GetTime(AIndex, true); });
}

double TStrokeFunction::GetValue(std::int32_t AIndex) const {
  return KinematicValue(GetOwner(), krStroke, AIndex, [&] { return Curve().GetStroke(AIndex); });
}

double TVelocityFunction::GetValue(std::int32_t AIndex) const {
  return KinematicValue(GetOwner(), krVelocity, AIndex,
                        [&] { return Curve().GetVelocity(AIndex); });
}

double TAccelerationFunction::GetValue(std::int32_t AIndex) const {
  return KinematicValue(GetOwner(), krAcceleration, AIndex,
                        [&] { return Curve().GetAcceleration(AIndex); });
}

// Without a law this returns false instead of throwing as Curve() would.
bool TJerkFunction::IsDefined() const {
  const TCurve* Law = GetOwner().GetCurve();
  return Law != nullptr && Law->IsJerkDefined();
}

double TJerkFunction::GetValue(std::int32_t AIndex) const {
  return Curve().GetJerk(AIndex);
}

double TForceFunction::GetValue(std::int32_t AIndex) const {
  return GetOwner().GetSegmentData().GetForce() + Curve().GetForce(AIndex);
}

// Not uniform as soon as the law adds force. Otherwise the segment's force alone is returned,
// without the law's term that GetValue adds.
std::optional<double> TForceFunction::GetUniformValue() const {
  if (Curve().AddsForce())
    return std::nullopt;
  return GetOwner().GetSegmentData().GetForce();
}

} // namespace strovia
