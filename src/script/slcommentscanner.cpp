#include "script/slcommentscanner.h"

namespace strovia {

bool TSLCommentScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  int C = Stream.ReadChar();
  if (C != '%') {
    Stream.UnreadChar();
    return false;
  }
  // Ends at a carriage return or a line feed (consumed), or at the end.
  do
    C = Stream.ReadChar();
  while (C != 13 && C != 10 && C != TSLLookaheadStream::kEndOfStream);
  return true;
}

} // namespace strovia
