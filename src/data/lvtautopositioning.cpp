#include "data/lvtautopositioning.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

const std::array<std::string, 5> kCaptions = {
    "Auto-Positioning, Gravity Compensation", "Auto-Positioning, Negative Force",
    "Auto-Positioning, Positive Force", "Manual, relative to Motor/Module", "Manual, absolute"};
const std::array<std::string, 5> kIdents = {"Gravity", "Negative", "Positive", "Manual",
                                            "Absolute"};

const std::string& Row(const std::array<std::string, 5>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(ATable.size())
             ? ATable[static_cast<size_t>(AValue)]
             : Empty;
}

} // namespace

const std::string& GetLvtAutoPositioningCaption(int AValue) {
  return Row(kCaptions, AValue);
}
const std::string& GetLvtAutoPositioningIdent(int AValue) {
  return Row(kIdents, AValue);
}

TLvtAutoPositioning LvtAutoPositioningFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kIdents.size(); ++I)
    if (kIdents[I] == AIdent)
      return static_cast<TLvtAutoPositioning>(I);
  RaiseError("Invalid auto-positioning identifier: " + AIdent);
}

} // namespace strovia
