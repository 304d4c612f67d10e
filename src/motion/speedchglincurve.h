#pragma once

#include "motion/curve.h"

namespace strovia {

// Constant acceleration from the incoming velocity to the end velocity Par4
// in the given duration; the only law that starts in motion. Update writes
// the end velocity, the acceleration (Par1) or deceleration (Par2), the
// larger speed (Par3) and the stroke covered back. A segment without a
// positive duration changes the velocity without time: it covers no stroke
// and its samples rest at the start position.
class TSpeedChgLinCurve final : public TCurve {
public:
  void AddSolution(TStateFingerprint& AFingerprint) const override {
    TCurve::AddSolution(AFingerprint);
    AFingerprint.Add(FAccl);
  }
  void Update(TSegmentData& ASegmentData) override;
  bool SupportsStartVelocity() const override { return true; }
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

  double GetAccl() const { return FAccl; }

private:
  double FAccl = 0;
};

} // namespace strovia
