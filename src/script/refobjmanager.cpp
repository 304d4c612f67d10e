#include "script/refobjmanager.h"

#include "script/refobj.h"

#include <cstdio>
#include <cstdlib>

namespace strovia {

namespace {
constexpr std::size_t kInitialPoolCapacity = 2000;
constexpr std::size_t kPoolGrowth = 1000;
} // namespace

// Constant-initialised, so it exists before any counted object of any
// translation unit is constructed.
constinit TRefObjManager TRefObjManager::FInstance;

void TRefObjManager::AddToPool(TRefObj* Obj) {
  if (FAutoReleasePool.capacity() < kInitialPoolCapacity)
    FAutoReleasePool.reserve(kInitialPoolCapacity);
  if (FAutoReleasePool.size() == FAutoReleasePool.capacity())
    FAutoReleasePool.reserve(FAutoReleasePool.capacity() + kPoolGrowth);
  FAutoReleasePool.push_back(Obj);
}

void TRefObjManager::CheckOwnerThread() {
  static thread_local const char Marker = 0;
  const void* Current = &Marker;
  const void* Owner = FOwnerThread.load(std::memory_order_relaxed);
  if (Owner == Current)
    return;
  if (Owner == nullptr && FOwnerThread.compare_exchange_strong(Owner, Current))
    return;
  std::fputs("script object used on another thread than the one that owns the script runtime\n",
             stderr);
  std::abort();
}

void TRefObjManager::PurgeAutoReleasePool() {
  CheckThread();
  std::vector<TRefObj*> Pending;
  Pending.swap(FAutoReleasePool);
  FAutoReleasePool.reserve(kInitialPoolCapacity);
  for (TRefObj* Obj : Pending)
    Obj->ReleaseNoThrow();
}

void TRefObjManager::Destroy(TRefObj* Obj) noexcept {
  // Destructors release their children; those that die are queued here and
  // destroyed by the outermost call, keeping the recursion depth at one.
  FPendingDestruction.push_back(Obj);
  if (FDestroying)
    return;
  FDestroying = true;
  while (!FPendingDestruction.empty()) {
    TRefObj* Next = FPendingDestruction.back();
    FPendingDestruction.pop_back();
    delete Next;
  }
  FDestroying = false;
}

void PurgeAutoReleasePool() {
  TRefObjManager::Instance().PurgeAutoReleasePool();
}

} // namespace strovia
