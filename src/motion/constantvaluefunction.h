#pragma once

#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// The same value at every sample (the network's one, minus one and zero).
class TConstantValueFunction final : public TSegmentFunction {
public:
  explicit TConstantValueFunction(double AValue) : FValue(AValue) {}
  double GetValue(std::int32_t /*AIndex*/) const override { return FValue; }
  std::optional<double> GetUniformValue() const override { return FValue; }

private:
  double FValue;
};

} // namespace strovia
