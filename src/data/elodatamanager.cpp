/*
 * Builds the drive list from record arrays, keeping the first drive of each name and recording the
 * custom drive with its values as loaded. Lookups are linear scans in load order.
 */
#include "data/elodatamanager.h"

#include "script/slnamedcollection.h"
#include "script/slarray.h"

namespace strovia {

void TEloDataManager::ReadFromArray(const TSLArray& ElecArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup) {
  for (int I = 0; I < ElecArray.GetCount(); ++I) {
    // The drive is built before the name check, so a bad record fails even when its name is
    // already loaded.
    auto Drive = std::make_unique<TElecData>(*CheckedCast<TSLNamedCollection>(ElecArray.GetObjAtIndex(I)), ANamePrefix);
    if (TElecData* Loaded = GetElectronic(Drive->GetEloName())) {
      if (!Loaded->GetUserGroups().Contains(0)) Loaded->AddUserGroup(AUserGroup);
      continue;
    }
    Drive->AddUserGroup(AUserGroup);
    // If several custom drives are read, the last one wins. The defaults are copied here, before
    // any setter can change them.
    if (Drive->GetIsCustomDrive()) {
      FCustomDrive = Drive.get();
      FCustomDriveDefaultCurrent = Drive->GetEloPhCurMax();
      FCustomDriveDefaultGain = Drive->GetEloGainMax();
      FCustomDriveDefaultCapacitance = Drive->GetEloZkCapPerAxis();
      FCustomDriveDefaultDcLinkVoltMin = Drive->GetEloDcLinkVoltMin();
      FCustomDriveDefaultDcLinkVoltMax = Drive->GetEloDcLinkVoltMax();
    }
    FList.push_back(std::move(Drive));
  }
}

TElecData* TEloDataManager::GetElectronicAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return FList[static_cast<size_t>(Index)].get();
}

TElecData* TEloDataManager::GetElectronic(const std::string& AName) const {
  for (const auto& Drive : FList)
    if (Drive->GetEloName() == AName) return Drive.get();
  return nullptr;
}

TElecData* TEloDataManager::GetElectronicWithRefId(int32_t ARefId) const {
  return GetElectronicAtIndex(GetIndexOfElectronicWithRefId(ARefId));
}

// First match in load order; -1 when absent, which GetElectronicAtIndex turns into null.
int TEloDataManager::GetIndexOfElectronicWithRefId(int32_t ARefId) const {
  for (size_t I = 0; I < FList.size(); ++I)
    if (FList[I]->GetRefId() == ARefId) return static_cast<int>(I);
  return -1;
}

} // namespace strovia
