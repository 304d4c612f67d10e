/*
 * Scans a pointer token: "@" followed by decimal digits or a name, passed to the decoder's
 * ResolvePointer as an index or a name; any other character after "@" raises an error.
 */
#include "script/slpointerscanner.h"

#include "script/error.h"
#include "script/slnotationchars.h"

#include <cstdint>
#include <limits>
#include <string>

namespace strovia {

bool TSLPointerScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  int C = Stream.ReadChar();
  // Not a pointer: the character is put back so other scanners can try it.
  if (C != '@') {
    Stream.UnreadChar();
    return false;
  }
  C = Stream.ReadChar();
  if (IsDigit(C)) {
    // Saturates: any index beyond the 64-bit range is out of bounds anyway.
    int64_t Index = 0;
    constexpr int64_t Limit = std::numeric_limits<int64_t>::max() / 10 - 1;
    do {
      // Below Limit, Index * 10 + 9 cannot overflow; from Limit on, every further digit pins the
      // index at the int64 maximum.
      Index = Index < Limit ? Index * 10 + (C - '0') : std::numeric_limits<int64_t>::max();
      C = Stream.ReadChar();
    } while (IsDigit(C));
    Stream.UnreadChar();
    Decoder.ResolvePointer(Index);
    return true;
  }
  if (IsNameStart(C)) {
    std::string Name;
    do {
      Name.push_back(static_cast<char>(C));
      C = Stream.ReadChar();
    } while (IsNameChar(C));
    Stream.UnreadChar();
    Decoder.ResolvePointer(Name);
    return true;
  }
  // At the end of the stream CharText is empty, giving "invalid pointer '@'".
  RaiseError("invalid pointer '@" + CharText(C) + "'");
}

} // namespace strovia
