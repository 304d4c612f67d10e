#pragma once

#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// A function relative to its limit, both taken from an offset: (source -
// offset) / (positive scale - offset), or, where the source lies below the
// offset and a negative scale is given, relative to the magnitude of
// (negative scale - offset). A scale within 1e-6 of the offset gives 0.
// Negative indices mean no negative scale and no offset (offset 0).
class TScaledValueFunction final : public TSegmentFunction {
public:
  TScaledValueFunction(int ASourceId, int APosScaleId, int ANegScaleId, int AOffsetId);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;

private:
  TFunctionReference<> FSourceFunction;
  TFunctionReference<> FPosScaleFunction;
  TFunctionReference<> FNegScaleFunction;
  TFunctionReference<> FOffsetFunction;
};

} // namespace strovia
