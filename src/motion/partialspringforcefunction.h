#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// A mechanical spring: (x0 - x) * constant + start force, where x0 is the
// spring's start position. A standard spring acts over the whole stroke, a
// single-sided positive one only at or below x0, a single-sided negative one
// only at or above x0; no spring (or an unknown type) gives 0. The type and
// the three values are read through the bound methods at every sample, from
// the segment's data or from one of the design's two springs.
class TPartialSpringForceFunction final : public TSegmentFunction {
public:
  TPartialSpringForceFunction(TGetOrdinalMethod AGetSpringType, TGetIdValueMethod AGetValue,
                              int ASpConstantId, int AStartPosId, int AStartForceId,
                              int AStrokeIndex);
  double GetValue(std::int32_t AIndex) const override;
  // 0 without a spring.
  std::optional<double> GetUniformValue() const override;

private:
  // The stroke function is looked up on first use.
  mutable TFunctionReference<> FStroke;
  TGetOrdinalMethod FGetSpringType;
  TGetIdValueMethod FGetValue;
  int FSpConstantId;
  int FStartPosId;
  int FStartForceId;
};

} // namespace strovia
