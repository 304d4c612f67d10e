#include "script/slconstantscanner.h"

#include "script/slnotationchars.h"

#include <string>

namespace strovia {

bool TSLConstantScanner::ScanStream(TDecoderInterface& Decoder, bool) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  int C = Stream.ReadChar();
  if (C != '*') {
    Stream.UnreadChar();
    return false;
  }
  // The name runs to the next blank (consumed); other characters that are
  // not name characters are skipped.
  std::string Name;
  for (C = Stream.ReadChar(); C != TSLLookaheadStream::kEndOfStream && !IsNotationBlank(C);
       C = Stream.ReadChar())
    if (IsNameChar(C))
      Name.push_back(static_cast<char>(C));
  Decoder.ResolveConstant(Name);
  return true;
}

} // namespace strovia
