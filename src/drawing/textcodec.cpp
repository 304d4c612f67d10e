/*
 * Converts between single-byte code page 1252 text and Qt's UTF-16, one character per byte each
 * way. Bytes 0x80..0x9F are looked up in the table below; every other byte keeps its own value as
 * the code point.
 */
#include "drawing/textcodec.h"

#include <array>

namespace strovia {

namespace {

// 0x80..0x9F of code page 1252; the five unassigned bytes map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString ToQString(const std::string& AText) {
  QString Result;
  Result.reserve(static_cast<qsizetype>(AText.size()));
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    Result += QChar(Byte >= 0x80 && Byte < 0xA0 ? kHighControls[Byte - 0x80] : char16_t{Byte});
  }
  return Result;
}

std::string FromQString(const QString& AText) {
  std::string Result;
  Result.reserve(static_cast<size_t>(AText.size()));
  for (const QChar C : AText) {
    const char16_t Code = C.unicode();
    // These ranges map to the byte of the same value, e.g. U+00E9 becomes byte 0xE9.
    if (Code < 0x80 || (Code >= 0xA0 && Code <= 0xFF)) {
      Result += static_cast<char>(Code);
      continue;
    }
    char Byte = '?';
    // A linear search of the 32 table entries. Since the five unassigned bytes map to themselves,
    // they round-trip too. Any other code unit, each half of a surrogate pair included, becomes
    // '?'.
    for (size_t I = 0; I < kHighControls.size(); ++I)
      if (kHighControls[I] == Code) {
        Byte = static_cast<char>(0x80 + I);
        break;
      }
    Result += Byte;
  }
  return Result;
}

} // namespace strovia
