/*
 * Computes the weight along the axis from the design's mounting angle and the total-mass function.
 * The mass reference is resolved on update pass 1. The sine of the last angle read is cached
 * between reads.
 */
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

// The initial cache, angle 0 with sine 0, is already correct, so a first read of +0 calls no sin.
double TGravityForceFunction::Sine() const {
  const double Angle = FGetMassAngle();
  // Bitwise, so that -0 keeps its own sine.
  if (std::bit_cast<std::uint64_t>(Angle) != std::bit_cast<std::uint64_t>(FSineAngle)) {
    FSine = std::sin(Angle);
    FSineAngle = Angle;
  }
  return FSine;
}

// Zero counts as uniform only when the sine is exactly 0 and the mass is uniform and finite. With
// an infinite mass the product 0 * inf would be NaN, not 0.
std::optional<double> TGravityForceFunction::GetUniformValue() const {
  if (Sine() != 0)
    return std::nullopt;
  const std::optional<double> Mass = FTotalMass.Get().GetUniformValue();
  if (!Mass || !std::isfinite(*Mass))
    return std::nullopt;
  return 0.0;
}

double TGravityForceFunction::GetValue(std::int32_t AIndex) const {
  return -Sine() * GravitationalAcceleration * FTotalMass.Value(AIndex);
}

} // namespace strovia
