#pragma once

#include "motion/valueaccess.h"

namespace strovia {

class TSegment;
class TSegmentSequence;

// One sampled function seen over the cycle's global sample axis, for the
// spectral filter's resampler. The end of the cycle (index M) is the last
// segment's sample N. Lookups are fast for rising indices: the search starts
// at the segment of the previous call.
class TAccessSegmentValue final : public TValueAccess {
public:
  TAccessSegmentValue(const TSegmentSequence& ASegments, int AFunctionIndex);

  // Both raise "ValueIndex not in valid range" for an index before the cycle
  // or past its end, and when the cycle has no segment.
  double GetValueAtIndex(int AIndex) const override;
  // Writes through the function's SetValue.
  void SetValueAtIndex(int AIndex, double AValue) override;

  int FunctionIndex;

private:
  TSegment& SegmentOf(int AIndex) const;

  const TSegmentSequence& FSegments;
  mutable int LastSegment = 0;
};

} // namespace strovia
