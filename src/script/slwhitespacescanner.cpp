#include "script/slwhitespacescanner.h"

#include "script/slnotationchars.h"

namespace strovia {

bool TSLWhitespaceScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  int C = Stream.ReadChar();
  if (!IsNotationBlank(C)) {
    Stream.UnreadChar();
    return false;
  }
  do
    C = Stream.ReadChar();
  while (IsNotationBlank(C));
  Stream.UnreadChar();
  return true;
}

} // namespace strovia
