/*
 * Maps each severity to its display name and image-list index by enum position, so both arrays
 * follow the order of TWarningType; at() throws std::out_of_range for any other value.
 */
#include "analysis/warningtype.h"

#include <array>

namespace strovia {
namespace {

const std::array<std::string, WarningTypeCount> WarningTypeNames{"Error", "Warning", "Note"};
constexpr std::array<int, WarningTypeCount> WarningTypeImageIds{16, 15, 32};

} // namespace

const std::string& GetWarningTypeName(TWarningType AType) {
  return WarningTypeNames.at(static_cast<std::size_t>(AType));
}

int GetWarningTypeImageId(TWarningType AType) {
  return WarningTypeImageIds.at(static_cast<std::size_t>(AType));
}

} // namespace strovia
