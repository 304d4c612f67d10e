#include "script/slwhitespacescanner.h"

#include "script/slnotationchars.h"

#include <string_view>

namespace strovia {

bool TSLWhitespaceScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  int C = Stream.ReadChar();
  if (!IsNotationBlank(C)) {
    Stream.UnreadChar();
    return false;
  }
  for (;;) {
    // Runs of blanks (indentation) are taken from the characters at hand
    // in one step.
    const std::string_view Ahead = Stream.GetAhead();
    std::size_t Count = 0;
    while (Count < Ahead.size() && IsNotationBlank(static_cast<unsigned char>(Ahead[Count])))
      ++Count;
    Stream.Skip(Count);
    if (Count < Ahead.size())
      return true;
    C = Stream.ReadChar();
    if (!IsNotationBlank(C)) {
      Stream.UnreadChar();
      return true;
    }
  }
}

} // namespace strovia
