/*
 * Recognizes the literals "#0" and "#1" in the decoder's look-ahead stream and pushes a new
 * boolean onto the decoder.
 */
#include "script/slbooleanscanner.h"

#include "script/error.h"
#include "script/slboolean.h"
#include "script/slnotationchars.h"

namespace strovia {

bool TSLBooleanScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  // The position is read only when debug info is wanted; the line is always read.
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  int C = Stream.ReadChar();
  if (C != '#') {
    // The character that is not '#' is put back, and false means nothing was consumed.
    Stream.UnreadChar();
    return false;
  }
  C = Stream.ReadChar();
  // Once '#' is consumed, a digit other than '0' or '1' raises an error; for example "#2" fails.
  if (C != '0' && C != '1') RaiseError("invalid boolean '#" + CharText(C) + "'");
  TRef<TSLBoolean> Value = MakeRef<TSLBoolean>(C == '1');
  if (Debug) Value->SetDbgInfo(MakeDbgInfo(Stream, Pos, Line));
  Decoder.PushElement(Value.Get());
  return true;
}

} // namespace strovia
