/*
 * Keeps a dictionary's entries in a vector of name/object pairs in insertion order. SetObjWithName
 * retains each object it stores, and removal, Clear and destruction release it. Name lookups scan
 * linearly up to kIndexThreshold entries. Above that they probe an open-addressing table of
 * positions, which is rebuilt lazily after a removal or when it would fill past half.
 * InitComposite builds entries from a flat list of alternating keys and values, and
 * EncodeCompositeContent writes them back in that shape.
 */
#include "script/sldictionary.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/slcompdata.h"
#include "script/slident.h"
#include "script/slnamecase.h"

namespace strovia {

namespace {
// Up to this many entries a linear scan is used and no table is kept; with 9 entries the first
// lookup builds the table.
constexpr std::size_t kIndexThreshold = 8;

// Empty when the element carries no debug info, so the message then has no location; Index is the
// position in the flat key/value list, not an entry number.
std::string LocationText(TSLObject* Element, int Index) {
  TDbgInfo* Info = Element ? Element->GetDbgInfo() : nullptr;
  if (Info == nullptr) return {};
  return "at line " + std::to_string(Info->GetTokLine()) + " and index " + std::to_string(Index);
}
} // namespace

TSLDictionary::~TSLDictionary() {
  // Drops the share the dictionary holds on each stored object.
  for (TEntry& Entry : FDict)
    if (Entry.Obj) Entry.Obj->ReleaseNoThrow();
}

TSLObject* TSLDictionary::GetObjAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount())
    RaiseError(std::string(ClassName()) + ".GetObjAtIndex: index (" + std::to_string(Index) + ") out of bounds (" +
               std::to_string(GetCount()) + ")");
  return FDict[static_cast<std::size_t>(Index)].Obj;
}

int TSLDictionary::IndexOfObject(const TSLObject* Obj) const {
  for (std::size_t I = 0; I < FDict.size(); ++I)
    if (FDict[I].Obj == Obj) return static_cast<int>(I);
  return -1;
}

void TSLDictionary::Clear() {
  std::vector<TEntry> Old;
  // Swapping the entries out first means the dictionary is already empty while the old objects are
  // being released.
  Old.swap(FDict);
  FIndex.clear();
  FIndexValid = false;
  for (TEntry& Entry : Old)
    if (Entry.Obj) Entry.Obj->ReleaseNoThrow();
}

TSLObject* TSLDictionary::GetObjWithName(const std::string& AName) const {
  const int Index = IndexOfName(AName);
  if (Index < 0) RaiseError(std::string(ClassName()) + " error: no object named " + AName);
  return FDict[static_cast<std::size_t>(Index)].Obj;
}

void TSLDictionary::SetObjWithName(const std::string& AName, TSLObject* Obj) {
  if (NameExists(AName))
    RaiseError(std::string(ClassName()) + ".SetObjWithName: object with name '" + AName + "' already exists");
  FDict.push_back({AName, Obj});
  if (Obj) Obj->Retain();
  if (FIndexValid) {
    // Rebuilds when the table would pass half full, so probing always meets an empty slot. With 64
    // slots, 31 entries give 64, which is not above 64, so the entry is inserted; 32 entries give
    // 66, which triggers a rebuild to 256 slots.
    if ((FDict.size() + 1) * 2 > FIndex.size()) RebuildIndex();
    else IndexEntry(static_cast<uint32_t>(FDict.size() - 1));
  }
}

void TSLDictionary::RemoveNamedObject(const std::string& AName) {
  const int Index = IndexOfName(AName);
  if (Index < 0)
    RaiseError(std::string(ClassName()) + ".RemoveObject: no object found with name '" + AName + "'");
  TSLObject* Old = FDict[static_cast<std::size_t>(Index)].Obj;
  FDict.erase(FDict.begin() + Index);
  // Erasing shifts every later position down by one, so the stored positions are stale; the table
  // is rebuilt on the next hashed lookup.
  FIndexValid = false;
  if (Old) Old->ReleaseNoThrow();
}

std::string TSLDictionary::NameAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount())
    RaiseError(std::string(ClassName()) + ".GetNameAtIndex: index (" + std::to_string(Index) + ") out of bounds (" +
               std::to_string(GetCount()) + ")");
  return FDict[static_cast<std::size_t>(Index)].Name;
}

