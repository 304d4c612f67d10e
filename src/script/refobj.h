#pragma once

#include "script/refobjmanager.h"
#include "script/slclassinfo.h"
#include "script/smallobjectpool.h"

#include <cstdint>
#include <string>
#include <utility>

namespace strovia {

// Base of every reference-counted object of the script runtime.
//
// The count starts at 0: the creator either hands the object to a container
// (which retains it) or frees it with Free(). Objects created "auto-released"
// start at 1 with one pending release in the manager's pool, which the
// application purges after each file operation. C++ callers normally hold
// objects through TRef<T> (ref.h) and never call Retain/Release themselves.
class TRefObj {
public:
  // Inline, like the counting below: decoding a file creates and counts
  // every value it reads.
  TRefObj() {
    TRefObjManager& Manager = TRefObjManager::Instance();
    Manager.CheckThread();
    ++Manager.FObjCount;
  }
  TRefObj(const TRefObj&) = delete;
  TRefObj& operator=(const TRefObj&) = delete;
  virtual ~TRefObj() { --TRefObjManager::Instance().FObjCount; }

  // Counted objects are many and small; their memory is recycled.
  static void* operator new(std::size_t Size) { return TSmallObjectPool::Allocate(Size); }
  static void operator delete(void* Block, std::size_t Size) noexcept {
    TSmallObjectPool::Deallocate(Block, Size);
  }

  static const TSLClassInfo& StaticClassInfo() {
    static const TSLClassInfo Info{"TRefObj", nullptr};
    return Info;
  }
  virtual const TSLClassInfo& GetClassInfo() const { return StaticClassInfo(); }
  const char* ClassName() const { return GetClassInfo().Name; }
  bool IsKindOf(const TSLClassInfo& Class) const { return GetClassInfo().InheritsFrom(Class); }

  int32_t GetRefCount() const { return FRefCount; }

  void Retain() {
    TRefObjManager& Manager = TRefObjManager::Instance();
    Manager.CheckThread();
    ++FRefCount;
    ++Manager.FRefCount;
  }
  // Fails when the count is already 0; destroys the object when it drops to 0.
  void Release();
  // Queues one release for the next purge of the pool; fails on count 0.
  void AutoRelease();
  void RetainAndAutoRelease();
  // Destroys an object nobody retains; fails when the count is not 0.
  void Free();

  // Release for destructors of holders: never throws (a zero count there is
  // a programming fault and is ignored).
  void ReleaseNoThrow() noexcept {
    if (FRefCount == 0)
      return;
    TRefObjManager& Manager = TRefObjManager::Instance();
    Manager.CheckThread();
    --Manager.FRefCount;
    if (--FRefCount == 0)
      Manager.Destroy(this);
  }

private:
  int32_t FRefCount = 0;
};

// Creates a counted object the way the runtime's Create(AutoRelease) does:
// count 0 and owned by the caller, or count 1 with one pending auto-release.
template <class T, class... Args> T* NewObject(bool AutoRelease, Args&&... Arguments) {
  T* Obj = new T(std::forward<Args>(Arguments)...);
  if (AutoRelease) {
    Obj->Retain();
    Obj->AutoRelease();
  }
  return Obj;
}

} // namespace strovia
