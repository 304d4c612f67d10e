#pragma once

#include <cstddef>

namespace strovia {

// Recycles the memory of small counted objects. Decoding a file creates one
// small object per value and a purge frees them all again; the general heap
// pays for that traffic again when it merges the freed blocks.
//
// Each thread keeps its own lists, so a worker thread creating or freeing
// objects needs no lock; a block freed on another thread than it was taken
// on simply joins that thread's list. The lists are emptied when their
// thread ends. Blocks above kMaxPooledSize go straight to the heap.
class TSmallObjectPool {
public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kMaxPooledSize = 128;
  // Per size class; beyond it freed blocks go back to the heap, so a burst
  // of objects does not pin its memory for the rest of the session.
  static constexpr std::size_t kMaxFreeBlocks = std::size_t{1} << 20;

  static void* Allocate(std::size_t Size);
  static void Deallocate(void* Block, std::size_t Size) noexcept;
};

} // namespace strovia
