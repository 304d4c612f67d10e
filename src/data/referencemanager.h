#pragma once

#include "data/readhelpers.h"
#include "data/referenceentry.h"
#include "script/slarray.h"
#include "script/slnamedcollection.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace strovia {

// An id-keyed table of reference entries of one class, in load order, with
// its undefined entry (RefId 0, caption "Undefinied"). Tables only grow: the
// first definition of an id wins, also across files.
template <class TEntry = TReferenceEntry> class TReferenceManager {
public:
  using TEntryFactory = std::function<std::unique_ptr<TEntry>(const TSLNamedCollection* Rec,
                                                              int32_t ARefId, int32_t ASortIndex)>;

  TReferenceManager()
      : TReferenceManager([](const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex) {
          return std::make_unique<TEntry>(Rec, ARefId, ASortIndex);
        }) {}
  explicit TReferenceManager(TEntryFactory AFactory)
      : FFactory(std::move(AFactory)), FUndefined(FFactory(nullptr, 0, 0)) {}
  TReferenceManager(const TReferenceManager&) = delete;
  TReferenceManager& operator=(const TReferenceManager&) = delete;

  // Appends every record whose "RefId" is neither 0 nor present already.
  void ReadFromArray(const TSLArray& RefArray) {
    for (int I = 0; I < RefArray.GetCount(); ++I) {
      const TSLNamedCollection& Rec = RecordAt(RefArray, I);
      const int32_t RefId = ReadInt32(Rec, "RefId");
      if (RefId == 0 || EntryExists(RefId))
        continue;
      const int32_t SortIndex = ReadInt32Or(Rec, "SortId", 0);
      FIndexOfId.emplace(RefId, FEntries.size());
      FEntries.push_back(FFactory(&Rec, RefId, SortIndex));
    }
  }

  // The entry with ARefId, else the undefined entry; never null.
  const TEntry* GetRefEntry(int32_t ARefId) const {
    const auto It = FIndexOfId.find(ARefId);
    return It == FIndexOfId.end() ? FUndefined.get() : FEntries[It->second].get();
  }
  bool EntryExists(int32_t ARefId) const { return FIndexOfId.count(ARefId) != 0; }
  // Exact match on "Ident", else the undefined entry.
  const TEntry* GetRefEntryWithIdent(const std::string& AIdent) const {
    for (const auto& Entry : FEntries)
      if (Entry->GetIdent() == AIdent)
        return Entry.get();
    return FUndefined.get();
  }
  // Load order; null outside.
  const TEntry* GetSortedRefEntry(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetCount())
      return nullptr;
    return FEntries[static_cast<std::size_t>(AIndex)].get();
  }
  int GetCount() const { return static_cast<int>(FEntries.size()); }
  const TEntry* GetUndefinedEntry() const { return FUndefined.get(); }

private:
  TEntryFactory FFactory;
  std::unique_ptr<TEntry> FUndefined;
  std::vector<std::unique_ptr<TEntry>> FEntries;
  std::unordered_map<int32_t, std::size_t> FIndexOfId;
};

} // namespace strovia
