#include "script/slidentscanner.h"

#include "script/error.h"
#include "script/slident.h"
#include "script/slnotationchars.h"

#include <string>
#include <string_view>

namespace strovia {

namespace {
[[noreturn]] void RaiseAfterSlash(int C) {
  RaiseError("invalid ident AnsiCharacter '" + CharText(C) + "' after '/'");
}
constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// How many characters of Ahead continue the name whose first character was
// just read, when the name and its terminator lie there and the name is
// well formed; kNoMatch otherwise, leaving the name to the character-by-
// character path (which also reports a bad name).
std::size_t MatchNameRest(std::string_view Ahead, bool Literal) {
  std::size_t I = 0;
  for (;;) {
    if (I == Ahead.size())
      return kNoMatch;
    const int C = static_cast<unsigned char>(Ahead[I]);
    if (IsNameChar(C)) {
      ++I;
      continue;
    }
    if (!IsNameSeparator(C))
      return I;
    if (I + 1 == Ahead.size())
      return kNoMatch;
    if (IsNameStart(static_cast<unsigned char>(Ahead[I + 1]))) {
      I += 2;
      continue;
    }
    // An executable name may end in a separator; a literal one may not.
    return Literal ? kNoMatch : I + 1;
  }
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
    if (!IsNameStart(C))
      RaiseAfterSlash(C);
  } else if (!IsNameStart(C)) {
    Stream.UnreadChar();
    return false;
  }
  std::string Name(1, static_cast<char>(C));
  // Names normally lie whole in the characters at hand: take them in one
  // step (they hold no line end).
  const std::string_view Ahead = Stream.GetAhead();
  const std::size_t Rest = MatchNameRest(Ahead, Literal);
  if (Rest != kNoMatch) {
    Name.append(Ahead.data(), Rest);
    Stream.SkipInLine(Rest);
  }
  while (Rest == kNoMatch) {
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
      if (Literal)
        RaiseAfterSlash(Next);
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
