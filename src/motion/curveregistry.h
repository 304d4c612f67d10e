#pragma once

#include "motion/curvetype2.h"

#include <string>
#include <vector>

namespace strovia {

// The registry of the eight curve laws in their fixed order (the order of
// the segment editor's list).
std::vector<TCurveType2> CreateCurveRegistry();

// The first entry whose identifier equals AIdentifier exactly (case matters),
// or null when there is none.
const TCurveType2* FindCurveType(const std::vector<TCurveType2>& ARegistry,
                                 const std::string& AIdentifier);

} // namespace strovia
