#include "script/refobjmanager.h"

#include "script/refobj.h"

namespace strovia {

namespace {
constexpr std::size_t kInitialPoolCapacity = 2000;
constexpr std::size_t kPoolGrowth = 1000;
} // namespace

// Constant-initialised, so it exists before any counted object of any
// translation unit is constructed.
constinit TRefObjManager TRefObjManager::FInstance;

void TRefObjManager::AddToPool(TRefObj* Obj) {
  if (FAutoReleasePool.capacity() < kInitialPoolCapacity) FAutoReleasePool.reserve(kInitialPoolCapacity);
  if (FAutoReleasePool.size() == FAutoReleasePool.capacity())
    FAutoReleasePool.reserve(FAutoReleasePool.capacity() + kPoolGrowth);
  FAutoReleasePool.push_back(Obj);
}

void TRefObjManager::PurgeAutoReleasePool() {
  std::vector<TRefObj*> Pending;
  Pending.swap(FAutoReleasePool);
  FAutoReleasePool.reserve(kInitialPoolCapacity);
  for (TRefObj* Obj : Pending) Obj->ReleaseNoThrow();
}

void TRefObjManager::Destroy(TRefObj* Obj) noexcept {
  // Destructors release their children; those that die are queued here and
  // destroyed by the outermost call, keeping the recursion depth at one.
  FPendingDestruction.push_back(Obj);
  if (FDestroying) return;
  FDestroying = true;
  while (!FPendingDestruction.empty()) {
    TRefObj* Next = FPendingDestruction.back();
    FPendingDestruction.pop_back();
    delete Next;
  }
  FDestroying = false;
}

void PurgeAutoReleasePool() { TRefObjManager::Instance().PurgeAutoReleasePool(); }

} // namespace strovia
