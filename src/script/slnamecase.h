#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace strovia {

// Case folding of code page 1252 names: ASCII letters, the accented Latin
// letters and the few letters in the 0x80-0x9F range compare without regard
// to case, as the system's locale-aware comparison does for that code page.
unsigned char FoldNameChar(unsigned char C);
bool SameName(std::string_view A, std::string_view B);
std::size_t NameHash(std::string_view Name);

} // namespace strovia
