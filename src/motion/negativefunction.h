#pragma once

#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// The negated value of another function of the segment (the motor force is
// the negated total of the load-side forces).
class TNegativeFunction final : public TSegmentFunction {
public:
  explicit TNegativeFunction(int ASourceId) : FSourceFunction(ASourceId) {}
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override { return -FSourceFunction.Value(AIndex); }
  int GetSourceIndex() const { return FSourceFunction.GetIndex(); }

private:
  TFunctionReference<> FSourceFunction;
};

} // namespace strovia
