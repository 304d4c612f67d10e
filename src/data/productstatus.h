#pragma once

#include <string>

namespace strovia {

// Life-cycle state shared by motors, drives, cables and modules. The values
// are stored in the data files; a component at psDiscontinued or above is
// hidden unless a design names it.
enum TProductStatus : int {
  psUnknown,
  psNotYetAvail,
  psPrototype,
  psPreliminary,
  psNewProduct,
  psStandard,
  psOldProduct,
  psDiscontinued,
  psNoMoreAvail
};

constexpr int kFirstHiddenProductStatus = psDiscontinued;

// Caption of a status value; a value outside the table reads "Unknown".
const std::string& GetProductStatusCaption(int AStatus);

// Whether a component of this status is shown without a design naming it.
constexpr bool IsProductStatusVisible(int AStatus) { return AStatus < kFirstHiddenProductStatus; }

} // namespace strovia
