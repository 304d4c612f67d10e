#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/kinematicfunction.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// Dry and viscous friction against the motion: -viscous * v, plus the dry
// friction opposing the direction of motion. A segment that starts from rest
// takes that direction from its second sample, so the breakaway friction
// already acts at the start. Resolving raises the runtime's type-mismatch
// error unless the velocity index names the segment's velocity function.
class TFrictionForceFunction final : public TSegmentFunction {
public:
  TFrictionForceFunction(TGetValueMethod AGetDryFriction, TGetValueMethod AGetViscousFriction,
                         int AVelocityIndex);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // 0 when both coefficients are.
  std::optional<double> GetUniformValue() const override;

private:
  TFunctionReference<TVelocityFunction> FVelocity;
  TGetValueMethod FGetDryFriction;
  TGetValueMethod FGetViscousFriction;
};

} // namespace strovia
