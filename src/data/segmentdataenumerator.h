#pragma once

#include <functional>

namespace strovia {

class TSegmentData;

// The segment list lives above the data layer, yet design settings such as the
// custom force marks must reach every segment's data; whoever owns the list
// hands out one of these.
using TSegmentDataVisitor = std::function<void(TSegmentData&)>;
using TSegmentDataEnumerator = std::function<void(const TSegmentDataVisitor&)>;

} // namespace strovia
