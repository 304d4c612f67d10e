/*
 * Loads the component replacement table and answers which successor replaces a withdrawn
 * component. ReadFromArray appends one entry per record, with kind and method cast straight from
 * integers. GetNewName scans every entry with the matching kind and old name. It returns the first
 * rmReplace successor, or else asks the caller to pick among the rmChoice successors.
 */
#include "data/mappingmanager.h"

#include "data/readhelpers.h"
#include "script/slarray.h"
#include "script/slnamedcollection.h"

namespace strovia {

const char* GetComponentTypeCaption(TComponentType AType) {
  switch (AType) {
  case ctMotor:
    return "Motor";
  case ctController:
    return "Drive";
  case ctCable:
    return "Cable";
  default:
    return "Unknown";
  }
}

void TMappingManager::ReadFromArray(const TSLArray& MapArray) {
  for (int I = 0; I < MapArray.GetCount(); ++I) {
    const TSLNamedCollection& Rec = RecordAt(MapArray, I);
    TMappingEntry Entry;
    Entry.FCompNameOld = Rec.GetStrWithName("CompNameOld");
    Entry.FCompNameNew = Rec.GetStrWithName("CompNameNew");
    // The integer is cast unchecked; GetComponentTypeCaption turns out-of-table values into
    // "Unknown".
    Entry.FCompType = static_cast<TComponentType>(ReadInt32(Rec, "CompType"));
    Entry.FCompReplMethod = static_cast<TReplacingMethod>(ReadInt32(Rec, "CompReplMethod"));
    FEntries.push_back(std::move(Entry));
  }
}

std::string TMappingManager::GetNewName(const std::string& OldName, TComponentType ACompType,
                                        const TSelectionHandler& AAsk) const {
  std::vector<std::string> Choices;
  for (const auto& Entry : FEntries) {
    if (Entry.FCompType != ACompType || Entry.FCompNameOld != OldName)
      continue;
    // An rmReplace entry wins even if rmChoice entries came before it. rmQuestion and rmUnknown
    // entries are ignored here.
    if (Entry.FCompReplMethod == rmReplace)
      return Entry.FCompNameNew;
    if (Entry.FCompReplMethod == rmChoice)
      Choices.push_back(Entry.FCompNameNew);
  }
  // Without a handler the collected choices are dropped and the empty string is returned.
  if (Choices.empty() || !AAsk)
    return {};
  TSelectionRequest Request;
  Request.Caption = "Component Replacement";
  Request.Message = std::string("The following ") + GetComponentTypeCaption(ACompType) +
                    " is no longer supported:";
  Request.Name = OldName;
  Request.Action = "Please select the appropriate replacement:";
  Request.Choices = std::move(Choices);
  // The handler's answer is returned as is, including an empty string.
  return AAsk(Request);
}

} // namespace strovia
