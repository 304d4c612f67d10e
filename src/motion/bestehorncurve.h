#pragma once

#include "motion/curve.h"

namespace strovia {

// Cycloidal stroke from rest to rest in the given duration: acceleration and
// jerk-free ends. Writes its peak acceleration, deceleration and velocity back
// into Par1..Par3. A segment without a positive duration rests at its start
// position (all peaks 0).
class TBestehornCurve final : public TCurve {
public:
  void Update(TSegmentData& ASegmentData) override;
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

private:
  // Fraction i / N of a sample.
  double Tau(std::int32_t AIndex) const;
};

} // namespace strovia
