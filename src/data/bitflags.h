#pragma once

#include <cstdint>

namespace strovia {

// Bit AIndex of a 32-bit set as the catalogue stores its masks; an index
// outside 0..31 is never set.
inline bool IsBitSet(int32_t ASet, int32_t AIndex) {
  return AIndex >= 0 && AIndex < 32 && ((static_cast<uint32_t>(ASet) >> AIndex) & 1u) != 0;
}

} // namespace strovia
