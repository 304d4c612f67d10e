#pragma once

#include "script/slarray.h"

#include <cstdint>
#include <string>

namespace strovia {

// An array seen from its top (type letter S): index 0 is the top. Adding
// (SetObjAtIndex at Count) inserts at the bottom, so a stack read from text
// has its first written element on top and is written from the top down.
class TSLStack : public TSLArray {
  STROVIA_SL_CLASS(TSLStack, TSLArray)
public:
  static constexpr char kCompositeType = 'S';
  static TSLStack* Create(bool AutoRelease) { return NewObject<TSLStack>(AutoRelease); }

  TSLObject* GetObjAtIndex(int Index) const override;
  void SetObjAtIndex(int Index, TSLObject* Obj) override;
  void DelObjAtIndex(int Index) override;
  void InsObjAtIndex(int Index, TSLObject* Obj) override;
  int IndexOfObject(const TSLObject* Obj) const override;

  void Push(TSLObject* Obj);
  void Push(const TRef<TSLObject>& Obj) { Push(Obj.Get()); }
  // Removes the top; with ReturnResult it is returned (retained and
  // auto-released first, so it survives its removal), otherwise null.
  TRef<TSLObject> Pop(bool ReturnResult);
  void PushLongint(int64_t Value);
  void PushDouble(double Value);
  void PushString(const std::string& Value);
  int64_t PopLongint();
  double PopDouble();
  std::string PopString();

  TSLComposite* CreateEmptyComposite() const override { return new TSLStack(); }
  // Each element is added at the bottom, so the first one read is on top.
  void InitComposite(TSLCompData& CompData) override { AddDecoded(CompData, true); }
  char GetCompositeType() const override { return kCompositeType; }

private:
  int ListPosition(int StackIndex) const { return GetCount() - 1 - StackIndex; }
};

} // namespace strovia
