#pragma once

namespace strovia {

class TSLDictionary;

// Refuses a design's root dictionary whose numbers the program cannot
// compute with, before any of it is read: a number anywhere in it that is
// not finite, more than kMaxSegmentCount segments, or segments that together
// would need more than kMaxCycleSampleCount samples. The message names the
// key and the value. Values of the wrong kind are left to the readers.
void CheckDesignLimits(const TSLDictionary& ARoot);

} // namespace strovia
