/*
 * Keeps an ordered vector of raw object pointers, and each non-null entry holds one retain. The
 * public methods check their index and raise, then hand the work to the Array* helpers, which skip
 * those checks. Removing, replacing, clearing and destroying release what was dropped. AddDecoded
 * fills the list from decoded composite data.
 */
#include "script/slarray.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/slcompdata.h"

#include <algorithm>

namespace strovia {

TSLArray::~TSLArray() {
  for (TSLObject* Obj : FArr)
    if (Obj)
      Obj->ReleaseNoThrow();
}

void TSLArray::RaiseIndexError(const char* Operation, int Index) const {
  RaiseError(std::string(ClassName()) + "." + Operation + ": index (" + std::to_string(Index) +
             ") out of bounds (" + std::to_string(GetCount()) + ")");
}

void TSLArray::SetCount(int Count) {
  if (Count < 0)
    RaiseIndexError("SetCount", Count);
  if (Count > GetCount()) {
    // Growing pads with nulls, which hold no reference and so need no retain.
    FArr.resize(static_cast<std::size_t>(Count), nullptr);
    return;
  }
  while (GetCount() > Count) {
    // Each entry leaves the vector before it is released, so code run by a release never finds it
    // in the list.
    TSLObject* Last = FArr.back();
    FArr.pop_back();
    if (Last)
      Last->ReleaseNoThrow();
  }
}

TSLObject* TSLArray::GetObjAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount())
    RaiseError(std::string(ClassName()) + ".ObjectAtIndex: no object to fetch at index " +
               std::to_string(Index));
  return FArr[static_cast<std::size_t>(Index)];
}

void TSLArray::SetObjAtIndex(int Index, TSLObject* Obj) {
  if (Index < 0 || Index > GetCount())
    RaiseIndexError("SetObjAtIndex", Index);
  ArraySetObjAtIndex(Index, Obj);
}

void TSLArray::ArraySetObjAtIndex(int Index, TSLObject* Obj) {
  if (Obj)
    Obj->Retain();
  if (Index == GetCount()) {
    try {
      // If push_back cannot allocate, the retain above is undone so that Obj does not keep a count
      // it never stored.
      FArr.push_back(Obj);
    } catch (...) {
      if (Obj)
        Obj->ReleaseNoThrow();
      throw;
    }
    return;
  }
  TSLObject*& Slot = FArr[static_cast<std::size_t>(Index)];
  TSLObject* Old = Slot;
  // The slot points to Obj before Old is released, so the array never holds a pointer that the
  // release may have freed.
  Slot = Obj;
  if (Old)
    Old->ReleaseNoThrow();
}

void TSLArray::DelObjAtIndex(int Index) {
  if (Index < 0 || Index >= GetCount())
    RaiseIndexError("DelObjAtIndex", Index);
  ArrayDelObjAtIndex(Index);
}

void TSLArray::ArrayDelObjAtIndex(int Index) {
  TSLObject* Old = FArr[static_cast<std::size_t>(Index)];
  FArr.erase(FArr.begin() + Index);
  if (Old)
    Old->ReleaseNoThrow();
}

void TSLArray::InsObjAtIndex(int Index, TSLObject* Obj) {
  if (Index < 0 || Index > GetCount())
    RaiseIndexError("InsObjAtIndex", Index);
  ArrayInsObjAtIndex(Index, Obj);
}

void TSLArray::ArrayInsObjAtIndex(int Index, TSLObject* Obj) {
  // Inserting before the retain means a failed insert leaves nothing retained.
  FArr.insert(FArr.begin() + Index, Obj);
  if (Obj)
    Obj->Retain();
}

int TSLArray::IndexOfObject(const TSLObject* Obj) const {
  const auto It = std::find(FArr.begin(), FArr.end(), Obj);
  return It == FArr.end() ? -1 : static_cast<int>(It - FArr.begin());
}

void TSLArray::Clear() {
  std::vector<TSLObject*> Old;
  // The list is emptied before any release runs, so code triggered by a release sees an empty
  // array.
  Old.swap(FArr);
  for (TSLObject* Obj : Old)
    if (Obj)
      Obj->ReleaseNoThrow();
}

void TSLArray::SetCapacity(int Capacity) {
  // A capacity of 0 or less is ignored.
  if (Capacity > 0)
    FArr.reserve(static_cast<std::size_t>(Capacity));
}

void TSLArray::MoveObject(int FromIndex, int ToIndex) {
  const int Count = GetCount();
  if (FromIndex < 0 || FromIndex >= Count || ToIndex < 0 || ToIndex >= Count)
    RaiseError(std::string(ClassName()) + ".MoveObject: Index out of bounds (Elements: " +
               std::to_string(Count) + " FromIndex: " + std::to_string(FromIndex) +
               " ToIndex: " + std::to_string(ToIndex) + ")");
  // No retain or release is needed, because the same pointer stays in the list. ToIndex counts
  // after the removal: [a,b,c] moved from 0 to 2 gives [b,c] and then [b,c,a].
  TSLObject* Moved = FArr[static_cast<std::size_t>(FromIndex)];
  FArr.erase(FArr.begin() + FromIndex);
  FArr.insert(FArr.begin() + ToIndex, Moved);
}

void TSLArray::Pack() {
  // Nulls hold no reference, so dropping them releases nothing.
  FArr.erase(std::remove(FArr.begin(), FArr.end(), nullptr), FArr.end());
}

TRef<TSLArray> TSLArray::CopyArray() {
  return RefCast<TSLArray>(CopyObject());
}

void TSLArray::InitComposite(TSLCompData& CompData) {
  AddDecoded(CompData, false);
}

void TSLArray::AddDecoded(TSLCompData& CompData, bool AtBottom) {
  // What AddObject per element does, without its per-call checks: there is
  // room for every element, so nothing below can fail half-way.
  const auto Count = static_cast<std::size_t>(CompData.GetElementCount());
  const std::size_t OldCount = FArr.size();
  FArr.reserve(OldCount + Count);
  for (std::size_t I = 0; I < Count; ++I) {
    TSLObject* Obj = CompData.GetNextElement();
    if (Obj)
      Obj->Retain();
    FArr.push_back(Obj);
  }
  // Example: [x,y] with decoded p,q,r first becomes [x,y,p,q,r]. Reversing the tail gives
  // [x,y,r,q,p], and rotating it to the front gives [r,q,p,x,y], the same as inserting p, then q,
  // then r, each at index 0.
  if (AtBottom) {
    std::reverse(FArr.begin() + static_cast<std::ptrdiff_t>(OldCount), FArr.end());
    std::rotate(FArr.begin(), FArr.begin() + static_cast<std::ptrdiff_t>(OldCount), FArr.end());
  }
}

void TSLArray::EncodeCompositeContent(TEncoderInterface& Encoder) {
  const int Count = GetCount();
  // Null entries are passed to the encoder as null.
  for (int I = 0; I < Count; ++I)
    Encoder.EncodeObject(GetObjAtIndex(I));
}

} // namespace strovia
