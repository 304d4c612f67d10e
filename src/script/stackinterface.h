#pragma once

#include "script/ref.h"

namespace strovia {

class TSLObject;

// Abstract view of one stack of a context; index 0 is the top.
class TStackInterface {
public:
  virtual ~TStackInterface() = default;

  // Fails with the stack's index error when Index is not below Count.
  virtual TSLObject* GetObjAtIndex(int Index) const = 0;
  virtual void SetObjAtIndex(int Index, TSLObject* Obj) = 0;
  virtual int GetCount() const = 0;
  virtual void Clear() = 0;
  // Adds below the bottom.
  virtual void AddObject(TSLObject* Obj) = 0;
  // The new object takes stack index Index.
  virtual void InsertObject(int Index, TSLObject* Obj) = 0;
  virtual void RemoveObject(int Index) = 0;
  virtual void Push(TSLObject* Obj) = 0;
  // Removes the top; with ReturnResult it is returned (auto-released by the
  // stack), otherwise null.
  virtual TRef<TSLObject> Pop(bool ReturnResult) = 0;

  void Push(const TRef<TSLObject>& Obj) { Push(Obj.Get()); }
  // Removes the top and hands it over without touching the auto-release pool.
  TRef<TSLObject> PopRef();
  TSLObject* Top() const { return GetObjAtIndex(0); }
};

} // namespace strovia
