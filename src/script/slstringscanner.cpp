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

// TakeFromAhead for strings too long for its buffer.
std::size_t TakeLongFromAhead(std::string_view Ahead, std::string& Value) {
  std::size_t I = 0;
  while (I < Ahead.size()) {
    // The run up to the next quote or escape in one append.
    std::size_t Run = I;
    while (Run < Ahead.size() && Ahead[Run] != '\'' && Ahead[Run] != '@')
      ++Run;
    Value.append(Ahead.data() + I, Run - I);
    if (Run == Ahead.size())
      break;
    if (Ahead[Run] == '\'')
      return Run + 1;
    // An escape: "@l", "@n", two hex digits, or the character itself.
    if (Run + 1 == Ahead.size())
      break;
    const int C = static_cast<unsigned char>(Ahead[Run + 1]);
    I = Run + 2;
    if (C == 'l') {
      Value.push_back('\n');
    } else if (C == 'n') {
      Value.push_back('\r');
    } else if (IsHexDigit(C)) {
      if (I == Ahead.size() || !IsHexDigit(static_cast<unsigned char>(Ahead[I])))
        break;
      Value.push_back(static_cast<char>(HexValue(C) * 16 + HexValue(static_cast<unsigned char>(Ahead[I]))));
      ++I;
    } else {
      Value.push_back(static_cast<char>(C));
    }
  }
  Value.clear();
  return 0;
}
// Reads the string body from Ahead when its closing quote lies there, into
// Value, and answers how many characters that took (with the quote), or 0
// when it does not end there or holds a bad escape: the character-by-
// character path then reads or reports it.
std::size_t TakeFromAhead(std::string_view Ahead, std::string& Value) {
  // Decoded into a fixed buffer first, so that the value is built once.
  char Buffer[256];
  std::size_t Length = 0;
  std::size_t I = 0;
  while (I < Ahead.size()) {
    const char Ch = Ahead[I];
    if (Ch == '\'') {
      Value.assign(Buffer, Length);
      return I + 1;
    }
    if (Length == sizeof Buffer)
      return TakeLongFromAhead(Ahead, Value);
    ++I;
    if (Ch != '@') {
      Buffer[Length++] = Ch;
      continue;
    }
    // An escape: "@l", "@n", two hex digits, or the character itself.
    if (I == Ahead.size())
      return 0;
    const int C = static_cast<unsigned char>(Ahead[I++]);
    if (C == 'l') {
      Buffer[Length++] = '\n';
    } else if (C == 'n') {
      Buffer[Length++] = '\r';
    } else if (IsHexDigit(C)) {
      if (I == Ahead.size() || !IsHexDigit(static_cast<unsigned char>(Ahead[I])))
        return 0;
      Buffer[Length++] =
          static_cast<char>(HexValue(C) * 16 + HexValue(static_cast<unsigned char>(Ahead[I])));
      ++I;
    } else {
      Buffer[Length++] = static_cast<char>(C);
    }
  }
  return 0;
}

} // namespace

bool TSLStringScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  std::string Value;
  // Strings normally end within the characters at hand: take them, quotes
  // included, in one step.
  const std::string_view Ahead = Stream.GetAhead();
  const std::size_t Used =
      !Ahead.empty() && Ahead[0] == '\'' ? TakeFromAhead(Ahead.substr(1), Value) : 0;
  const bool Whole = Used > 0;
  int C = 0;
  if (Whole) {
    Stream.Skip(Used + 1);
  } else {
    C = Stream.ReadChar();
    if (C != '\'') {
      Stream.UnreadChar();
      return false;
    }
  }
  while (!Whole) {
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
