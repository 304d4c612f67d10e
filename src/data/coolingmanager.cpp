/*
 * Fills the cooling tables from each loaded data file and answers lookups on them. Load reads the
 * optional group and type tables, then places each "CoolingData" record in the interface named by
 * its "CoolingInterface" field, creating that interface the first time the name appears. The
 * vector owns the interfaces in order of first appearance, while the name map holds non-owning
 * pointers into it.
 */
#include "data/coolingmanager.h"

#include "data/readhelpers.h"
#include "script/slarray.h"
#include "script/slnamedcollection.h"

namespace strovia {

const std::array<std::string, 4>& TCoolingManager::GetLegacyNames() {
  static const std::array<std::string, 4> Names = {"Flange", "Fan", "Compair", "Fluid"};
  return Names;
}

void TCoolingManager::Load(const TSLNamedCollection& ADict) {
  if (const TSLArray* Groups = FindArray(ADict, "RefCoolingGroup"))
    FCoolingGroups.ReadFromArray(*Groups);
  if (const TSLArray* Types = FindArray(ADict, "RefCoolingType"))
    FCoolingTypes.ReadFromArray(*Types);
  const TSLArray* Coolings = FindArray(ADict, "CoolingData");
  if (Coolings == nullptr)
    return;
  for (int I = 0; I < Coolings->GetCount(); ++I) {
    const TSLNamedCollection& Rec = RecordAt(*Coolings, I);
    const std::string Name = Rec.GetStrWithName("CoolingInterface");
    // operator[] inserts a null pointer for an unseen name, so one lookup serves both the test and
    // the store; a name seen in an earlier file reuses its interface.
    TCoolingInterface*& Interface = FInterfaceByName[Name];
    if (Interface == nullptr) {
      FInterfaces.push_back(std::make_unique<TCoolingInterface>(*this, Name));
      Interface = FInterfaces.back().get();
    }
    Interface->AddCoolingData(Rec);
  }
}

const TCoolingInterface* TCoolingManager::GetInterfaceWithName(const std::string& AName) const {
  const auto It = FInterfaceByName.find(AName);
  return It == FInterfaceByName.end() ? nullptr : It->second;
}

const TCoolingInterface* TCoolingManager::GetInterfaceAtIndex(int AIndex) const {
  // Negative or too large indices give null rather than an error.
  if (AIndex < 0 || AIndex >= GetInterfaceCount())
    return nullptr;
  return FInterfaces[static_cast<std::size_t>(AIndex)].get();
}

std::string TCoolingManager::GetCoolingCaption(int32_t AType) const {
  const TReferenceEntry* Type = FCoolingTypes.GetRefEntry(AType);
  return FCoolingGroups.GetRefEntry(Type->GetGroupId())->GetCaption() + " @ " + Type->GetCaption();
}

} // namespace strovia