int TSLDictionary::IndexOfName(const std::string& AName) const {
  if (FDict.size() <= kIndexThreshold) {
    for (std::size_t I = 0; I < FDict.size(); ++I)
      if (SameName(FDict[I].Name, AName)) return static_cast<int>(I);
    return -1;
  }
  if (!FIndexValid) RebuildIndex();
  const std::size_t Mask = FIndex.size() - 1;
  // Linear probing starts at the hash slot, and the mask works because the table size is always a
  // power of two. NameHash must give the same value for any names SameName treats as equal, or a
  // probe could stop before reaching the entry.
  for (std::size_t Slot = NameHash(AName) & Mask;; Slot = (Slot + 1) & Mask) {
    const uint32_t Entry = FIndex[Slot];
    // An empty slot ends the probe chain, so the name is absent.
    if (Entry == 0) return -1;
    if (SameName(FDict[Entry - 1].Name, AName)) return static_cast<int>(Entry - 1);
  }
}

void TSLDictionary::RebuildIndex() const {
  std::size_t Size = 16;
  while (Size < (FDict.size() + 1) * 4) Size *= 2;
  FIndex.assign(Size, 0);
  for (std::size_t I = 0; I < FDict.size(); ++I) IndexEntry(static_cast<uint32_t>(I));
  FIndexValid = true;
}

void TSLDictionary::IndexEntry(uint32_t Position) const {
  const std::size_t Mask = FIndex.size() - 1;
  std::size_t Slot = NameHash(FDict[Position].Name) & Mask;
  while (FIndex[Slot] != 0) Slot = (Slot + 1) & Mask;
  // Positions are stored plus one so that 0 can mark an empty slot.
  FIndex[Slot] = Position + 1;
}

void TSLDictionary::SetCapacity(int Capacity) {
  if (Capacity > 0) FDict.reserve(static_cast<std::size_t>(Capacity));
}

TRef<TSLDictionary> TSLDictionary::CopyDictionary() { return RefCast<TSLDictionary>(CopyObject()); }

void TSLDictionary::InitComposite(TSLCompData& CompData) {
  const int Count = CompData.GetElementCount();
  // All keys are checked before any entry is added, so a bad key leaves the dictionary unchanged.
  for (int I = 0; I < Count; I += 2) {
    TSLObject* Key = CompData.GetElementAtIndex(I);
    auto* Ident = Key != nullptr && Key->IsKindOf(TSLIdent::StaticClassInfo()) ? static_cast<TSLIdent*>(Key) : nullptr;
    if (Ident == nullptr) {
      std::string Message = "illegal key (";
      Message.append(Key ? Key->ClassName() : "nil").append(") in dictionary ").append(LocationText(Key, I));
      RaiseError(Message);
    }
    if (Ident->GetExecutable()) {
      std::string Message = "executable key '";
      Message.append(Ident->GetIdentValue()).append("' in dictionary ").append(LocationText(Key, I));
      RaiseError(Message);
    }
  }
  // Checked after the keys, so in an odd list a bad key is reported first. With /a 1 /b both keys
  // pass and this error follows. Count is at least one here, so element 0 exists.
  if (Count % 2 != 0) {
    TDbgInfo* Info = CompData.GetElementAtIndex(0)->GetDbgInfo();
    RaiseError("odd number of objects in dictionary " +
               (Info ? "starting at line " + std::to_string(Info->GetTokLine()) + " " : std::string()));
  }
  FDict.reserve(FDict.size() + static_cast<std::size_t>(Count / 2));
  for (int I = 0; I < Count; I += 2)
    AddObject(static_cast<TSLIdent*>(CompData.GetElementAtIndex(I))->GetIdentValue(),
              CompData.GetElementAtIndex(I + 1));
}

// Writes each name as a literal ident followed by its value, the alternating shape that
// InitComposite reads back.
void TSLDictionary::EncodeCompositeContent(TEncoderInterface& Encoder) {
  for (std::size_t I = 0; I < FDict.size(); ++I) {
    Encoder.EncodeIdent(FDict[I].Name, false);
    Encoder.EncodeObject(FDict[I].Obj);
  }
}

} // namespace strovia
