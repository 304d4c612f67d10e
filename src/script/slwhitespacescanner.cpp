#include "script/slwhitespacescanner.h"

#include "script/slnotationchars.h"

#include <string_view>

namespace strovia {

namespace {

// Any run of blanks, also across block ends and after a pushed-back
// character.
[[gnu::noinline]] bool ScanBlanks(TSLLookaheadStream& Stream) {
  if (!IsNotationBlank(Stream.PeekChar()))
    return false;
  for (;;) {
    // Runs of blanks (indentation) are taken from the characters at hand
    // in one step.
    const std::string_view Ahead = Stream.GetAhead();
    if (Ahead.empty()) {
      // A pushed-back character, or the block is used up.
      const int C = Stream.ReadChar();
      if (!IsNotationBlank(C)) {
        Stream.UnreadChar();
        return true;
      }
      continue;
    }
    std::size_t Count = 0;
    bool LineEnd = false;
    for (; Count < Ahead.size(); ++Count) {
      const int C = static_cast<unsigned char>(Ahead[Count]);
      if (!IsNotationBlank(C))
        break;
      LineEnd |= C == 13 || C == 10;
    }
    if (LineEnd)
      Stream.Skip(Count);
    else
      Stream.SkipInLine(Count);
    if (Count < Ahead.size())
      return true;
  }
}

} // namespace

bool TSLWhitespaceScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  // Most often a single space between two tokens.
  const std::string_view Ahead = Stream.GetAhead();
  if (Ahead.size() >= 2 && Ahead[0] == ' ' &&
      !IsNotationBlank(static_cast<unsigned char>(Ahead[1]))) {
    Stream.SkipInLine(1);
    return true;
  }
  return ScanBlanks(Stream);
}

} // namespace strovia
