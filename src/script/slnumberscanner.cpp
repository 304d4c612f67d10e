#include "script/slnumberscanner.h"

#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnotationchars.h"
#include "script/slnumtext.h"

#include <string>

namespace strovia {

namespace {

// What Next answers when the characters at hand ran out before the token
// ended.
constexpr int kOutOfText = -2;

// The grammar of a number token after its first character C: reads the
// following characters through Next, hands every one belonging to the
// token to Append, and answers the first one that does not (the
// terminator). Valid is false for a lone sign, "$" without digits or an
// exponent without digits.
template <class TNext, class TAppend>
int MatchNumber(int C, TNext&& Next, TAppend&& Append, bool& Valid, bool& IsDouble) {
  Append(C);
  Valid = false;
  IsDouble = false;
  if (C == '$') {
    while (IsHexDigit(C = Next())) {
      Append(C);
      Valid = true;
    }
    return C;
  }
  if (C == '+' || C == '-') {
    C = Next();
    if (IsDigit(C))
      Append(C);
  }
  if (!IsDigit(C))
    return C;
  // Integer part, then an optional fraction and exponent.
  Valid = true;
  while (IsDigit(C = Next()))
    Append(C);
  if (C == '.') {
    IsDouble = true;
    Append(C);
    while (IsDigit(C = Next()))
      Append(C);
  }
  if (C == 'E' || C == 'e') {
    IsDouble = true;
    Valid = false; // needs a digit to become valid again
    Append(C);
    for (C = Next(); IsDigit(C) || C == '+' || C == '-'; C = Next()) {
      Valid = IsDigit(C);
      Append(C);
    }
  }
  return C;
}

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
  const int First = Stream.ReadChar();
  if (!IsNumberStart(First)) {
    Stream.UnreadChar();
    return false;
  }
  // Numbers are short: they are collected in a fixed buffer, spilling into
  // a string only for unusually long tokens.
  char Buffer[64];
  std::size_t Length = 0;
  std::string Long;
  bool Valid = false;
  bool IsDouble = false;

  // Normally the whole token and its terminator lie in the characters at
  // hand: match it there and take it in one step. Otherwise (block end,
  // an unusually long token) go through the stream character by character.
  const std::string_view Ahead = Stream.GetAhead();
  std::size_t Taken = 0;
  bool Complete = true;
  MatchNumber(
      First,
      [&]() -> int {
        if (Taken < Ahead.size())
          return static_cast<unsigned char>(Ahead[Taken++]);
        Complete = false;
        return kOutOfText;
      },
      [&](int Ch) {
        if (Length < sizeof Buffer)
          Buffer[Length++] = static_cast<char>(Ch);
        else
          Complete = false;
      },
      Valid, IsDouble);
  if (Complete) {
    // Everything taken but the terminator belongs to the token.
    Stream.Skip(Taken - 1);
  } else {
    Length = 0;
    MatchNumber(
        First, [&] { return Stream.ReadChar(); },
        [&](int Ch) {
          if (Length < sizeof Buffer) [[likely]]
            Buffer[Length++] = static_cast<char>(Ch);
          else
            SpillLong(Long, Buffer, Length, Ch);
        },
        Valid, IsDouble);
    Stream.UnreadChar();
  }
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
