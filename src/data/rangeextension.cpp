#include "data/rangeextension.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

const std::array<std::string, 2> kCaptions = {"Zero", "Constant"};
const std::array<std::string, 2> kIdents = {"Zero", "Const"};

const std::string& Row(const std::array<std::string, 2>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(ATable.size())
             ? ATable[static_cast<size_t>(AValue)]
             : Empty;
}

} // namespace

const std::string& GetRangeExtensionCaption(int AValue) {
  return Row(kCaptions, AValue);
}
const std::string& GetRangeExtensionIdent(int AValue) {
  return Row(kIdents, AValue);
}

TRangeExtension RangeExtensionFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kIdents.size(); ++I)
    if (kIdents[I] == AIdent)
      return static_cast<TRangeExtension>(I);
  RaiseError("Invalid range extension identifier: " + AIdent);
}

} // namespace strovia
