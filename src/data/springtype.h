#pragma once

#include <cstdint>
#include <string>

namespace strovia {

// Kind of a mechanical spring. The ordinals are the integer spring type id of
// a segment; design files store the identifiers below instead.
enum class TSpringType : std::uint8_t {
  sptNone = 0,   // no spring
  sptNormal = 1, // acts over the whole stroke
  sptLeft = 2,   // acts only at or below its start position
  sptRight = 3,  // acts only at or above its start position
};

// File identifier of a spring type: "NONE", "STANDARD", "LEFT" or "RIGHT".
const std::string& SpringTypeIdentifier(TSpringType AType);

// Exact, case-sensitive lookup of a file identifier; raises
// "Invalid spring type identifier: <text>" when nothing matches.
TSpringType SpringTypeFromIdentifier(const std::string& AIdentifier);

} // namespace strovia
