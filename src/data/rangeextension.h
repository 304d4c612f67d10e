#pragma once

#include <string>

namespace strovia {

// What a custom force element gives outside its position range: nothing, or
// the force of the nearest end point.
enum TRangeExtension : int { rxtZero, rxtConst };

// Caption shown to the user and file identifier; "" outside the table.
const std::string& GetRangeExtensionCaption(int AValue);
const std::string& GetRangeExtensionIdent(int AValue);
// Exact match; fails with "Invalid range extension identifier: %s".
TRangeExtension RangeExtensionFromIdent(const std::string& AIdent);

} // namespace strovia
