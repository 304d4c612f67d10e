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

bool TLimitForceFunction::SharesInputsWith(const TLimitForceFunction& AOther) const {
  return FStrokeFunction.SameAs(AOther.FStrokeFunction) &&
         FVelocityFunction.SameAs(AOther.FVelocityFunction) &&
         FOffsetForceFunction.SameAs(AOther.FOffsetForceFunction) &&
         FLinkVoltageFunction.SameAs(AOther.FLinkVoltageFunction);
}

TLimitForceFunction::TInputs TLimitForceFunction::ReadInputs(std::int32_t AIndex) const {
  return {FStrokeFunction.Value(AIndex), FVelocityFunction.Value(AIndex),
          FOffsetForceFunction.Value(AIndex), FLinkVoltageFunction.Value(AIndex)};
}

std::pair<double, double> TLimitForceFunction::GetValuePair(const TLimitForceFunction& AOther,
                                                            std::int32_t AIndex) const {
  const TInputs In = ReadInputs(AIndex);
  return {ValueFrom(In), AOther.ValueFrom(In)};
}

} // namespace strovia
