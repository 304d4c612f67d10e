/*
 * Resolves four function references once per update. At each sample it divides the source's
 * distance from the offset by the matching scale's distance from that same offset.
 */
#include "motion/scaledvaluefunction.h"

#include "motion/segment.h"

#include <cmath>

namespace strovia {

TScaledValueFunction::TScaledValueFunction(int ASourceId, int APosScaleId, int ANegScaleId,
                                           int AOffsetId)
    : FSourceFunction(ASourceId), FPosScaleFunction(APosScaleId),
      FNegScaleFunction(ANegScaleId), FOffsetFunction(AOffsetId) {}

// The references are resolved only in pass 1, so every later pass and GetValue use the functions
// found then.
void TScaledValueFunction::Update(int APass) {
  if (APass != 1)
    return;
  const TSegment& Owner = GetOwner();
  FSourceFunction.Resolve(Owner);
  FPosScaleFunction.Resolve(Owner);
  FNegScaleFunction.Resolve(Owner);
  FOffsetFunction.Resolve(Owner);
}

double TScaledValueFunction::GetValue(std::int32_t AIndex) const {
  const double Offset = FOffsetFunction.ValueOr(AIndex, 0.0);
  const double Above = FSourceFunction.Value(AIndex) - Offset;
  // Example: offset 1, source -3, positive scale 5 and negative scale -1 give Above -4 and Scale
  // -(-1 - 1) = 2, so the result is -2.
  const double Scale = FNegScaleFunction.IsNone() || Above >= 0
                           ? FPosScaleFunction.Value(AIndex) - Offset
                           : -(FNegScaleFunction.Value(AIndex) - Offset);
  if (std::abs(Scale) < 1e-6)
    return 0;
  return Above / Scale;
}

} // namespace strovia
