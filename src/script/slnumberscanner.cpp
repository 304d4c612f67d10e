#include "script/slnumberscanner.h"

#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnotationchars.h"
#include "script/slnumtext.h"

#include <string>

namespace strovia {

namespace {
// Continues a token longer than the fixed buffer in Long.
[[gnu::noinline]] void SpillLong(std::string& Long, const char* Buffer, std::size_t Length,
                                 int Ch) {
  if (Long.empty())
    Long.assign(Buffer, Length);
  Long.push_back(static_cast<char>(Ch));
}
} // namespace

bool TSLNumberScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  int C = Stream.ReadChar();
  if (!IsNumberStart(C)) {
    Stream.UnreadChar();
    return false;
  }
  // Numbers are short: they are collected in a fixed buffer, spilling into
  // a string only for unusually long tokens. The test stays inline: this
  // runs for every digit of the text.
  char Buffer[64];
  std::size_t Length = 0;
  std::string Long;
  auto Append = [&](int Ch) {
    if (Length < sizeof Buffer) [[likely]]
      Buffer[Length++] = static_cast<char>(Ch);
    else
      SpillLong(Long, Buffer, Length, Ch);
  };
  Append(C);
  bool Valid = false;
  bool IsDouble = false;
  if (C == '$') {
    while (IsHexDigit(C = Stream.ReadChar())) {
      Append(C);
      Valid = true;
    }
  } else {
    if (C == '+' || C == '-') {
      C = Stream.ReadChar();
      if (IsDigit(C))
        Append(C);
    }
    if (IsDigit(C)) {
      // Integer part, then an optional fraction and exponent.
      Valid = true;
      while (IsDigit(C = Stream.ReadChar()))
        Append(C);
      if (C == '.') {
        IsDouble = true;
        Append(C);
        while (IsDigit(C = Stream.ReadChar()))
          Append(C);
      }
      if (C == 'E' || C == 'e') {
        IsDouble = true;
        Valid = false; // needs a digit to become valid again
        Append(C);
        for (C = Stream.ReadChar(); IsDigit(C) || C == '+' || C == '-'; C = Stream.ReadChar()) {
          Valid = IsDigit(C);
          Append(C);
        }
      }
    }
  }
  Stream.UnreadChar();
  // An invalid token (a lone sign, "$" without digits, an exponent without
  // digits) is dropped; scanning restarts at its terminator.
  if (!Valid)
    return true;

  const std::string_view Text =
      Long.empty() ? std::string_view(Buffer, Length) : std::string_view(Long);
  TRef<TSLObject> Number;
  if (IsDouble)
    Number = MakeRef<TSLDouble>(ParseNotationDouble(Text));
  else
    Number = MakeRef<TSLLongint>(ParseInteger(Text));
  if (Debug)
    Number->SetDbgInfo(MakeDbgInfo(Stream, Pos, Line));
  Decoder.PushElement(Number.Get());
  return true;
}

} // namespace strovia
