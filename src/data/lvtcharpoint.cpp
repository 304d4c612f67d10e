#include "data/lvtcharpoint.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

const std::array<std::string, 7> kCaptions = {
    "Min Positive Force", "Sym Positive Force", "Max Positive Force", "Relaxed (Force = 0)",
    "Min Negative Force", "Sym Negative Force", "Max Negative Force"};
const std::array<std::string, 7> kIdents = {"PosMin", "PosSym", "PosMax", "TotSym",
                                            "NegMin", "NegSym", "NegMax"};

const std::string& Row(const std::array<std::string, 7>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(ATable.size())
             ? ATable[static_cast<size_t>(AValue)]
             : Empty;
}

} // namespace

const std::string& GetLvtCharPointCaption(int AValue) {
  return Row(kCaptions, AValue);
}
const std::string& GetLvtCharPointIdent(int AValue) {
  return Row(kIdents, AValue);
}

TLvtCharPoint LvtCharPointFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kIdents.size(); ++I)
    if (kIdents[I] == AIdent)
      return static_cast<TLvtCharPoint>(I);
  RaiseError("Invalid Levitor characteristic point identifier: " + AIdent);
}

} // namespace strovia
