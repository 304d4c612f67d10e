#include "data/motcharpoint.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

const std::array<std::string, 5> kCaptions = {"Min Ext Stroke", "Min Std Stroke", "Sym Std Stroke",
                                              "Max Std Stroke", "Max Ext Stroke"};
const std::array<std::string, 5> kIdents = {"ExtMin", "StdMin", "StdSym", "StdMax", "ExtMax"};

const std::string& Row(const std::array<std::string, 5>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(ATable.size())
             ? ATable[static_cast<size_t>(AValue)]
             : Empty;
}

} // namespace

const std::string& GetMotCharPointCaption(int AValue) {
  return Row(kCaptions, AValue);
}
const std::string& GetMotCharPointIdent(int AValue) {
  return Row(kIdents, AValue);
}

TMotCharPoint MotCharPointFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kIdents.size(); ++I)
    if (kIdents[I] == AIdent)
      return static_cast<TMotCharPoint>(I);
  RaiseError("Invalid motor characteristic point identifier: " + AIdent);
}

} // namespace strovia
