/*
 * Maps the Levitor auto-positioning values to user captions and file identifiers. Both tables
 * follow the enumeration order, since TableRow and EnumFromIdent use the ordinal as the index.
 */
#include "data/lvtautopositioning.h"

#include "data/identtable.h"

namespace strovia {

namespace {

const std::array<std::string, 5> kCaptions = {
    "Auto-Positioning, Gravity Compensation", "Auto-Positioning, Negative Force",
    "Auto-Positioning, Positive Force", "Manual, relative to Motor/Module", "Manual, absolute"};
// An identifier's position must equal its enumerator value; reordering would change how files are
// read.
const std::array<std::string, 5> kIdents = {"Gravity", "Negative", "Positive", "Manual",
                                            "Absolute"};

} // namespace

const std::string& GetLvtAutoPositioningCaption(int AValue) {
  return TableRow(kCaptions, AValue);
}
const std::string& GetLvtAutoPositioningIdent(int AValue) {
  return TableRow(kIdents, AValue);
}

TLvtAutoPositioning LvtAutoPositioningFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TLvtAutoPositioning>(kIdents, AIdent, "Invalid auto-positioning identifier: ");
}

} // namespace strovia
