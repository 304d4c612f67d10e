/*
 * Manages 16-bit storage IDs as 1-based indices into FIDList, whose empty slots mark destroyed
 * IDs; ID 0 never names an entry. Creation returns an existing name's ID, otherwise reuses the
 * first empty slot, otherwise appends. Lookup and destroy reject 0, IDs past the list and emptied
 * slots.
 */
#include "script/storageidmanager.h"

#include "script/error.h"

namespace strovia {

namespace {
const std::string ClassName = "TStorageIDManager";
}

uint16_t TStorageIDManager::CreateStorageID(const std::string& Name, TSLObject* Data) {
  int Existing = -1;
  // A name already registered keeps its ID, and its Data is not replaced.
  if (NameExist(Name, Existing))
    return static_cast<uint16_t>(Existing);
  for (std::size_t I = 0; I < FIDList.size(); ++I) {
    if (!FIDList[I]) {
      FIDList[I] = TStorageIDInfo{Name, Data};
      return static_cast<uint16_t>(I + 1);
    }
  }
  // ID 0 is reserved for "no storage", so 65535 names is the ceiling.
  if (FIDList.size() >= 0xFFFF)
    RaiseError(ClassName + ".CreateStorageID: no free StorageID left");
  FIDList.emplace_back(TStorageIDInfo{Name, Data});
  return static_cast<uint16_t>(FIDList.size());
}

void TStorageIDManager::DestroyStorageID(uint16_t StorageID) {
  const std::string Id = std::to_string(StorageID);
  if (StorageID == 0)
    RaiseError(ClassName + ".DestroyStorageID: StorageID " + Id + " is not a valid ID");
  if (StorageID > FIDList.size())
    RaiseError(ClassName + ".DestroyStorageID: StorageID " + Id + " does not exist");
  // Destroying only empties the slot, so later IDs keep their numbers and the next new name reuses
  // the slot.
  auto& Slot = FIDList[StorageID - 1u];
  if (!Slot)
    RaiseError(ClassName + ".DestroyStorageID: StorageID " + Id + " was already deleted");
  Slot.reset();
}

bool TStorageIDManager::NameExist(const std::string& Name, int& ID) const {
  ID = -1;
  for (std::size_t I = 0; I < FIDList.size(); ++I) {
    if (FIDList[I] && FIDList[I]->Name == Name) {
      ID = static_cast<int>(I + 1);
      return true;
    }
  }
  return false;
}

TStorageIDInfo& TStorageIDManager::GetIDInfo(uint16_t StorageID) {
  const std::string Id = std::to_string(StorageID);
  // ID 0 is below the list: it names no entry at all.
  if (StorageID == 0 || StorageID > FIDList.size())
    RaiseError(ClassName + ".GetIDInfo: ID " + Id + " does not exist");
  auto& Slot = FIDList[StorageID - 1u];
  if (!Slot)
    RaiseError(ClassName + ".GetIDInfo: ID " + Id + " was deleted");
  return *Slot;
}

} // namespace strovia
