#include "script/slnumberscanner.h"

#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnotationchars.h"
#include "script/slnumtext.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// The common token, read straight from the characters at hand: an optional
// sign, decimal digits, optionally "." and more digits, no exponent, with
// its terminator among those characters. Its value is computed as the
// digits are read, when that is exact: an integer of at most 18 digits, or
// a double whose digits form an integer below 2^53 with at most 22 of them
// after the point (the quotient of two exact doubles, rounded once, is the
// correctly rounded value the general parse gives too). Anything else is
// left to the general path.
struct TPlainNumber {
  std::size_t Length = 0;
  bool IsDouble = false;
  int64_t Integer = 0;
  double Double = 0.0;
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool MatchPlainNumber(std::string_view Ahead, TPlainNumber& Out) {
  const char* P = Ahead.data();
  const char* const End = P + Ahead.size();
  if (P == End)
    return false;
  int C = static_cast<unsigned char>(*P++);
  const bool Negative = C == '-';
  if (C == '+' || C == '-') {
    if (P == End)
      return false;
    C = static_cast<unsigned char>(*P++);
  }
  if (!IsDigit(C))
    return false;
  // Up to 19 digits cannot overflow; longer tokens are refused below.
  uint64_t Mantissa = static_cast<uint64_t>(C - '0');
  // Adds digits to the mantissa up to the next other character, left in C;
  // false when the characters at hand end first.
  const auto AddDigits = [&] {
    for (;;) {
      if (P == End)
        return false;
      C = static_cast<unsigned char>(*P++);
      if (!IsDigit(C))
        return true;
      Mantissa = Mantissa * 10 + static_cast<uint64_t>(C - '0');
    }
  };
  const char* const IntegerBegin = P - 1;
  if (!AddDigits())
    return false;
  auto Digits = P - 1 - IntegerBegin;
  std::ptrdiff_t FractionDigits = 0;
  if (C == '.') {
    Out.IsDouble = true;
    const char* const FractionBegin = P;
    if (!AddDigits())
      return false;
    FractionDigits = P - 1 - FractionBegin;
    Digits += FractionDigits;
  }
  if (C == 'E' || C == 'e')
    return false;
  Out.Length = static_cast<std::size_t>(P - 1 - Ahead.data());
  if (!Out.IsDouble) {
    if (Digits > 18)
      return false;
    const auto Magnitude = static_cast<int64_t>(Mantissa);
    Out.Integer = Negative ? -Magnitude : Magnitude;
    return true;
  }
  if (Digits > 19 || Mantissa > (uint64_t{1} << 53) || FractionDigits > 22)
    return false;
  const double Magnitude = static_cast<double>(Mantissa) / kPowersOfTen[FractionDigits];
  Out.Double = Negative ? -Magnitude : Magnitude;
  return true;
}

// Any other token after its first character First (read already): follows
// the whole grammar, through the characters at hand or, near a block end or
// for long tokens, character by character. Answers null for an invalid
// token, which is dropped; scanning restarts at its terminator.
[[gnu::noinline]] TRef<TSLObject> ScanGeneralNumber(TSLLookaheadStream& Stream, int First) {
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
    Stream.SkipInLine(Taken - 1);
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
  if (!Valid)
    return nullptr;
  const std::string_view Text =
      Long.empty() ? std::string_view(Buffer, Length) : std::string_view(Long);
  if (IsDouble)
    return MakeRef<TSLDouble>(ParseNotationDouble(Text));
  return MakeRef<TSLLongint>(ParseInteger(Text));
}

} // namespace

bool TSLNumberScanner::ScanAnyNumber(TDecoderInterface& Decoder, TSLLookaheadStream& Stream,
                                     bool Debug) {
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  TRef<TSLObject> Number;
  TPlainNumber Plain;
  if (MatchPlainNumber(Stream.GetAhead(), Plain)) {
    Stream.SkipInLine(Plain.Length);
    if (Plain.IsDouble)
      Number = MakeRef<TSLDouble>(Plain.Double);
    else
      Number = MakeRef<TSLLongint>(Plain.Integer);
  } else {
    const int First = Stream.ReadChar();
    if (!IsNumberStart(First)) {
      Stream.UnreadChar();
      return false;
    }
    Number = ScanGeneralNumber(Stream, First);
    if (!Number)
      return true;
  }
  if (Debug)
    Number->SetDbgInfo(MakeDbgInfo(Stream, Pos, Line));
  Decoder.PushElement(Number.Get());
  return true;
}

bool TSLNumberScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  // The common token without position records, kept short; everything
  // else goes the general way.
  TPlainNumber Plain;
  if (Debug || !MatchPlainNumber(Stream.GetAhead(), Plain))
    return ScanAnyNumber(Decoder, Stream, Debug);
  // A number token holds no line end.
  Stream.SkipInLine(Plain.Length);
  if (Plain.IsDouble)
    Decoder.PushElement(MakeRef<TSLDouble>(Plain.Double).Get());
  else
    Decoder.PushElement(MakeRef<TSLLongint>(Plain.Integer).Get());
  return true;
}

} // namespace strovia
