#pragma once

#include "motion/segmentfunction.h"

#include <cstdint>
#include <span>
#include <vector>

namespace strovia {

// Values stored from outside, one per sample; the spectral filter writes
// samples 0..N-1 of every segment and the last sample reads as the one
// before it (it is the next segment's first). The first update pass sizes
// the table to N+1 zeros when N changed and keeps the values otherwise.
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

private:
  std::vector<double> FlexArray;
};

} // namespace strovia
