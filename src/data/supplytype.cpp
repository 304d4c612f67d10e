/*
 * Looks up the caption format, peak factor and phase count of a supply type, and raises for an
 * index outside the table.
 */
#include "data/supplytype.h"

#include "script/error.h"

#include <array>
#include <cmath>

namespace strovia {

const TSupplyTypeInfo& GetSupplyTypeInfo(int ASupplyType) {
  // The row order must follow the TSupplyType values.
  static const std::array<TSupplyTypeInfo, kSupplyTypeCount> Infos = {{
      {"%s DC", 1.0, 0},
      {"1 x %s AC", std::sqrt(2.0), 1},
      {"3 x %s AC", std::sqrt(2.0), 3},
  }};
  if (ASupplyType < 0 || ASupplyType >= kSupplyTypeCount)
    RaiseError("Unknown supply type " + std::to_string(ASupplyType));
  return Infos[static_cast<size_t>(ASupplyType)];
}

} // namespace strovia
