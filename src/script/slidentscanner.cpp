#include "script/slidentscanner.h"

#include "script/error.h"
#include "script/slident.h"
#include "script/slnotationchars.h"

#include <string>

namespace strovia {

namespace {
[[noreturn]] void RaiseAfterSlash(int C) {
  RaiseError("invalid ident AnsiCharacter '" + CharText(C) + "' after '/'");
}
} // namespace

bool TSLIdentScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  int C = Stream.ReadChar();
  bool Literal = false;
  if (C == '/') {
    Literal = true;
    C = Stream.ReadChar();
    if (!IsNameStart(C)) RaiseAfterSlash(C);
  } else if (!IsNameStart(C)) {
    Stream.UnreadChar();
    return false;
  }
  std::string Name(1, static_cast<char>(C));
  for (;;) {
    C = Stream.ReadChar();
    if (IsNameChar(C)) {
      Name.push_back(static_cast<char>(C));
      continue;
    }
    if (IsNameSeparator(C)) {
      const int Next = Stream.ReadChar();
      if (IsNameStart(Next)) {
        Name.push_back(static_cast<char>(C));
        Name.push_back(static_cast<char>(Next));
        continue;
      }
      if (Literal) RaiseAfterSlash(Next);
      // An executable name may end in a separator.
      Name.push_back(static_cast<char>(C));
    }
    Stream.UnreadChar();
    break;
  }
  TRef<TSLIdent> Ident = MakeRef<TSLIdent>(std::move(Name), !Literal);
  if (Debug) {
    auto Info = MakeDbgInfo(Stream, Pos, Line);
    Info->SetTokPos(static_cast<int32_t>(Pos - Line + 1));
    Ident->SetDbgInfo(std::move(Info));
  }
  Decoder.PushElement(Ident.Get());
  return true;
}

} // namespace strovia
