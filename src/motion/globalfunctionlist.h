#pragma once

#include "data/motorenums.h"
#include "motion/globalparameter.h"

#include <vector>

namespace strovia {

// Number of global function indices every segment carries.
inline constexpr int GlobalFunctionCount = 63;

// The descriptors of the global function indices 0..62 with the captions and
// dimensions they are created with (mode-neutral, linear wording).
std::vector<TGlobalParameter> CreateGlobalList();

// Gives the descriptors the captions, dimensions and enabled flags of AMode.
// Indices the mode does not concern stay as they are; some keep their caption
// and only change dimension and enabled flag.
void ConfigureGlobalList(std::vector<TGlobalParameter>& AList, TGlobalMode AMode);

} // namespace strovia
