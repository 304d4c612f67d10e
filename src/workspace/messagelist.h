#pragma once

#include "analysis/warningtype.h"

#include <array>
#include <string>
#include <vector>

namespace strovia {

class TSegmentFactory;
class TConvertDataFactory;
class TWarningDisplay;

// One active message of the warnings panel.
struct TWarningRow {
  std::string Caption;
  // The tooltip.
  std::string Hint;
  TWarningType Severity = wtHint;
  // Index of the severity's icon in the program's image list.
  int ImageId = 0;
  // The diagram a double click shows: Y over X with the two limit
  // functions (global indices); YFunction -1 when there is none.
  int XFunction = -1;
  int YFunction = -1;
  int UpperFunction = -1;
  int LowerFunction = -1;
};

// The messages the last refresh found, in table order.
std::vector<TWarningRow> WarningRows(const TWarningDisplay& AWarnings);

// The message list beside the layout drawing: plain entries in three
// columns, rebuilt at every refresh with no row selected.
class TMessageList {
public:
  struct TEntry {
    std::string Text;
    int FunctionIndex = -1; // -1: none
    int SegmentIndex = -1;  // -1: none
  };
  struct TColumn {
    const char* Caption;
    int Width;
  };
  // "Message", "FunctionIndex", "SegmentIndex", 150 wide each.
  static const std::array<TColumn, 3> Columns;

  // With the start-up entries "Message1", "Message2" and "Message3".
  TMessageList();

  void Add(TEntry AEntry) { FEntries.push_back(std::move(AEntry)); }
  void Clear() { FEntries.clear(); }
  const std::vector<TEntry>& GetEntries() const { return FEntries; }
  // The column texts of entry AIndex; an index of -1 shows as empty.
  std::array<std::string, 3> GetRowTexts(int AIndex) const;

private:
  std::vector<TEntry> FEntries;
};

// One item of the status bar's function menu: a global function that is
// enabled in the current mode, as "<caption> [<display unit>]".
struct TFunctionMenuEntry {
  int FunctionIndex;
  std::string Text;
};

std::vector<TFunctionMenuEntry> FunctionMenuEntries(const TSegmentFactory& AFactory,
                                                    const TConvertDataFactory& AUnits);

} // namespace strovia
