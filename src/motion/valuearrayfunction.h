#pragma once

#include "motion/segmentfunction.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace strovia {

// Values stored from outside, one per sample; the spectral filter writes
// samples 0..N-1 of every segment and the last sample reads as the one
// before it (it is the next segment's first). The values live in a row of the
// segment's sample storage: they stay while N stays, and a new row (N
// changed) reads as zeros until values are stored.
class TValueArrayFunction final : public TSegmentFunction {
public:
  TValueArrayFunction() = default;
  void Update(int APass) override;
  // Raises std::out_of_range outside 0..N.
  double GetValue(std::int32_t AIndex) const override;
  // Writing sample N raises "test"; outside 0..N std::out_of_range.
  void SetValue(std::int32_t AIndex, double AValue) override;
  // Samples 0.. from AValues in one copy; raises as SetValue would at the
  // first sample it could not write, after writing the ones before.
  void SetValues(std::span<const double> AValues);
  int GetStorageRows() const override { return 1; }
  void AttachStorage(double* ARows, std::size_t AColumns) override;

private:
  // A new row holds nothing; storing into it clears what is not stored.
  void ClearIfNew();

  double* FValues = nullptr;
  std::size_t FColumns = 0;
  bool FHasValues = false;
};

} // namespace strovia
