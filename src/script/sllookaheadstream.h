#pragma once

#include "script/slcharstream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace strovia {

// What the decoder reads from: a character stream with a one-character
// push-back and line counting. It pulls the stream in blocks, so the
// underlying stream may have been read beyond the decoded object.
//
// A line ends at a carriage return, or at a line feed not preceded by a
// carriage return, so texts with either convention report the right lines.
class TSLLookaheadStream : public TSLObject {
  STROVIA_SL_CLASS(TSLLookaheadStream, TSLObject)
public:
  static constexpr int kEndOfStream = -1;

  TSLLookaheadStream() = default;
  explicit TSLLookaheadStream(TSLCharStream* Stream, int64_t PositionOffset = 0) {
    SetCharStream(Stream, PositionOffset);
  }
  static TSLLookaheadStream* Create(bool AutoRelease, TSLCharStream* Stream) {
    return NewObject<TSLLookaheadStream>(AutoRelease, Stream);
  }

  // (Re)points the stream at Stream, from its current position: nothing
  // pushed back, line 1.
  void SetCharStream(TSLCharStream* Stream, int64_t PositionOffset = 0);
  TSLCharStream* GetCharStream() const { return FCharStream.Get(); }

  // The next byte (0..255), or kEndOfStream at the end.
  int ReadChar() {
    int Ch;
    if (FCharIsBuffered) {
      FCharIsBuffered = false;
      Ch = FCharBuffer;
    } else {
      if (FBlockPos == FBlockLength && !FillBlock()) {
        FLastWasEnd = true;
        return kEndOfStream;
      }
      Ch = static_cast<unsigned char>(FBlock[FBlockPos++]);
      FCharBuffer = Ch;
    }
    FLastWasEnd = false;
    FSavedPrevChar = FPrevChar;
    FLastCounted = Ch == 13 || (Ch == 10 && FPrevChar != 13);
    FPrevChar = Ch;
    if (FLastCounted)
      ++FLineCount;
    return Ch;
  }
  // Pushes back the last character read; only one can be pending. Pushing
  // back the end of the stream does nothing.
  void UnreadChar() {
    if (FLastWasEnd)
      return;
    if (FCharIsBuffered)
      RaiseDoubleUnread();
    FCharIsBuffered = true;
    if (FLastCounted)
      --FLineCount;
    FLastCounted = false;
    FPrevChar = FSavedPrevChar;
  }
  // The characters fetched but not yet read, for scanners that take a run
  // of them at once; empty while a character is pushed back or when the
  // block is used up (ReadChar then fetches the next one).
  std::string_view GetAhead() const {
    if (FCharIsBuffered)
      return {};
    return {FBlock + FBlockPos, FBlockLength - FBlockPos};
  }
  // Reads the first Count characters of GetAhead(), as that many ReadChar
  // calls would.
  void Skip(std::size_t Count) {
    // Most runs (a string's text, a blank) hold no line end at all.
    if (HoldsLineEnd(FBlock + FBlockPos, Count))
      SkipCountingLines(Count);
    else
      SkipInLine(Count);
  }
  // Skip for characters known to hold no line end (number tokens): the
  // line count cannot change, so only the last two characters matter.
  void SkipInLine(std::size_t Count) {
    if (Count == 0)
      return;
    const char* const Last = FBlock + FBlockPos + Count - 1;
    FSavedPrevChar = Count >= 2 ? static_cast<unsigned char>(Last[-1]) : FPrevChar;
    FPrevChar = static_cast<unsigned char>(*Last);
    FLastCounted = false;
    FCharBuffer = FPrevChar;
    FLastWasEnd = false;
    FBlockPos += Count;
  }
  // The next character without reading it, or kEndOfStream at the end.
  int PeekChar() {
    if (FCharIsBuffered)
      return FCharBuffer;
    if (FBlockPos == FBlockLength && !FillBlock())
      return kEndOfStream;
    return static_cast<unsigned char>(FBlock[FBlockPos]);
  }

  bool IsEndOfStream() const {
    return !FCharIsBuffered && FBlockPos == FBlockLength && FCharStream->Eof();
  }

  int64_t GetPosition() const {
    return FCharStream->StreamPos() - static_cast<int64_t>(FBlockLength - FBlockPos) +
           FPositionOffset - (FCharIsBuffered ? 1 : 0);
  }
  int32_t GetLine() const { return FLineCount; }
  uint16_t GetStorageID() const { return FCharStream->GetStorageID(); }

private:
  static bool HoldsLineEnd(const char* Text, std::size_t Count) {
    std::size_t I = 0;
    // Eight characters at a time: a byte of Word equals 10 or 13 exactly
    // when the matching byte of Word ^ 0x0A.. or Word ^ 0x0D.. is zero.
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    for (; I + 8 <= Count; I += 8) {
      uint64_t Word;
      std::memcpy(&Word, Text + I, sizeof Word);
      const uint64_t Lf = Word ^ (kOnes * 10);
      const uint64_t Cr = Word ^ (kOnes * 13);
      if ((((Lf - kOnes) & ~Lf) | ((Cr - kOnes) & ~Cr)) & kHighs)
        return true;
    }
    for (; I < Count; ++I)
      if (Text[I] == 10 || Text[I] == 13)
        return true;
    return false;
  }
  void SkipCountingLines(std::size_t Count);
  bool FillBlock();
  [[noreturn]] void RaiseDoubleUnread() const;

  TRef<TSLCharStream> FCharStream;
  int64_t FPositionOffset = 0;
  int32_t FLineCount = 1;
  int FCharBuffer = 0;
  bool FCharIsBuffered = false;
  bool FLastWasEnd = false;
  bool FLastCounted = false;
  int FPrevChar = kEndOfStream;
  int FSavedPrevChar = kEndOfStream;
  std::size_t FBlockPos = 0;
  std::size_t FBlockLength = 0;
  char FBlock[4096];
};

} // namespace strovia
