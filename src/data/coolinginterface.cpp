/*
 * Owns the cooling variants of one interface, drops a second variant of an already present type,
 * and tracks the default variant. Lookups go by index, by cooling type (remembering the last hit)
 * or by legacy identifier.
 */
#include "data/coolinginterface.h"

#include "data/coolingmanager.h"
#include "data/readhelpers.h"
#include "script/slnamedcollection.h"

namespace strovia {

void TCoolingInterface::AddCoolingData(const TSLNamedCollection& ARec) {
  // The variant is built before the check because its type id is known only after reading the
  // record; a duplicate is discarded, so the first of a type wins.
  auto Cooling = std::make_unique<TCoolingData>(ARec, *this, FCoolingManager);
  for (const auto& Entry : FEntries)
    if (Entry->GetCoolingType()->GetRefId() == Cooling->GetCoolingType()->GetRefId())
      return;
  // The first entry is the default until a flagged one arrives; each later flagged entry replaces
  // it.
  if (FDefaultCooling == nullptr || Cooling->IsDefault())
    FDefaultCooling = Cooling.get();
  FEntries.push_back(std::move(Cooling));
}

const TCoolingData* TCoolingInterface::GetCoolingAtIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    return nullptr;
  return FEntries[static_cast<std::size_t>(AIndex)].get();
}

const TCoolingData* TCoolingInterface::GetCoolingWithType(int32_t AType) const {
  // A repeated query for the same type returns the remembered entry without scanning.
  if (FLastFound != nullptr && FLastFound->GetCoolingType()->GetRefId() == AType)
    return FLastFound;
  for (const auto& Entry : FEntries)
    if (Entry->GetCoolingType()->GetRefId() == AType)
      return FLastFound = Entry.get();
  return nullptr;
}

const TCoolingData* TCoolingInterface::GetLegacyCooling(const std::string& AIdent) const {
  const auto& Names = TCoolingManager::GetLegacyNames();
  for (std::size_t K = 0; K < Names.size(); ++K) {
    if (Names[K] != AIdent)
      continue;
    for (const auto& Entry : FEntries)
      if (Entry->GetLegacyFlag() == static_cast<int32_t>(K + 1))
        return Entry.get();
    return nullptr;
  }
  return nullptr;
}

} // namespace strovia
