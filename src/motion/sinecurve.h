#pragma once

#include "motion/curve.h"

namespace strovia {

// Half-cosine stroke from rest to rest in the given duration. Writes its peak
// acceleration, deceleration and velocity back into Par1..Par3. A segment
// without a positive duration rests at its start position (all peaks 0).
class TSineCurve final : public TCurve {
public:
  void Update(TSegmentData& ASegmentData) override;
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

private:
  // Phase pi * i / N of a sample.
  double Phase(std::int32_t AIndex) const;
};

} // namespace strovia
