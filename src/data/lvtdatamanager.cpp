/*
 * Loads the catalogue Levitors from an array of records. Each record's family is resolved through
 * its "Lvt_Family" id, and every Levitor gets the same layout. Lookups are by index or by name.
 */
#include "data/lvtdatamanager.h"

#include "data/layoutdatamanager.h"
#include "data/readhelpers.h"

namespace strovia {

namespace {
// Every Levitor is drawn with the one Levitor layout.
constexpr int32_t kLevitorLayoutId = 137;
} // namespace

void TLvtDataManager::ReadFromArray(const TSLArray& ADataArray, const std::string&,
                                    TUserGroupIndex) {
  for (int I = 0; I < ADataArray.GetCount(); ++I) {
    TSLNamedCollection& Rec = RecordAt(ADataArray, I);
    const TLvtFamilyReferenceEntry* Family = FFamilies.GetRefEntry(ReadInt32(Rec, "Lvt_Family"));
    FList.push_back(std::make_unique<TLvtData>(Rec, *Family, FLayouts.GetLayout(kLevitorLayoutId)));
  }
}

TLvtData* TLvtDataManager::GetLvtDataAtIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    return nullptr;
  return FList[static_cast<std::size_t>(AIndex)].get();
}

TLvtData* TLvtDataManager::GetLvtData(const std::string& AName) const {
  // A linear search where the first match wins, so a later Levitor with a duplicate name is never
  // found.
  for (const auto& Lvt : FList)
    if (Lvt->GetName() == AName)
      return Lvt.get();
  return nullptr;
}

} // namespace strovia
