#pragma once

#include <cstdint>

namespace strovia {

// Life-cycle state of a catalogue component; the numbers are the files'.
// Components from psDiscontinued on are hidden unless a design names them.
enum TProductStatus : int32_t {
  psUnknown = 0,
  psNotYetAvail = 1,
  psPrototype = 2,
  psPreliminary = 3,
  psNewProduct = 4,
  psStandard = 5,
  psOldProduct = 6,
  psDiscontinued = 7,
  psNoMoreAvail = 8
};

// The status caption ("Standard product", ...); "Unknown" outside the table.
const char* GetProductStatusCaption(int32_t AStatus);

// Components with a status above psOldProduct start hidden.
inline bool IsProductStatusVisible(int32_t AStatus) {
  return AStatus < psDiscontinued;
}

} // namespace strovia
