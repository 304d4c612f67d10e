#include "motion/gravityforcefunction.h"

#include "motion/segment.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace strovia {

TGravityForceFunction::TGravityForceFunction(TGetValueMethod AGetMassAngle, int ATotalMassIndex)
    : FTotalMass(ATotalMassIndex), FGetMassAngle(std::move(AGetMassAngle)) {}

void TGravityForceFunction::Update(int APass) {
  if (APass == 1)
    FTotalMass.Resolve(GetOwner());
}

double TGravityForceFunction::GetValue(std::int32_t AIndex) const {
  const double Angle = FGetMassAngle();
  // Bitwise, so that -0 keeps its own sine.
  if (std::bit_cast<std::uint64_t>(Angle) != std::bit_cast<std::uint64_t>(FSineAngle)) {
    FSine = std::sin(Angle);
    FSineAngle = Angle;
  }
  return -FSine * GravitationalAcceleration * FTotalMass.Value(AIndex);
}

} // namespace strovia
