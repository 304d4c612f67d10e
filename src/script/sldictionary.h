#pragma once

#include "script/slnamedcollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

// Named values in insertion order (type letter D): the record format of every
// file. Names compare without regard to case and keep the spelling of their
// insertion. Lookups go through a hash index once the dictionary holds more
// than a handful of entries, so catalogue-sized dictionaries stay fast.
class TSLDictionary : public TSLNamedCollection {
  STROVIA_SL_CLASS(TSLDictionary, TSLNamedCollection)
public:
  static constexpr char kCompositeType = 'D';
  TSLDictionary() = default;
  ~TSLDictionary() override;
  static TSLDictionary* Create(bool AutoRelease) { return NewObject<TSLDictionary>(AutoRelease); }

  int GetCount() const override { return static_cast<int>(FDict.size()); }
  TSLObject* GetObjAtIndex(int Index) const override;
  int IndexOfObject(const TSLObject* Obj) const override;
  void Clear() override;

  // Fails with "... error: no object named ..." when missing.
  TSLObject* GetObjWithName(const std::string& AName) const override;
  // Adds; fails when the name exists (there is no replace).
  void SetObjWithName(const std::string& AName, TSLObject* Obj) override;
  void RemoveNamedObject(const std::string& AName) override;
  std::string NameAtIndex(int Index) const override;
  bool NameExists(const std::string& AName) const override { return IndexOfName(AName) >= 0; }
  int IndexOfName(const std::string& AName) const override;

  int GetCapacity() const { return static_cast<int>(FDict.capacity()); }
  void SetCapacity(int Capacity);
  // Accepted and ignored: entries always stay in insertion order.
  void SetSorted(bool) {}

  TRef<TSLDictionary> CopyDictionary();

  TSLComposite* CreateEmptyComposite() const override { return new TSLDictionary(); }
  // Literal-name keys alternating with values; see the error texts there.
  void InitComposite(TSLCompData& CompData) override;
  void EncodeCompositeContent(TEncoderInterface& Encoder) override;
  char GetCompositeType() const override { return kCompositeType; }
  void ReleaseContents() override { Clear(); }

private:
  struct TEntry {
    std::string Name;
    TSLObject* Obj;
  };

  void RebuildIndex() const;
  void IndexEntry(uint32_t Position) const;

  std::vector<TEntry> FDict;
  // Open-addressing table of entry positions + 1 (0 = empty slot); built
  // lazily, only for dictionaries above kIndexThreshold entries.
  mutable std::vector<uint32_t> FIndex;
  mutable bool FIndexValid = false;
};

} // namespace strovia
