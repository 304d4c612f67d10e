#pragma once

#include "script/slcomposite.h"

#include <cstdint>
#include <functional>
#include <string>

namespace strovia {

class TSLCollection;

// What ForEach hands to its callback for each visited object.
struct TForEachInfo {
  TSLObject* Obj = nullptr;
  std::string Name;
  int Level = 0;
  TSLCollection* Parent = nullptr;
  int Index = 0;
};
using TForEachCallback = std::function<void(const TForEachInfo& Info, bool& Abort)>;

// An indexed collection. Every stored non-null object is retained and
// released again when its entry is overwritten, removed or cleared.
class TSLCollection : public TSLComposite {
  STROVIA_SL_CLASS(TSLCollection, TSLComposite)
public:
  virtual void SetCount(int Count) = 0;
  virtual int GetCount() const = 0;
  virtual TSLObject* GetObjAtIndex(int Index) const = 0;
  virtual void SetObjAtIndex(int Index, TSLObject* Obj) = 0;
  virtual void DelObjAtIndex(int Index) = 0;
  virtual void InsObjAtIndex(int Index, TSLObject* Obj) = 0;
  // Position of this very object (identity), or -1.
  virtual int IndexOfObject(const TSLObject* Obj) const = 0;
  virtual void Clear() = 0;

  void AddObject(TSLObject* Obj) { SetObjAtIndex(GetCount(), Obj); }
  void AddObject(const TRef<TSLObject>& Obj) { AddObject(Obj.Get()); }
  void InsertObject(int Index, TSLObject* Obj) { InsObjAtIndex(Index, Obj); }
  void RemoveObject(int Index) { DelObjAtIndex(Index); }

  // Typed getters fail with the type-mismatch error unless the entry is a
  // scalar of exactly that kind (an integer is not a float).
  std::string GetStrAtIndex(int Index) const;
  int64_t GetIntAtIndex(int Index) const;
  double GetFloatAtIndex(int Index) const;
  bool GetBoolAtIndex(int Index) const;
  // Typed setters change a same-kind scalar in place, else store a new one.
  void SetStrAtIndex(int Index, const std::string& AString);
  void SetIntAtIndex(int Index, int64_t ALongint);
  void SetFloatAtIndex(int Index, double ADouble);
  void SetBoolAtIndex(int Index, bool ABoolean);

  // Depth-first walk, entries before their children; true when it ran to the
  // end. A collection already on the current path is not entered again.
  bool ForEach(const TForEachCallback& Callback, bool IncludeRoot);

  // Same class (or derived), same count, entries equal pairwise.
  bool IsEqual(TSLObject* Obj) override;
  // Clear, take over the name, then store a copy of every entry.
  void AssignObject(TSLObject* Obj) override;
  // A deep copy; shared composites stay shared and cycles stay cycles.
  TRef<TSLObject> CopyObject() override;

protected:
  // The name of entry Index for named collections, empty otherwise.
  virtual std::string EntryName(int Index) const;
  virtual bool EntriesEqual(TSLCollection& Other);
  virtual void AssignEntries(TSLCollection& Source);
};

} // namespace strovia
