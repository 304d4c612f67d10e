#include "script/slnumberscanner.h"

#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnotationchars.h"
#include "script/slnumtext.h"

#include <string>

namespace strovia {

namespace {
enum class TNumberState { Sign, Integer, Fraction, Exponent, Hexadecimal };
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
  // a string only for unusually long tokens.
  char Buffer[64];
  std::size_t Length = 0;
  std::string Long;
  auto Append = [&](int Ch) {
    if (Length < sizeof Buffer) {
      Buffer[Length++] = static_cast<char>(Ch);
      return;
    }
    if (Long.empty()) Long.assign(Buffer, Length);
    Long.push_back(static_cast<char>(Ch));
  };
  Append(C);
  TNumberState State;
  bool Valid;
  bool IsDouble = false;
  if (C == '$') {
    State = TNumberState::Hexadecimal;
    Valid = false;
  } else if (C == '+' || C == '-') {
    State = TNumberState::Sign;
    Valid = false;
  } else {
    State = TNumberState::Integer;
    Valid = true;
  }
  for (bool Done = false; !Done;) {
    C = Stream.ReadChar();
    switch (State) {
    case TNumberState::Sign:
      if (IsDigit(C)) {
        State = TNumberState::Integer;
        Valid = true;
      } else {
        Done = true;
      }
      break;
    case TNumberState::Integer:
      if (C == '.') {
        State = TNumberState::Fraction;
        IsDouble = true;
      } else if (C == 'E' || C == 'e') {
        State = TNumberState::Exponent;
        IsDouble = true;
        Valid = false;
      } else if (!IsDigit(C)) {
        Done = true;
      }
      break;
    case TNumberState::Fraction:
      if (C == 'E' || C == 'e') {
        State = TNumberState::Exponent;
        Valid = false;
      } else if (!IsDigit(C)) {
        Done = true;
      }
      break;
    case TNumberState::Exponent:
      if (C == '+' || C == '-') Valid = false;
      else if (IsDigit(C)) Valid = true;
      else Done = true;
      break;
    case TNumberState::Hexadecimal:
      if (IsHexDigit(C)) Valid = true;
      else Done = true;
      break;
    }
    if (!Done) Append(C);
  }
  Stream.UnreadChar();
  // An invalid token (a lone sign, "$" without digits, an exponent without
  // digits) is dropped; scanning restarts at its terminator.
  if (!Valid) return true;

  const std::string_view Text = Long.empty() ? std::string_view(Buffer, Length) : std::string_view(Long);
  TRef<TSLObject> Number;
  if (IsDouble) Number = MakeRef<TSLDouble>(ParseNotationDouble(Text));
  else Number = MakeRef<TSLLongint>(ParseInteger(Text));
  if (Debug) Number->SetDbgInfo(MakeDbgInfo(Stream, Pos, Line));
  Decoder.PushElement(Number.Get());
  return true;
}

} // namespace strovia
