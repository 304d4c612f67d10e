/*
 * Loads module records into a list in load order and looks modules up by position or name. Each
 * module is built against the shared context and tagged with the user group of the array it came
 * from.
 */
#include "data/moduledatamanager.h"

#include "data/readhelpers.h"
#include "script/slarray.h"

namespace strovia {

void TModuleDataManager::ReadFromArray(const TSLArray& ADataArray, const std::string&,
                                       TUserGroupIndex AUserGroup) {
  for (int I = 0; I < ADataArray.GetCount(); ++I) {
    // Every record is added, even when its name repeats; GetModule then returns only the first.
    auto Module = std::make_unique<TModuleData>(RecordAt(ADataArray, I), FContext);
    Module->AddUserGroup(AUserGroup);
    FList.push_back(std::move(Module));
  }
}

TModuleData* TModuleDataManager::GetModuleAtIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    return nullptr;
  return FList[static_cast<std::size_t>(AIndex)].get();
}

TModuleData* TModuleDataManager::GetModule(const std::string& AName) const {
  for (const auto& Module : FList)
    if (Module->GetName() == AName)
      return Module.get();
  return nullptr;
}

} // namespace strovia
