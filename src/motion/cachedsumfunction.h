#pragma once

#include "motion/segmentfunction.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace strovia {

// The sample-wise sum of a run of consecutive functions of the segment,
// computed on every update pass and cached: later functions read the sum many
// times per sample. Reading outside 0..N raises std::out_of_range.
class TCachedSumFunction : public TSegmentFunction {
public:
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // The sum, when every addend was uniform at the last update.
  std::optional<double> GetUniformValue() const override;

protected:
  TCachedSumFunction(int AFirstIndex, int ACount) : FFirstIndex(AFirstIndex), FCount(ACount) {}

private:
  int FFirstIndex;
  int FCount;
  std::vector<double> FlexArray;
  std::optional<double> FUniformValue;
};

// Motor, load and segment mass (moments of inertia in rotary mode).
class TTotalMassFunction final : public TCachedSumFunction {
public:
  TTotalMassFunction(int AFirstMassIndex, int AMassCount)
      : TCachedSumFunction(AFirstMassIndex, AMassCount) {}
};

// Every load-side force on the moving part; the motor must deliver its
// opposite.
class TTotalForceFunction final : public TCachedSumFunction {
public:
  TTotalForceFunction(int AFirstForceIndex, int AForceCount)
      : TCachedSumFunction(AFirstForceIndex, AForceCount) {}
};

} // namespace strovia
