/*
 * Loads Levitor kit records into groups keyed by "GroupName" and answers queries over them.
 * ReadFromArray creates a group the first time its name appears, so groups keep the order of first
 * appearance. Each record goes to its group together with the shared Levitor table and warning
 * sink.
 */
#include "data/lvtkitmanager.h"

#include "data/readhelpers.h"
#include "script/slarray.h"

namespace strovia {

void TLvtKitManager::ReadFromArray(const TSLArray& ADataArray) {
  for (int I = 0; I < ADataArray.GetCount(); ++I) {
    TSLNamedCollection& Rec = RecordAt(ADataArray, I);
    const std::string GroupName = Rec.GetStrWithName("GroupName");
    // Groups are matched by exact name with a linear search.
    TLvtKitGroup* Group = FindGroup(GroupName);
    if (Group == nullptr) {
      FGroups.push_back(std::make_unique<TLvtKitGroup>(GroupName));
      Group = FGroups.back().get();
    }
    Group->AddData(Rec, FLevitors, FWarn);
  }
}

const TLvtKitGroup* TLvtKitManager::GetGroup(const std::string& AName) const {
  return FindGroup(AName);
}

// Const, yet returns a mutable group so ReadFromArray can add to it. FGroups owns every group.
TLvtKitGroup* TLvtKitManager::FindGroup(const std::string& AName) const {
  for (const auto& Group : FGroups)
    if (Group->GetName() == AName)
      return Group.get();
  return nullptr;
}

const TLvtKitGroup* TLvtKitManager::GetGroupAtIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetGroupCount())
    return nullptr;
  return FGroups[static_cast<std::size_t>(AIndex)].get();
}

// Sums the group counts: groups of 3 and 2 kits give 5.
int TLvtKitManager::GetKitCount() const {
  int Count = 0;
  for (const auto& Group : FGroups)
    Count += Group->GetCount();
  return Count;
}

} // namespace strovia
