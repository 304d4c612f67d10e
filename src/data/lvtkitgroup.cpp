/*
 * Builds and queries the Levitor kits of one kit group. AddData reads a record's "Item" and skips
 * "None" and any ident already present. It resolves up to two Levitor names through the Levitor
 * manager, then stores a new kit that keeps a reference back to this group. GetData and
 * GetDataAtIndex look kits up by ident or by position.
 */
#include "data/lvtkitgroup.h"

#include "data/lvtdatamanager.h"
#include "data/readhelpers.h"

namespace strovia {

void TLvtKitGroup::AddData(TSLNamedCollection& Rec, const TLvtDataManager& ALevitors,
                           const std::function<void(const std::string&)>& AWarn) {
  const std::string Ident = Rec.GetStrWithName("Item");
  if (Ident == "None" || GetData(Ident) != nullptr)
    return;
  const std::string KitName = Rec.GetStrWithName("Name");
  // The count is read first. A count of 0 or less leaves Name empty and skips the lookup, so an
  // unused slot raises no warning.
  const auto Resolve = [&](const char* CountKey, const char* NameKey, int& Count,
                           std::string& Name) -> const TLvtData* {
    Count = ReadInt32(Rec, CountKey);
    if (Count <= 0)
      return nullptr;
    Name = Rec.GetStrWithName(NameKey);
    const TLvtData* Lvt = ALevitors.GetLvtData(Name);
    if (Lvt == nullptr) {
      // An unknown name keeps its text in Name, but its count drops to 0 to match the null pointer
      // handed to the kit.
      Count = 0;
      if (AWarn)
        AWarn("Levitor " + Name + " contained in Levitor kit " + KitName + " not found");
    }
    return Lvt;
  };
  int Count1 = 0;
  int Count2 = 0;
  std::string Name1;
  std::string Name2;
  const TLvtData* Lvt1 = Resolve("Lvt1_NrOfLvt", "Lvt1_Name", Count1, Name1);
  const TLvtData* Lvt2 = Resolve("Lvt2_NrOfLvt", "Lvt2_Name", Count2, Name2);
  FKits.push_back(std::make_unique<TLvtKitData>(Rec, *this, Lvt1, Count1, std::move(Name1), Lvt2,
                                                Count2, std::move(Name2)));
}

// Linear search, first match in insertion order. AddData refuses repeated idents, so at most one
// kit can match.
const TLvtKitData* TLvtKitGroup::GetData(const std::string& AIdent) const {
  for (const auto& Kit : FKits)
    if (Kit->GetIdent() == AIdent)
      return Kit.get();
  return nullptr;
}

const TLvtKitData* TLvtKitGroup::GetDataAtIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    return nullptr;
  return FKits[static_cast<std::size_t>(AIndex)].get();
}

} // namespace strovia
