#pragma once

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

} // namespace strovia
