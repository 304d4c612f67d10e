#include "script/slstringscanner.h"

#include "script/error.h"
#include "script/slnotationchars.h"
#include "script/slstring.h"

#include <string>
#include <string_view>

namespace strovia {

namespace {
// The text read so far as quoted in error messages.
std::string Excerpt(const std::string& Text) {
  return Text.size() > 10 ? Text.substr(0, 10) + "..." : Text;
}

[[noreturn]] void RaiseUnterminated(const std::string& Text) {
  RaiseError("missing AnsiString termination in AnsiString '" + Excerpt(Text) + "'");
}
} // namespace

bool TSLStringScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  int C = Stream.ReadChar();
  if (C != '\'') {
    Stream.UnreadChar();
    return false;
  }
  std::string Value;
  // Most strings hold no escape and end within the characters at hand:
  // take them in one step.
  const std::string_view Ahead = Stream.GetAhead();
  std::size_t End = 0;
  while (End < Ahead.size() && Ahead[End] != '\'' && Ahead[End] != '@')
    ++End;
  const bool Plain = End < Ahead.size() && Ahead[End] == '\'';
  if (Plain) {
    Value.assign(Ahead.data(), End);
    Stream.Skip(End + 1);
  }
  while (!Plain) {
    C = Stream.ReadChar();
    if (C == TSLLookaheadStream::kEndOfStream)
      RaiseUnterminated(Value);
    if (C == '\'')
      break;
    if (C != '@') {
      Value.push_back(static_cast<char>(C));
      continue;
    }
    C = Stream.ReadChar();
    if (C == TSLLookaheadStream::kEndOfStream)
      RaiseUnterminated(Value);
    if (C == 'l') {
      Value.push_back('\n');
    } else if (C == 'n') {
      Value.push_back('\r');
    } else if (IsHexDigit(C)) {
      const int Second = Stream.ReadChar();
      if (!IsHexDigit(Second))
        RaiseError("illegal escape sequence in AnsiString '" + Excerpt(Value) + "@...'");
      Value.push_back(static_cast<char>(HexValue(C) * 16 + HexValue(Second)));
    } else {
      Value.push_back(static_cast<char>(C));
    }
  }
  TRef<TSLString> Str = MakeRef<TSLString>(std::move(Value));
  if (Debug) {
    auto Info = MakeDbgInfo(Stream, Pos, Line);
    Info->SetTokPos(static_cast<int32_t>(Pos - Line + 1));
    Str->SetDbgInfo(std::move(Info));
  }
  Decoder.PushElement(Str.Get());
  return true;
}

} // namespace strovia
