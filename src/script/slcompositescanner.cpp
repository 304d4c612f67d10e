/*
 * Reads one composite bracket from the decoder's stream: "]" closes the current composite, while
 * "[" plus a type letter and an optional ":name" opens one, with a position record in debug mode.
 */
#include "script/slcompositescanner.h"

#include "script/error.h"
#include "script/slnotationchars.h"

#include <string>

namespace strovia {

bool TSLCompositeScanner::ScanStream(TDecoderInterface& Decoder, bool Debug) {
  TSLLookaheadStream& Stream = Decoder.GetStream();
  // Position and line are taken before the bracket is read, so the record points at the bracket
  // itself.
  const int64_t Pos = Debug ? Stream.GetPosition() : 0;
  const int32_t Line = Stream.GetLine();
  int C = Stream.ReadChar();
  if (C == ']') {
    Decoder.EndOfComposite();
    return true;
  }
  if (C != '[') {
    Stream.UnreadChar();
    return false;
  }
  const int Type = Stream.ReadChar();
  if (!(Type >= 'A' && Type <= 'Z')) RaiseError("invalid composite type '" + CharText(Type) + "'");
  std::string Ident;
  // The character after the letter is consumed: ":" starts a composite
  // name, anything else (normally a blank) is dropped.
  if (Stream.ReadChar() == ':') {
    C = Stream.ReadChar();
    if (!IsNameStart(C)) RaiseError("invalid composite ident '" + CharText(C) + "'");
    do {
      Ident.push_back(static_cast<char>(C));
      C = Stream.ReadChar();
    } while (IsNameChar(C));
    // Gives back the character that ended the name, e.g. the blank in "[D:Vars ", for the next
    // scanner.
    Stream.UnreadChar();
  }
  std::unique_ptr<TDbgInfo> Info;
  if (Debug) Info = std::make_unique<TElmDbgInfo>(static_cast<int32_t>(Pos), 2, Line, Stream.GetStorageID());
  Decoder.BeginOfComposite(static_cast<char>(Type), Ident, std::move(Info));
  return true;
}

} // namespace strovia
