#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Debug builds and the sanitizer builds check the thread rule below.
#if !defined(NDEBUG) || defined(STROVIA_THREAD_CHECKS)
#define STROVIA_SCRIPT_THREAD_CHECKS 1
#endif

namespace strovia {

class TRefObj;

// The process-wide bookkeeping of counted objects: the auto-release pool and
// two diagnostic counters. It also destroys objects whose count reached 0
// from a work list rather than recursively, so that releasing a very deep
// tree cannot overflow the stack.
//
// Thread rule: script objects, their counts and the pool belong to one
// thread, the one that creates the first script object (the user-interface
// thread). Nothing here is synchronised. The timer thread, a threaded
// scheduler's worker and the update check work with plain values and hand
// plain values over; they never create, retain, release or purge a script
// object. Builds with thread checks stop the program at the first breach.
class TRefObjManager {
public:
  static TRefObjManager& Instance() { return FInstance; }

  // Stops the program when called on another thread than the owning one;
  // does nothing in builds without thread checks.
  void CheckThread() {
#ifdef STROVIA_SCRIPT_THREAD_CHECKS
    CheckOwnerThread();
#endif
  }

  // Releases every pooled entry once, in insertion order, then empties the
  // pool. Entries added while purging are kept for the next purge.
  void PurgeAutoReleasePool();

  std::size_t GetPoolCount() const { return FAutoReleasePool.size(); }
  std::size_t GetPoolCapacity() const { return FAutoReleasePool.capacity(); }
  int64_t GetObjCount() const { return FObjCount; }
  int64_t GetRefCount() const { return FRefCount; }

private:
  friend class TRefObj;
  constexpr TRefObjManager() = default;
  static TRefObjManager FInstance;

  void AddToPool(TRefObj* Obj);
  void Destroy(TRefObj* Obj) noexcept;
  void CheckOwnerThread();

  std::vector<TRefObj*> FAutoReleasePool;
  std::vector<TRefObj*> FPendingDestruction;
  bool FDestroying = false;
  int64_t FObjCount = 0;
  int64_t FRefCount = 0;
  // The owning thread, as the address of a thread-local marker.
  std::atomic<const void*> FOwnerThread{nullptr};
};

// Shorthand for TRefObjManager::Instance().PurgeAutoReleasePool().
void PurgeAutoReleasePool();

// Purges the auto-release pool however the scope ends: a file is read or
// written through auto-released storage objects, and they must go (with the
// trees they hold) before the storage manager they refer to.
struct TPurgeOnExit {
  TPurgeOnExit() = default;
  TPurgeOnExit(const TPurgeOnExit&) = delete;
  TPurgeOnExit& operator=(const TPurgeOnExit&) = delete;
  ~TPurgeOnExit() { PurgeAutoReleasePool(); }
};

} // namespace strovia
