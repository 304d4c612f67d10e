/*
 * Default block transfers and typed helpers for character streams, built only on the virtual Read,
 * Write and Eof, so every concrete stream has them.
 */
#include "script/slcharstream.h"

namespace strovia {

// Byte-by-byte fallback for streams that take no block write.
void TSLCharStream::WriteBuffer(const char* Data, std::size_t Size) {
  for (std::size_t I = 0; I < Size; ++I)
    Write(Data[I]);
}

std::size_t TSLCharStream::ReadBuffer(char* Dest, std::size_t Max) {
  std::size_t Count = 0;
  // The loop stops at end of stream, so Count can be less than Max.
  while (Count < Max && !Eof())
    Dest[Count++] = Read();
  return Count;
}

uint16_t TSLCharStream::ReadWord() {
  const uint16_t Low = ReadByte();
  const uint16_t High = ReadByte();
  // Low byte first: bytes 0x34 and then 0x12 give 0x1234.
  return static_cast<uint16_t>(Low | (High << 8));
}

void TSLCharStream::WriteWord(uint16_t Value) {
  WriteByte(static_cast<uint8_t>(Value & 0xFF));
  WriteByte(static_cast<uint8_t>(Value >> 8));
}

int64_t TSLCharStream::ReadLongint() {
  uint64_t Value = 0;
  for (int Shift = 0; Shift < 64; Shift += 8)
    Value |= static_cast<uint64_t>(ReadByte()) << Shift;
  return static_cast<int64_t>(Value);
}

void TSLCharStream::WriteLongint(int64_t Value) {
  const auto Bits = static_cast<uint64_t>(Value);
  for (int Shift = 0; Shift < 64; Shift += 8)
    WriteByte(static_cast<uint8_t>((Bits >> Shift) & 0xFF));
}

std::string TSLCharStream::ReadString(std::string_view Term) {
  std::string Result;
  while (!Eof()) {
    const char Ch = Read();
    // The terminator is consumed but not stored; with no terminator the rest of the stream is
    // returned.
    if (Term.find(Ch) != std::string_view::npos)
      break;
    Result.push_back(Ch);
  }
  return Result;
}

std::string TSLCharStream::ReadStringWithLength(std::size_t Length) {
  std::string Result;
  while (Result.size() < Length && !Eof())
    Result.push_back(Read());
  return Result;
}

} // namespace strovia
