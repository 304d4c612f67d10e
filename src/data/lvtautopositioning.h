#pragma once

#include <string>

namespace strovia {

// How the external Levitor is placed along the stroke: automatically from the
// load (gravity picks the force direction), automatically with a fixed force
// direction, relative to a characteristic point of the motor, or at an
// absolute position.
enum TLvtAutoPositioning : int {
  lvtApGravity,
  lvtApNegative,
  lvtApPositive,
  lvtApManual,
  lvtApAbsolute
};

// Caption shown to the user and file identifier; "" outside the table.
const std::string& GetLvtAutoPositioningCaption(int AValue);
const std::string& GetLvtAutoPositioningIdent(int AValue);
// Exact match, first in table order; fails with
// "Invalid auto-positioning identifier: %s".
TLvtAutoPositioning LvtAutoPositioningFromIdent(const std::string& AIdent);

} // namespace strovia
