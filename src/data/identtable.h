#pragma once

#include "script/error.h"

#include <array>
#include <cstddef>
#include <string>

namespace strovia {

// Rows of the constant caption and identifier tables of the enumerations
// written to files. An ordinal outside the table gives an empty text.
template <std::size_t N>
const std::string& TableRow(const std::array<std::string, N>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(N) ? ATable[static_cast<std::size_t>(AValue)]
                                                     : Empty;
}

// First exact match in table order; AErrorPrefix + the identifier otherwise.
template <typename TEnum, std::size_t N>
TEnum EnumFromIdent(const std::array<std::string, N>& AIdents, const std::string& AIdent,
                    const char* AErrorPrefix) {
  for (std::size_t I = 0; I < N; ++I)
    if (AIdents[I] == AIdent)
      return static_cast<TEnum>(I);
  RaiseError(AErrorPrefix + AIdent);
}

} // namespace strovia
