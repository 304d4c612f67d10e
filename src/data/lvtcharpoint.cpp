/*
 * Maps the Levitor characteristic points to user captions and file identifiers. Both tables follow
 * the enumeration order, since TableRow and EnumFromIdent use the ordinal as the index.
 */
#include "data/lvtcharpoint.h"

#include "data/identtable.h"

namespace strovia {

namespace {

const std::array<std::string, 7> kCaptions = {
    "Min Positive Force", "Sym Positive Force", "Max Positive Force", "Relaxed (Force = 0)",
    "Min Negative Force", "Sym Negative Force", "Max Negative Force"};
// An identifier's position must equal its enumerator value; reordering would change how files are
// read.
const std::array<std::string, 7> kIdents = {"PosMin", "PosSym", "PosMax", "TotSym",
                                            "NegMin", "NegSym", "NegMax"};

} // namespace

const std::string& GetLvtCharPointCaption(int AValue) {
  return TableRow(kCaptions, AValue);
}
const std::string& GetLvtCharPointIdent(int AValue) {
  return TableRow(kIdents, AValue);
}

TLvtCharPoint LvtCharPointFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TLvtCharPoint>(kIdents, AIdent, "Invalid Levitor characteristic point identifier: ");
}

} // namespace strovia
