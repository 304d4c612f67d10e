#pragma once

#include "motion/warnflag.h"

#include <string>

namespace strovia {

// The letter the segment list shows for a warning flag ("S", "F", "Ar", ...).
const std::string& GetWarnFlagLetter(TWarnFlag AFlag);

// The letters of every flag in the set, in flag order, joined by ", ";
// empty for an empty set.
std::string GetWarnFlagText(TWarnFlagSet AFlags);

} // namespace strovia
