/*
 * Computes the standstill acceleration at each sample from three referenced functions and an
 * injected limit-force method. The references are resolved against the owner in the first update
 * pass only, so GetValue works only after that pass.
 */
#include "motion/standstillaccelerationfunction.h"

#include "motion/limitforcefunction.h"
#include "motion/segment.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace strovia {

TStandstillAccelerationFunction::TStandstillAccelerationFunction(int idStroke, int idMass,
                                                                 int idLinkVoltage,
                                                                 TLimitForceMethod GetForce)
    : FStrokeFunction(idStroke), FMassFunction(idMass), FLinkVoltageFunction(idLinkVoltage),
      GetLimitForce(std::move(GetForce)) {}

void TStandstillAccelerationFunction::Update(int APass) {
  if (APass != 1)
    return;
  const TSegment& Owner = GetOwner();
  FStrokeFunction.Resolve(Owner);
  FMassFunction.Resolve(Owner);
  FLinkVoltageFunction.Resolve(Owner);
}

double TStandstillAccelerationFunction::GetValue(std::int32_t AIndex) const {
  return ValueFrom(AIndex, FStrokeFunction.Value(AIndex));
}

double TStandstillAccelerationFunction::ValueFrom(std::int32_t AIndex, double AStroke) const {
  constexpr double MinMass = 1e-6;
  // abs drops the force's sign, so the result is a magnitude. A mass of 0 is divided as 1e-6, so a
  // force of 2 gives 2e6.
  const double Force = GetLimitForce(AStroke, 0.0, 0.0, FLinkVoltageFunction.Value(AIndex));
  return std::abs(Force) / std::max(FMassFunction.Value(AIndex), MinMass);
}

bool TStandstillAccelerationFunction::SharesStrokeWith(const TLimitForceFunction& ALimit) const {
  return FStrokeFunction.SameAs(ALimit.GetStrokeReference());
}

} // namespace strovia
