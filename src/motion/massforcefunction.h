#pragma once

#include "motion/functionreference.h"
#include "motion/kinematicfunction.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// The inertia force on the moving part, -mass * acceleration. Resolving
// raises the runtime's type-mismatch error unless the acceleration index
// names the segment's acceleration function.
class TMassForceFunction final : public TSegmentFunction {
public:
  TMassForceFunction(int AAccelerationIndex, int ATotalMassIndex);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;

private:
  TFunctionReference<TAccelerationFunction> FAcceleration;
  TFunctionReference<> FTotalMass;
};

} // namespace strovia
