/*
 * Collects the cables of every cable section in read order and finds them by index or by full
 * name, prefix included, so the first record of a name keeps its data across all later sections.
 */
#include "data/cabdatamanager.h"

#include "script/slarray.h"

namespace strovia {

void TCabDataManager::ReadFromArray(const TSLArray& CabArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup) {
  for (int I = 0; I < CabArray.GetCount(); ++I) {
    // The record is wrapped before the duplicate check, so a cable whose name is already loaded is
    // built and then dropped.
    auto Cable = std::make_unique<TCableData>(*CheckedCast<TSLNamedCollection>(CabArray.GetObjAtIndex(I)), ANamePrefix);
    if (TCableData* Loaded = GetCable(Cable->GetCabName())) {
      if (!Loaded->GetUserGroups().Contains(0)) Loaded->AddUserGroup(AUserGroup);
      continue;
    }
    Cable->AddUserGroup(AUserGroup);
    FList.push_back(std::move(Cable));
  }
}

TCableData* TCabDataManager::GetCableAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return FList[static_cast<size_t>(Index)].get();
}

// Linear, case-sensitive search; the first cable of that name is returned.
TCableData* TCabDataManager::GetCable(const std::string& AName) const {
  for (const auto& Cable : FList)
    if (Cable->GetCabName() == AName) return Cable.get();
  return nullptr;
}

} // namespace strovia
