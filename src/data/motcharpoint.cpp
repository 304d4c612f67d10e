/*
 * Maps motor characteristic point values to captions and file idents through two parallel
 * five-entry tables.
 */
#include "data/motcharpoint.h"

#include "data/identtable.h"

namespace strovia {

namespace {

// Both tables share indices: index 2 is "Sym Std Stroke" and "StdSym". Reordering one without the
// other pairs the wrong caption with an ident.
const std::array<std::string, 5> kCaptions = {"Min Ext Stroke", "Min Std Stroke", "Sym Std Stroke",
                                              "Max Std Stroke", "Max Ext Stroke"};
const std::array<std::string, 5> kIdents = {"ExtMin", "StdMin", "StdSym", "StdMax", "ExtMax"};

} // namespace

const std::string& GetMotCharPointCaption(int AValue) {
  return TableRow(kCaptions, AValue);
}
const std::string& GetMotCharPointIdent(int AValue) {
  return TableRow(kIdents, AValue);
}

TMotCharPoint MotCharPointFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TMotCharPoint>(kIdents, AIdent, "Invalid motor characteristic point identifier: ");
}

} // namespace strovia
