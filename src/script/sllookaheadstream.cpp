/*
 * Gives the decoder characters from a stream that is read in 4096-byte blocks. It keeps a line
 * count and a one-character push-back. SetCharStream resets all state, and FillBlock refills the
 * block once ReadChar or PeekChar has used it up.
 */
#include "script/sllookaheadstream.h"

#include "script/error.h"

namespace strovia {

void TSLLookaheadStream::SetCharStream(TSLCharStream* Stream, int64_t PositionOffset) {
  FCharStream = TRef<TSLCharStream>(Stream);
  FPositionOffset = PositionOffset;
  FLineCount = 1;
  FCharIsBuffered = false;
  FLastWasEnd = false;
  FLastCounted = false;
  FPrevChar = kEndOfStream;
  FSavedPrevChar = kEndOfStream;
  FBlockPos = 0;
  FBlockLength = 0;
}

void TSLLookaheadStream::SkipCountingLines(std::size_t Count) {
  const char* const Begin = FBlock + FBlockPos;
  for (const char* P = Begin; P != Begin + Count; ++P) {
    const int Ch = static_cast<unsigned char>(*P);
    FSavedPrevChar = FPrevChar;
    // CR counts a line, and so does LF unless a CR came just before it, so "\r\n" adds only one
    // line.
    FLastCounted = Ch == 13 || (Ch == 10 && FPrevChar != 13);
    FPrevChar = Ch;
    if (FLastCounted)
      ++FLineCount;
  }
  FBlockPos += Count;
  // The last skipped character becomes the buffered one, so an UnreadChar after Skip hands it
  // back.
  FCharBuffer = FPrevChar;
  FLastWasEnd = false;
}

bool TSLLookaheadStream::FillBlock() {
  FBlockPos = 0;
  // An empty read leaves the block empty and reports the end.
  FBlockLength = FCharStream->Eof() ? 0 : FCharStream->ReadBuffer(FBlock, sizeof FBlock);
  return FBlockLength > 0;
}

void TSLLookaheadStream::RaiseDoubleUnread() const {
  RaiseError(std::string(ClassName()) + ".UnreadChar: Only one AnsiCharacter can be unread!");
}

} // namespace strovia
