#pragma once

#include "motion/curve.h"

namespace strovia {

// Tabulated positions: the segment data's row of N + 1 positions, scaled by
// Par4 and shifted so that the segment starts at its start position.
// Velocity and acceleration are finite differences on the even time grid; the
// law may add a tabulated extra force per sample. Update writes the stroke
// back. Missing positions repeat the last one given (a segment without
// positions rests); a segment without duration has zero velocity and
// acceleration.
class TCustomCurve final : public TCurve {
public:
  void Update(TSegmentData& ASegmentData) override;
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;
  double GetForce(std::int32_t AIndex) const override;
  bool AddsForce() const override { return true; }

private:
  // Unscaled position of sample j, clamped to the row.
  double Point(std::int32_t j) const;
};

} // namespace strovia
