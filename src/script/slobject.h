#pragma once

#include "script/dbginfo.h"
#include "script/ref.h"
#include "script/refobj.h"

#include <memory>
#include <string>

namespace strovia {

class TEncoderInterface;
class TSLContext;

// Root of all script objects: scalars, composites, streams, scanners and the
// interpreter's objects. The virtual operations default to failing with
// "<class>.<operation>: method not implemented".
//
// Copies are auto-released (count 1, one pending release in the pool); the
// returned handle adds a share of its own, so callers may keep it.
class TSLObject : public TRefObj {
  STROVIA_SL_CLASS(TSLObject, TRefObj)
public:
  TSLObject() = default;

  virtual bool GetExecutable() const { return false; }
  virtual void SetExecutable(bool Value);
  [[noreturn]] void NotImplemented(const std::string& Operation) const;
  virtual void Encode(TEncoderInterface& Encoder);
  virtual void AssignObject(TSLObject* Obj);
  virtual TRef<TSLObject> CopyObject();
  virtual bool IsEqual(TSLObject* Obj);
  virtual void Execute(TSLContext& Context);
  virtual int DepthIncrement() const { return 0; }

  // This object as a composite, or null; cheaper than a dynamic_cast on the
  // encoder's path, which asks it of every object it writes.
  virtual class TSLComposite* AsComposite() { return nullptr; }

  // Position record of the token this object was decoded from, or null.
  TDbgInfo* GetDbgInfo() const { return FDbgInfo.get(); }
  void SetDbgInfo(std::unique_ptr<TDbgInfo> Info) { FDbgInfo = std::move(Info); }

private:
  std::unique_ptr<TDbgInfo> FDbgInfo;
};

// The platform's type-mismatch failure: a value of the wrong class where a
// specific one is required (typed getters, assignments, checked casts).
inline constexpr const char* kTypeMismatchMessage = "Invalid class typecast";
[[noreturn]] void RaiseTypeMismatch();

// Obj as a T, or the type-mismatch error (also for null).
template <class T>
T* CheckedCast(TSLObject* Obj) {
  T* Result = dynamic_cast<T*>(Obj);
  if (Result == nullptr) RaiseTypeMismatch();
  return Result;
}

} // namespace strovia
