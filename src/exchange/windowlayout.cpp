/*
 * Converts a window layout to and from a settings dictionary under four fixed key names.
 * WriteToDict always writes all four entries: splitters become a dictionary of integer arrays
 * keyed by splitter name, and expanded sections become a string array. ReadFromDict builds a
 * default layout and overwrites only the entries that are present, so it mirrors WriteToDict.
 */
#include "exchange/windowlayout.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"

namespace strovia {

namespace {

constexpr const char* MaximizedKey = "Maximized";
constexpr const char* SplittersKey = "Splitters";
constexpr const char* SelectedViewKey = "SelectedView";
constexpr const char* ExpandedSectionsKey = "ExpandedSections";

} // namespace

void TWindowLayout::WriteToDict(TSLDictionary& ADict) const {
  ADict.SetBoolWithName(MaximizedKey, Maximized);
  const auto SplitterDict = MakeRef<TSLDictionary>();
  for (const auto& [Name, Sizes] : Splitters) {
    const auto Array = MakeRef<TSLArray>();
    // Arrays are filled by index from 0 upward, so array order is the order of the sizes. A
    // splitter with no sizes still gets an empty array under its name.
    for (std::size_t Index = 0; Index < Sizes.size(); ++Index)
      Array->SetIntAtIndex(static_cast<int>(Index), Sizes[Index]);
    SplitterDict->AddObject(Name, TRef<TSLObject>(Array));
  }
  ADict.AddObject(SplittersKey, TRef<TSLObject>(SplitterDict));
  ADict.SetStrWithName(SelectedViewKey, SelectedView);
  const auto Sections = MakeRef<TSLArray>();
  for (std::size_t Index = 0; Index < ExpandedSections.size(); ++Index)
    Sections->SetStrAtIndex(static_cast<int>(Index), ExpandedSections[Index]);
  ADict.AddObject(ExpandedSectionsKey, TRef<TSLObject>(Sections));
}

TWindowLayout TWindowLayout::ReadFromDict(const TSLDictionary& ADict) {
  TWindowLayout Layout;
  if (ADict.NameExists(MaximizedKey))
    Layout.Maximized = ADict.GetBoolWithName(MaximizedKey);
  if (ADict.NameExists(SplittersKey)) {
    // CheckedCast stops with the runtime's error when the stored entry is not a dictionary, and
    // likewise below for arrays.
    const auto* Dict = CheckedCast<TSLDictionary>(ADict.GetObjWithName(SplittersKey));
    for (int Entry = 0; Entry < Dict->GetCount(); ++Entry) {
      const auto* Array = CheckedCast<TSLArray>(Dict->GetObjAtIndex(Entry));
      // operator[] creates the map entry before any size is read, so a splitter stored with an
      // empty array still comes back by name with an empty vector.
      std::vector<int>& Sizes = Layout.Splitters[Dict->NameAtIndex(Entry)];
      for (int Index = 0; Index < Array->GetCount(); ++Index)
        Sizes.push_back(static_cast<int>(Array->GetIntAtIndex(Index)));
    }
  }
  if (ADict.NameExists(SelectedViewKey))
    Layout.SelectedView = ADict.GetStrWithName(SelectedViewKey);
  if (ADict.NameExists(ExpandedSectionsKey)) {
    const auto* Array = CheckedCast<TSLArray>(ADict.GetObjWithName(ExpandedSectionsKey));
    for (int Index = 0; Index < Array->GetCount(); ++Index)
      Layout.ExpandedSections.push_back(Array->GetStrAtIndex(Index));
  }
  return Layout;
}

} // namespace strovia
