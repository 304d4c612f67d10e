#include "script/smallobjectpool.h"

#include <new>

namespace strovia {

namespace {

// Address and undefined-behaviour checks lose sight of reused memory, so
// sanitizer builds leave every block to the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolEnabled = false;
#else
constexpr bool kPoolEnabled = true;
#endif

constexpr std::size_t kClassCount = TSmallObjectPool::kMaxPooledSize / TSmallObjectPool::kGranule;

struct TFreeBlock {
  TFreeBlock* Next;
};

// Trivially destructible, so it stays usable while the thread's other
// objects are torn down; TPoolCloser empties it and turns pooling off.
struct TThreadLists {
  TFreeBlock* Head[kClassCount];
  std::size_t Count[kClassCount];
  bool CloserArmed;
  bool Closed;
};
constinit thread_local TThreadLists Lists{};

struct TPoolCloser {
  ~TPoolCloser() {
    Lists.Closed = true;
    for (std::size_t Class = 0; Class < kClassCount; ++Class) {
      while (TFreeBlock* Block = Lists.Head[Class]) {
        Lists.Head[Class] = Block->Next;
        ::operator delete(Block);
      }
      Lists.Count[Class] = 0;
    }
  }
};

// The size class of a pooled size; every size in one class is served by
// blocks of the class's largest size.
std::size_t ClassOf(std::size_t Size) {
  return (Size - 1) / TSmallObjectPool::kGranule;
}

} // namespace

void* TSmallObjectPool::Allocate(std::size_t Size) {
  if (!kPoolEnabled || Size == 0 || Size > kMaxPooledSize)
    return ::operator new(Size);
  const std::size_t Class = ClassOf(Size);
  if (TFreeBlock* Block = Lists.Head[Class]) {
    TFreeBlock* const Next = Block->Next;
    Lists.Head[Class] = Next;
    --Lists.Count[Class];
    // Blocks freed by a purge lie scattered; fetching the next one now
    // spares the next allocation (a decoder makes one per value) the wait.
    if (Next)
      __builtin_prefetch(Next, 1);
    return Block;
  }
  return ::operator new((Class + 1) * kGranule);
}

void TSmallObjectPool::Deallocate(void* Block, std::size_t Size) noexcept {
  if (!kPoolEnabled || Block == nullptr || Size == 0 || Size > kMaxPooledSize || Lists.Closed) {
    ::operator delete(Block);
    return;
  }
  const std::size_t Class = ClassOf(Size);
  if (Lists.Count[Class] >= kMaxFreeBlocks) {
    ::operator delete(Block);
    return;
  }
  if (!Lists.CloserArmed) {
    // Registers the clean-up at thread exit on first use.
    thread_local TPoolCloser Closer;
    (void)Closer;
    Lists.CloserArmed = true;
  }
  auto* Free = static_cast<TFreeBlock*>(Block);
  Free->Next = Lists.Head[Class];
  Lists.Head[Class] = Free;
  ++Lists.Count[Class];
}

} // namespace strovia
