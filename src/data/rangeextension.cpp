/*
 * Translates range extension values to captions and file identifiers through shared table helpers,
 * and identifiers back to values.
 */
#include "data/rangeextension.h"

#include "data/identtable.h"

namespace strovia {

namespace {

const std::array<std::string, 2> kCaptions = {"Zero", "Constant"};
// Identifiers differ from captions: rxtConst is "Const" in files but "Constant" on screen.
const std::array<std::string, 2> kIdents = {"Zero", "Const"};

} // namespace

const std::string& GetRangeExtensionCaption(int AValue) {
  return TableRow(kCaptions, AValue);
}
const std::string& GetRangeExtensionIdent(int AValue) {
  return TableRow(kIdents, AValue);
}

TRangeExtension RangeExtensionFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TRangeExtension>(kIdents, AIdent, "Invalid range extension identifier: ");
}

} // namespace strovia
