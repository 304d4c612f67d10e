/*
 * Computes the inertia force from references resolved in pass 1.
 */
#include "motion/massforcefunction.h"

#include "motion/segment.h"

namespace strovia {

TMassForceFunction::TMassForceFunction(int AAccelerationIndex, int ATotalMassIndex)
    : FAcceleration(AAccelerationIndex), FTotalMass(ATotalMassIndex) {}

void TMassForceFunction::Update(int APass) {
  if (APass != 1)
    return;
  FAcceleration.Resolve(GetOwner());
  FTotalMass.Resolve(GetOwner());
}

double TMassForceFunction::GetValue(std::int32_t AIndex) const {
  // For example, mass 20 and acceleration 3 give -60.
  return -FTotalMass.Value(AIndex) * FAcceleration.Value(AIndex);
}

} // namespace strovia
