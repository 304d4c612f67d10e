/*
 * Layers a byte scrambler over the character file. While Crypt is off, reads and writes pass
 * straight through to the base class. With Crypt on, each byte is XORed with the high byte of a
 * 16-bit key, and the key then advances on the stored byte. InitEncrypter and InitDecryptor reset
 * the key and deal with the header, and DetectFormat peeks for that header without moving the
 * stream.
 */
#include "script/slcryptfile.h"

#include "script/error.h"

namespace strovia {

// Seeded from the platform random device, so the four random bytes after the header differ from
// run to run.
TSLCryptFile::TSLCryptFile() : FRandom(std::random_device{}()) {}

uint16_t TSLCryptFile::NextKey(uint8_t Stored) const {
  // Unsigned 32-bit arithmetic: the product of two 16-bit values promoted to
  // int can pass INT_MAX, and only the low 16 bits count anyway.
  return static_cast<uint16_t>((uint32_t{Stored} + FKey) * uint32_t{FC1} + FC2);
}

char TSLCryptFile::Read() {
  const char Stored = TSLCharFile::Read();
  if (!FCrypt)
    return Stored;
  const auto StoredByte = static_cast<uint8_t>(Stored);
  // The byte is decoded with the key as it stood before it; only afterwards does the key advance,
  // and it advances on the stored byte, just as Write does.
  const auto Plain = static_cast<uint8_t>(StoredByte ^ (FKey >> 8));
  FKey = NextKey(StoredByte);
  return static_cast<char>(Plain);
}

std::size_t TSLCryptFile::ReadBuffer(char* Dest, std::size_t Max) {
  const std::size_t Count = TSLCharFile::ReadBuffer(Dest, Max);
  if (FCrypt) {
    // Decodes in place with the same key steps that Read takes, so buffered reads and single reads
    // can be mixed without losing step.
    for (std::size_t I = 0; I < Count; ++I) {
      const auto Stored = static_cast<uint8_t>(Dest[I]);
      Dest[I] = static_cast<char>(Stored ^ (FKey >> 8));
      FKey = NextKey(Stored);
    }
  }
  return Count;
}

void TSLCryptFile::Write(char Ch) {
  if (!FCrypt) {
    TSLCharFile::Write(Ch);
    return;
  }
  const auto Stored = static_cast<uint8_t>(static_cast<uint8_t>(Ch) ^ (FKey >> 8));
  TSLCharFile::Write(static_cast<char>(Stored));
  // Advancing on the scrambled byte rather than on Ch lets a reader, who only sees stored bytes,
  // compute the same next key.
  FKey = NextKey(Stored);
}

void TSLCryptFile::WriteBuffer(const char* Data, std::size_t Size) {
  if (!FCrypt) {
    TSLCharFile::WriteBuffer(Data, Size);
    return;
  }
  for (std::size_t I = 0; I < Size; ++I)
    Write(Data[I]);
}

void TSLCryptFile::InitEncrypter() {
  FKey = FInitKey;
  // The header goes out plain through the base class so DetectFormat can spot it; only the four
  // random bytes after it are scrambled.
  TSLCharFile::WriteBuffer(CryptHeader, sizeof CryptHeader);
  std::uniform_int_distribution<int> Byte(0, 255);
  for (int I = 0; I < 4; ++I)
    Write(static_cast<char>(Byte(FRandom)));
}

void TSLCryptFile::InitDecryptor() {
  FKey = FInitKey;
  for (const char Ch : CryptHeader) {
    // Read through the base class because the header is stored plain.
    if (Eof() || TSLCharFile::Read() != Ch)
      RaiseError("wrong crypt header in stream");
  }
  for (int I = 0; I < 4; ++I) {
    if (Eof())
      RaiseError("wrong crypt header in stream");
    // Decoding and discarding the four random bytes brings the key to the state the writer had
    // when the text began.
    Read();
  }
}

TStorageFormat TSLCryptFile::DetectFormat() {
  const int64_t Start = StreamPos();
  bool IsScrambled = true;
  for (const char Ch : CryptHeader) {
    if (Eof() || TSLCharFile::Read() != Ch) {
      IsScrambled = false;
      break;
    }
  }
  Seek(Start);
  return IsScrambled ? sfEASCII : sfASCII;
}

} // namespace strovia
