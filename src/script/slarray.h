#pragma once

#include "script/slcollection.h"

#include <vector>

namespace strovia {

// Ordered list of object references (type letter A); null entries allowed.
class TSLArray : public TSLCollection {
  STROVIA_SL_CLASS(TSLArray, TSLCollection)
public:
  static constexpr char kCompositeType = 'A';
  TSLArray() = default;
  ~TSLArray() override;
  static TSLArray* Create(bool AutoRelease) { return NewObject<TSLArray>(AutoRelease); }

  // Growing appends null entries; shrinking releases the removed ones.
  void SetCount(int Count) override;
  int GetCount() const override { return static_cast<int>(FArr.size()); }
  TSLObject* GetObjAtIndex(int Index) const override;
  // Index == Count appends; the new object is retained before the old one is
  // released, so storing an object over itself is safe.
  void SetObjAtIndex(int Index, TSLObject* Obj) override;
  void DelObjAtIndex(int Index) override;
  void InsObjAtIndex(int Index, TSLObject* Obj) override;
  int IndexOfObject(const TSLObject* Obj) const override;
  void Clear() override;

  int GetCapacity() const { return static_cast<int>(FArr.capacity()); }
  void SetCapacity(int Capacity);
  void MoveObject(int FromIndex, int ToIndex);
  // Removes every null entry, keeping the order of the rest.
  void Pack();

  TRef<TSLArray> CopyArray();

  TSLComposite* CreateEmptyComposite() const override { return new TSLArray(); }
  void InitComposite(TSLCompData& CompData) override;
  void EncodeCompositeContent(TEncoderInterface& Encoder) override;
  char GetCompositeType() const override { return kCompositeType; }
  void ReleaseContents() override { Clear(); }

protected:
  [[noreturn]] void RaiseIndexError(const char* Operation, int Index) const;
  // The list itself, for the stack's translated operations.
  void ArraySetObjAtIndex(int Index, TSLObject* Obj);
  void ArrayDelObjAtIndex(int Index);
  void ArrayInsObjAtIndex(int Index, TSLObject* Obj);
  // Adds the decoded elements, retaining each: appended in text order, or
  // with AtBottom each inserted before the first entry, as a stack adds.
  void AddDecoded(TSLCompData& CompData, bool AtBottom);

private:
  std::vector<TSLObject*> FArr;
};

} // namespace strovia
