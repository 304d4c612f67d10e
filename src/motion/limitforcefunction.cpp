/*
 * Computes a force limit at each sample by reading stroke, velocity, force offset and link voltage
 * from four resolved functions of the owning segment and passing them to the bound limit method.
 * IsExceeded takes inputs already read with ReadInputs, so one read serves both the value and the
 * check.
 */
#include "motion/limitforcefunction.h"

#include "motion/segment.h"

#include <utility>

namespace strovia {

TLimitForceFunction::TLimitForceFunction(int idStroke, int idVelocity, int idOffsetForce,
                                         int idLinkVoltage, TLimitForceMethod GetForce,
                                         TLimitForceTraits ATraits)
    : FStrokeFunction(idStroke), FVelocityFunction(idVelocity),
      FOffsetForceFunction(idOffsetForce), FLinkVoltageFunction(idLinkVoltage),
      GetLimitForce(std::move(GetForce)), FTraits(ATraits) {}

void TLimitForceFunction::Update(int APass) {
  // References are resolved only in pass 1; later passes reuse them.
  if (APass != 1)
    return;
  const TSegment& Owner = GetOwner();
  FStrokeFunction.Resolve(Owner);
  FVelocityFunction.Resolve(Owner);
  FOffsetForceFunction.Resolve(Owner);
  FLinkVoltageFunction.Resolve(Owner);
}

double TLimitForceFunction::GetValue(std::int32_t AIndex) const {
  return ValueFrom(ReadInputs(AIndex));
}

bool TLimitForceFunction::SharesInputsWith(const TLimitForceFunction& AOther) const {
  // Matching traits are required because a limit that passes 0 for the offset gets different
  // inputs from one that passes the real offset, even with the same references.
  return FTraits.ReadsForceOffset == AOther.FTraits.ReadsForceOffset &&
         FStrokeFunction.SameAs(AOther.FStrokeFunction) &&
         FVelocityFunction.SameAs(AOther.FVelocityFunction) &&
         FOffsetForceFunction.SameAs(AOther.FOffsetForceFunction) &&
         FLinkVoltageFunction.SameAs(AOther.FLinkVoltageFunction);
}

TLimitForceFunction::TInputs TLimitForceFunction::ReadInputs(std::int32_t AIndex) const {
  // An offset the method ignores is not computed.
  return {FStrokeFunction.Value(AIndex), FVelocityFunction.Value(AIndex),
          FTraits.ReadsForceOffset ? FOffsetForceFunction.Value(AIndex) : 0.0,
          FLinkVoltageFunction.Value(AIndex)};
}

bool TLimitForceFunction::IsExceeded(double AValue, const TInputs& AInputs, bool AUpper,
                                     double ATolerance) const {
  // An upper limit that is never negative (or NaN) cannot be exceeded by a
  // value <= 0, nor a lower one that is never positive by a value >= 0.
  if (AUpper) {
    // For example, with sgNeverNegative and AValue = -5, the limit is 0 or more, or NaN (which no
    // comparison exceeds), so the method is not called.
    if (FTraits.Sign == TLimitForceTraits::sgNeverNegative && AValue <= 0)
      return false;
    return AValue > ValueFrom(AInputs) + ATolerance;
  }
  if (FTraits.Sign == TLimitForceTraits::sgNeverPositive && AValue >= 0)
    return false;
  // For example, with limit -100 and tolerance 1, -102 is exceeded and -100.5 is not.
  return AValue < ValueFrom(AInputs) - ATolerance;
}

} // namespace strovia
