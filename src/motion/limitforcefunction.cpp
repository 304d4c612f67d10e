#include "motion/limitforcefunction.h"

#include "motion/segment.h"

#include <utility>

namespace strovia {

TLimitForceFunction::TLimitForceFunction(int idStroke, int idVelocity, int idOffsetForce,
                                         int idLinkVoltage, TLimitForceMethod GetForce)
    : FStrokeFunction(idStroke), FVelocityFunction(idVelocity),
      FOffsetForceFunction(idOffsetForce), FLinkVoltageFunction(idLinkVoltage),
      GetLimitForce(std::move(GetForce)) {}

void TLimitForceFunction::Update(int APass) {
  if (APass != 1)
    return;
  const TSegment& Owner = GetOwner();
  FStrokeFunction.Resolve(Owner);
  FVelocityFunction.Resolve(Owner);
  FOffsetForceFunction.Resolve(Owner);
  FLinkVoltageFunction.Resolve(Owner);
}

double TLimitForceFunction::GetValue(std::int32_t AIndex) const {
  return GetLimitForce(FStrokeFunction.Value(AIndex), FVelocityFunction.Value(AIndex),
                       FOffsetForceFunction.Value(AIndex), FLinkVoltageFunction.Value(AIndex));
}

} // namespace strovia
