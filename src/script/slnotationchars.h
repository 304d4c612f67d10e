#pragma once

#include <cstdint>
#include <string>

namespace strovia {

// Character classes of the text notation (arguments are bytes 0..255 or -1
// for the end of the stream).
inline bool IsNotationBlank(int C) {
  // Space, line feed, carriage return, tab, NUL and backspace as one mask
  // test: this runs for every blank of a text.
  constexpr uint64_t kBlanks = (uint64_t{1} << 32) | (uint64_t{1} << 10) | (uint64_t{1} << 13) |
                               (uint64_t{1} << 9) | (uint64_t{1} << 0) | (uint64_t{1} << 8);
  return static_cast<unsigned>(C) <= 32u && ((kBlanks >> C) & 1u) != 0;
}
inline bool IsNameStart(int C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
inline bool IsDigit(int C) {
  return C >= '0' && C <= '9';
}
inline bool IsNameChar(int C) {
  return IsNameStart(C) || IsDigit(C);
}
inline bool IsNameSeparator(int C) {
  return C == '.' || C == ':';
}
inline bool IsNumberStart(int C) {
  return IsDigit(C) || C == '+' || C == '-' || C == '$';
}
inline bool IsHexDigit(int C) {
  return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}
inline int HexValue(int C) {
  return IsDigit(C) ? C - '0' : (C >= 'a' ? C - 'a' + 10 : C - 'A' + 10);
}

// The character as message text: itself, or empty at the end of the stream.
inline std::string CharText(int C) {
  return C < 0 ? std::string() : std::string(1, static_cast<char>(C));
}

} // namespace strovia
