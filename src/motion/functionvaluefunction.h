#pragma once

#include "motion/boundmethod.h"
#include "motion/segmentfunction.h"

#include <cstdint>
#include <utility>

namespace strovia {

// A setting of the design or of the segment, constant over the segment. The
// getter is asked at every read, so a changed setting shows without
// rebuilding the network.
class TFunctionValueFunction final : public TSegmentFunction {
public:
  explicit TFunctionValueFunction(TGetValueMethod AGetValue) : FGetValue(std::move(AGetValue)) {}
  double GetValue(std::int32_t /*AIndex*/) const override { return FGetValue(); }
  std::optional<double> GetUniformValue() const override { return FGetValue(); }

private:
  TGetValueMethod FGetValue;
};

} // namespace strovia
