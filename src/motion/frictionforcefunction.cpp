/*
 * Friction force: pass 1 resolves the velocity reference, and each read combines viscous friction
 * with dry friction whose sign comes from the direction of motion; zero coefficients report a
 * uniform 0 so that cached sums skip it.
 */
#include "motion/frictionforcefunction.h"

#include "motion/segment.h"

#include <cmath>
#include <utility>

namespace strovia {

TFrictionForceFunction::TFrictionForceFunction(TGetValueMethod AGetDryFriction,
                                               TGetValueMethod AGetViscousFriction,
                                               int AVelocityIndex)
    : FVelocity(AVelocityIndex), FGetDryFriction(std::move(AGetDryFriction)),
      FGetViscousFriction(std::move(AGetViscousFriction)) {}

void TFrictionForceFunction::Update(int APass) {
  if (APass == 1)
    FVelocity.Resolve(GetOwner());
}

std::optional<double> TFrictionForceFunction::GetUniformValue() const {
  // Both coefficients are read at each call, so a changed design setting takes effect at the next
  // update.
  if (FGetDryFriction() == 0 && FGetViscousFriction() == 0)
    return 0.0;
  return std::nullopt;
}

double TFrictionForceFunction::GetValue(std::int32_t AIndex) const {
  constexpr double Standstill = 1e-6;
  const double Velocity = FVelocity.Value(AIndex);
  double Direction = Velocity;
  // A segment without intervals has no second sample to look at.
  if (AIndex == 0 && std::abs(Velocity) < Standstill && GetSampleCount() >= 1)
    Direction = FVelocity.Value(1);
  double Dry = 0;
  // A direction below 1e-6 in magnitude counts as rest and gets no dry friction.
  if (std::abs(Direction) > Standstill)
    Dry = Direction > 0 ? -FGetDryFriction() : FGetDryFriction();
  return -FGetViscousFriction() * Velocity + Dry;
}

} // namespace strovia
