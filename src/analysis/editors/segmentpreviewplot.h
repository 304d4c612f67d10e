#pragma once

#include "analysis/editors/sketch.h"
#include "data/motorenums.h"

#include <vector>

namespace strovia {

class TConvertDataFactory;
struct TSegmentPreview;

// Round tick values covering [ALow, AHigh] with about ACount intervals
// (steps of 1, 2 or 5 times a power of ten); the first tick is at or below
// ALow and the last at or above AHigh.
std::vector<double> NiceTicks(double ALow, double AHigh, int ACount);

// The segment editor's small plot of the previewed segment: position (blue,
// left scale) and velocity (red, right scale) over time, in display units,
// laid out for a AWidth x AHeight area. An invalid preview gives the frame
// and a note only.
TSketch MakeSegmentPreviewSketch(const TSegmentPreview& APreview, double AWidth, double AHeight,
                                 TGlobalMode AMode, const TConvertDataFactory& AUnits);

} // namespace strovia
