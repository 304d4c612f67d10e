#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// The weight of the moving mass along the axis: -sin(angle) * g * mass, with
// the mounting angle against the horizontal in rad and g = 9.81 m/s^2.
class TGravityForceFunction final : public TSegmentFunction {
public:
  static constexpr double GravitationalAcceleration = 9.81;

  TGravityForceFunction(TGetValueMethod AGetMassAngle, int ATotalMassIndex);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // On a level axis with a uniform finite mass: 0.
  std::optional<double> GetUniformValue() const override;

private:
  TFunctionReference<> FTotalMass;
  TGetValueMethod FGetMassAngle;
  double Sine() const;
  // The angle is read at every sample but rarely changes: its sine is kept
  // for the last angle read.
  mutable double FSineAngle = 0;
  mutable double FSine = 0;
};

} // namespace strovia
