/*
 * Turns workspace data into the rows of three panels: the active warnings with their icon and
 * diagram functions, the plain three-column message list, and the status bar's menu of enabled
 * global functions. Each free function reads its source once and returns a fresh vector, while the
 * message list keeps its entries until cleared.
 */
#include "workspace/messagelist.h"

#include "analysis/listaction.h"
#include "analysis/warningdisplay.h"
#include "data/convertdatafactory.h"
#include "motion/globalfunctionlist.h"
#include "motion/globalparameter.h"
#include "motion/segmentfactory.h"
#include "script/error.h"

namespace strovia {

std::vector<TWarningRow> WarningRows(const TWarningDisplay& AWarnings) {
  std::vector<TWarningRow> Rows;
  for (const TWarningConfig* Config : AWarnings.GetActiveConfigs()) {
    TWarningRow& Row = Rows.emplace_back();
    Row.Caption = Config->GetCaption();
    Row.Hint = Config->GetHint();
    Row.Severity = Config->GetWarningType();
    Row.ImageId = GetWarningTypeImageId(Row.Severity);
    // Only a graph action carries diagram functions; any other action, or a null one, leaves all
    // four indices at -1.
    if (const auto* Graph = dynamic_cast<const TGraphAction*>(Config->GetListAction())) {
      Row.XFunction = Graph->XFtId;
      Row.YFunction = Graph->YFctId;
      Row.UpperFunction = Graph->Y2FctId;
      Row.LowerFunction = Graph->Y3FctId;
    }
  }
  return Rows;
}

const std::array<TMessageList::TColumn, 3> TMessageList::Columns = {{
    {"Message", 150},
    {"FunctionIndex", 150},
    {"SegmentIndex", 150},
}};

TMessageList::TMessageList() {
  for (const char* Text : {"Message1", "Message2", "Message3"})
    FEntries.push_back({Text, -1, -1});
}

std::array<std::string, 3> TMessageList::GetRowTexts(int AIndex) const {
  // An index outside the entries raises an error instead of giving empty texts.
  if (AIndex < 0 || AIndex >= static_cast<int>(FEntries.size()))
    RaiseError("Message list: no row " + std::to_string(AIndex));
  const TEntry& Entry = FEntries[static_cast<std::size_t>(AIndex)];
  // Negative indices show as an empty cell, so {"Message1", -1, 4} gives "Message1", "" and "4".
  const auto Number = [](int AValue) {
    return AValue < 0 ? std::string() : std::to_string(AValue);
  };
  return {Entry.Text, Number(Entry.FunctionIndex), Number(Entry.SegmentIndex)};
}

std::vector<TFunctionMenuEntry> FunctionMenuEntries(const TSegmentFactory& AFactory,
                                                    const TConvertDataFactory& AUnits) {
  std::vector<TFunctionMenuEntry> Entries;
  // Disabled functions are skipped, so FunctionIndex keeps the global index, which can differ from
  // the item's position in the menu.
  for (int Index = 0; Index < GlobalFunctionCount; ++Index) {
    const TGlobalParameter& Function = AFactory.GetGlobal(Index);
    if (Function.GetEnabled())
      Entries.push_back({Index, Function.GetCaption() + " [" +
                                    AUnits.GetUnitString(Function.GetUnitIndex()) + "]"});
  }
  return Entries;
}

} // namespace strovia
