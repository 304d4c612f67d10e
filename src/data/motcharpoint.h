#pragma once

#include "data/motorenums.h"

#include <string>

namespace strovia {

// Captions and file identifiers of the motor's characteristic points, which
// the Levitor configuration positions itself against; "" outside the table.
const std::string& GetMotCharPointCaption(int AValue);
const std::string& GetMotCharPointIdent(int AValue);
// Exact match, first in table order; fails with
// "Invalid motor characteristic point identifier: %s".
TMotCharPoint MotCharPointFromIdent(const std::string& AIdent);

} // namespace strovia
