/*
 * Maps stack indices onto the array's list positions with ListPosition (Count - 1 - Index), so the
 * top is the array's last element and the bottom its first. The overrides check bounds and then
 * translate; Push, Pop and the typed helpers work directly at the array's end.
 */
#include "script/slstack.h"

#include "script/error.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slstring.h"

namespace strovia {

TSLObject* TSLStack::GetObjAtIndex(int Index) const {
  if (Index < 0 || Index >= GetCount())
    RaiseError(std::string(ClassName()) + ".ObjectAtIndex: no object to fetch at index " +
               std::to_string(Index));
  // Example: with three elements, stack index 0 is list position 2, the most recently pushed one.
  return TSLArray::GetObjAtIndex(ListPosition(Index));
}

void TSLStack::SetObjAtIndex(int Index, TSLObject* Obj) {
  if (Index < 0 || Index > GetCount())
    RaiseIndexError("SetObjAtIndex", Index);
  if (Index == GetCount())
    ArrayInsObjAtIndex(0, Obj);
  else
    ArraySetObjAtIndex(ListPosition(Index), Obj);
}

void TSLStack::DelObjAtIndex(int Index) {
  if (Index < 0 || Index >= GetCount())
    RaiseIndexError("DelObjAtIndex", Index);
  ArrayDelObjAtIndex(ListPosition(Index));
}

void TSLStack::InsObjAtIndex(int Index, TSLObject* Obj) {
  if (Index < 0 || Index > GetCount())
    RaiseIndexError("InsObjAtIndex", Index);
  // The new object takes stack index Index: list position Count - Index.
  ArrayInsObjAtIndex(GetCount() - Index, Obj);
}

int TSLStack::IndexOfObject(const TSLObject* Obj) const {
  const int Position = TSLArray::IndexOfObject(Obj);
  // The mapping is its own inverse, so it also turns a list position back into a stack index:
  // position 0 of 3 is index 2, the bottom.
  return Position < 0 ? -1 : ListPosition(Position);
}

void TSLStack::Push(TSLObject* Obj) {
  // Setting at the array's own count appends at the list's end, which is the new top.
  ArraySetObjAtIndex(GetCount(), Obj);
}

TRef<TSLObject> TSLStack::Pop(bool ReturnResult) {
  // Fails on an empty stack, so nothing is removed then.
  TSLObject* Top = GetObjAtIndex(0);
  TRef<TSLObject> Result;
  if (ReturnResult && Top != nullptr) {
    Top->RetainAndAutoRelease();
    Result = TRef<TSLObject>(Top);
  }
  // The last list position is the top.
  ArrayDelObjAtIndex(GetCount() - 1);
  return Result;
}

void TSLStack::PushLongint(int64_t Value) {
  Push(MakeRef<TSLLongint>(Value).Get());
}
void TSLStack::PushDouble(double Value) {
  Push(MakeRef<TSLDouble>(Value).Get());
}
void TSLStack::PushString(const std::string& Value) {
  Push(MakeRef<TSLString>(Value).Get());
}

int64_t TSLStack::PopLongint() {
  // The value is read before the pop, which may drop the last share of the object.
  const int64_t Value = GetIntAtIndex(0);
  Pop(false);
  return Value;
}

double TSLStack::PopDouble() {
  const double Value = GetFloatAtIndex(0);
  Pop(false);
  return Value;
}

std::string TSLStack::PopString() {
  std::string Value = GetStrAtIndex(0);
  Pop(false);
  return Value;
}

} // namespace strovia
