#include "script/slcryptfile.h"

#include "script/error.h"

namespace strovia {

TSLCryptFile::TSLCryptFile() : FRandom(std::random_device{}()) {}

uint8_t TSLCryptFile::Read() {
  const uint8_t Stored = TSLCharFile::Read();
  if (!FCrypt)
    return Stored;
  const auto Plain = static_cast<uint8_t>(Stored ^ (FKey >> 8));
  FKey = static_cast<uint16_t>((Stored + FKey) * FC1 + FC2);
  return Plain;
}

void TSLCryptFile::Write(uint8_t Ch) {
  if (!FCrypt) {
    TSLCharFile::Write(Ch);
    return;
  }
  const auto Stored = static_cast<uint8_t>(Ch ^ (FKey >> 8));
  TSLCharFile::Write(Stored);
  FKey = static_cast<uint16_t>((Stored + FKey) * FC1 + FC2);
}

void TSLCryptFile::InitEncrypter() {
  FKey = FInitKey;
  for (const char Ch : CryptHeader)
    TSLCharFile::Write(static_cast<uint8_t>(Ch));
  std::uniform_int_distribution<int> Byte(0, 255);
  for (int I = 0; I < 4; ++I)
    Write(static_cast<uint8_t>(Byte(FRandom)));
}

void TSLCryptFile::InitDecryptor() {
  FKey = FInitKey;
  for (const char Ch : CryptHeader) {
    if (Eof() || TSLCharFile::Read() != static_cast<uint8_t>(Ch))
      RaiseError("wrong crypt header in stream");
  }
  for (int I = 0; I < 4; ++I) {
    if (Eof())
      RaiseError("wrong crypt header in stream");
    Read();
  }
}

TStorageFormat TSLCryptFile::DetectFormat() {
  const int64_t Start = StreamPos();
  bool IsScrambled = true;
  for (const char Ch : CryptHeader) {
    if (Eof() || TSLCharFile::Read() != static_cast<uint8_t>(Ch)) {
      IsScrambled = false;
      break;
    }
  }
  Seek(Start);
  return IsScrambled ? sfEASCII : sfASCII;
}

} // namespace strovia
