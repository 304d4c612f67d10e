/*
 * Maps a global sample index onto the segment that holds it and reads or writes one function of
 * that segment at the local index (global index minus the segment's offset). SegmentOf searches
 * forward from the segment found last time and remembers the result in LastSegment.
 */
#include "motion/accesssegmentvalue.h"

#include "motion/segment.h"
#include "motion/segmentsequence.h"
#include "script/error.h"

#include <cstdint>

namespace strovia {

TAccessSegmentValue::TAccessSegmentValue(const TSegmentSequence& ASegments, int AFunctionIndex)
    : FunctionIndex(AFunctionIndex), FSegments(ASegments) {}

TSegment& TAccessSegmentValue::SegmentOf(int AIndex) const {
  const int Count = FSegments.GetSegmentCount();
  if (Count == 0 || AIndex < 0)
    RaiseError("ValueIndex not in valid range");
  // The search restarts at segment 0 when the remembered index no longer exists or the wanted
  // index lies before that segment's start.
  if (LastSegment >= Count || AIndex < FSegments.GetSegment(LastSegment).GetSegmentOffset())
    LastSegment = 0;
  for (;;) {
    TSegment& Segment = FSegments.GetSegment(LastSegment);
    // The end is computed in 64 bits so offset plus sample count cannot overflow. Example: segment
    // 0 at offset 0 with 100 samples, segment 1 at 100 with 50. Index 100 moves on to segment 1 at
    // local index 0, and index 150 is still accepted there at local index 50.
    const std::int64_t End = static_cast<std::int64_t>(Segment.GetSegmentOffset()) +
                             Segment.GetSegmentData().GetSampleCount();
    if (AIndex < End)
      return Segment;
    if (LastSegment == Count - 1) {
      // The cycle's end is the last segment's closing sample.
      if (AIndex == End)
        return Segment;
      RaiseError("ValueIndex not in valid range");
    }
    ++LastSegment;
  }
}

double TAccessSegmentValue::GetValueAtIndex(int AIndex) const {
  const TSegment& Segment = SegmentOf(AIndex);
  return Segment.GetFunction(FunctionIndex).GetValue(AIndex - Segment.GetSegmentOffset());
}

void TAccessSegmentValue::SetValueAtIndex(int AIndex, double AValue) {
  TSegment& Segment = SegmentOf(AIndex);
  Segment.GetFunction(FunctionIndex).SetValue(AIndex - Segment.GetSegmentOffset(), AValue);
}

} // namespace strovia
