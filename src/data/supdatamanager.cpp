/*
 * Owns the supply records in load order and answers lookups by index, name, reference id or custom
 * supply type; each lookup returns null instead of failing.
 */
#include "data/supdatamanager.h"

#include "script/slarray.h"

namespace strovia {

void TSupDataManager::ReadFromArray(const TSLArray& SupArray) {
  for (int I = 0; I < SupArray.GetCount(); ++I) {
    auto Supply = std::make_unique<TSupplyData>(*CheckedCast<TSLNamedCollection>(SupArray.GetObjAtIndex(I)));
    // A later custom supply of the same type overwrites the slot. The raw pointer stays valid
    // because moving the unique_ptr into FList does not move the record.
    if (Supply->GetIsCustomSupply()) FCustomSupply[static_cast<size_t>(Supply->GetSupType())] = Supply.get();
    FList.push_back(std::move(Supply));
  }
}

TSupplyData* TSupDataManager::GetSupplyAtIndex(int Index) const {
  if (Index < 0 || Index >= GetSupplyCount()) return nullptr;
  return FList[static_cast<size_t>(Index)].get();
}

TSupplyData* TSupDataManager::GetSupply(const std::string& AName) const {
  // Linear scan, so with duplicate names the first one loaded wins.
  for (const auto& Supply : FList)
    if (Supply->GetName() == AName) return Supply.get();
  return nullptr;
}

TSupplyData* TSupDataManager::GetSupplyWithRefId(int32_t ARefId) const {
  for (const auto& Supply : FList)
    if (Supply->GetRefId() == ARefId) return Supply.get();
  return nullptr;
}

TSupplyData* TSupDataManager::GetCustomSupply(int ASupplyType) const {
  if (ASupplyType < 0 || ASupplyType >= kSupplyTypeCount) return nullptr;
  return FCustomSupply[static_cast<size_t>(ASupplyType)];
}

} // namespace strovia
