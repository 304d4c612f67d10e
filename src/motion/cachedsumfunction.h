#pragma once

#include "motion/segmentfunction.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace strovia {

// The sample-wise sum of a run of consecutive functions of the segment,
// computed on every update pass and kept in a row of the segment's sample
// storage: later functions read the sum many times per sample. Reading
// outside 0..N raises std::out_of_range; a sum not yet computed in its
// storage reads as 0.
class TCachedSumFunction : public TSegmentFunction {
public:
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // The sum, when every addend was uniform at the last update.
  std::optional<double> GetUniformValue() const override;
  int GetStorageRows() const override { return 1; }
  void AttachStorage(double* ARows, std::size_t AColumns) override;

protected:
  TCachedSumFunction(int AFirstIndex, int ACount) : FFirstIndex(AFirstIndex), FCount(ACount) {}

private:
  int FFirstIndex;
  int FCount;
  double* FValues = nullptr;
  std::size_t FColumns = 0;
  bool FHasValues = false;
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
