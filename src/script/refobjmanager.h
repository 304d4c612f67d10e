#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strovia {

class TRefObj;

// The process-wide bookkeeping of counted objects: the auto-release pool and
// two diagnostic counters. It also destroys objects whose count reached 0
// from a work list rather than recursively, so that releasing a very deep
// tree cannot overflow the stack.
class TRefObjManager {
public:
  static TRefObjManager& Instance() { return FInstance; }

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

  std::vector<TRefObj*> FAutoReleasePool;
  std::vector<TRefObj*> FPendingDestruction;
  bool FDestroying = false;
  int64_t FObjCount = 0;
  int64_t FRefCount = 0;
};

// Shorthand for TRefObjManager::Instance().PurgeAutoReleasePool().
void PurgeAutoReleasePool();

} // namespace strovia
