#include "motion/gravityforcefunction.h"

#include "motion/segment.h"

#include <cmath>
#include <utility>

namespace strovia {

TGravityForceFunction::TGravityForceFunction(TGetValueMethod AGetMassAngle, int ATotalMassIndex)
    : FTotalMass(ATotalMassIndex), FGetMassAngle(std::move(AGetMassAngle)) {}

void TGravityForceFunction::Update(int APass) {
  if (APass == 1)
    FTotalMass.Resolve(GetOwner());
}

double TGravityForceFunction::GetValue(std::int32_t AIndex) const {
  return -std::sin(FGetMassAngle()) * GravitationalAcceleration * FTotalMass.Value(AIndex);
}

} // namespace strovia
