#pragma once

#include <string>

namespace strovia {

// Characteristic points of a Levitor's force characteristic.
enum TLvtCharPoint : int {
  lvcPosMin,
  lvcPosSym,
  lvcPosMax,
  lvcTotSym,
  lvcNegMin,
  lvcNegSym,
  lvcNegMax
};

// Caption shown to the user and file identifier; "" outside the table.
const std::string& GetLvtCharPointCaption(int AValue);
const std::string& GetLvtCharPointIdent(int AValue);
// Exact match, first in table order; fails with
// "Invalid Levitor characteristic point identifier: %s".
TLvtCharPoint LvtCharPointFromIdent(const std::string& AIdent);

} // namespace strovia
