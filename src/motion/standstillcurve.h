#pragma once

#include "motion/curve.h"

namespace strovia {

// The axis rests at the segment's start position; the only law whose jerk
// (zero) is defined.
class TStandstillCurve final : public TCurve {
public:
  bool IsJerkDefined() const override { return true; }
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;
  double GetJerk(std::int32_t AIndex) const override;
};

} // namespace strovia
