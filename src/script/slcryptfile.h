#pragma once

#include "script/slcharfile.h"
#include "script/storageformat.h"

#include <cstdint>
#include <random>

namespace strovia {

// A character file that can scramble its bytes behind the header "%SLE", so a
// text in the notation is unreadable to the eye but still read transparently.
//
// The scrambler runs a 16-bit key: a plain byte p is stored as
// c = p XOR high(Key), then Key = (c + Key) * C1 + C2 (mod 2^16). The key
// advances on the stored byte, so a reader starting at the header stays in
// step with the writer.
class TSLCryptFile : public TSLCharFile {
  STROVIA_SL_CLASS(TSLCryptFile, TSLCharFile)
public:
  // File-format constants: every scrambled file ever written depends on them,
  // so they must never change.
  static constexpr uint16_t DefaultInitKey = 0x6B2D;
  static constexpr uint16_t DefaultC1 = 0x9E35;
  static constexpr uint16_t DefaultC2 = 0x3C6F;
  static constexpr char CryptHeader[4] = {'%', 'S', 'L', 'E'};
  static constexpr int CryptHeaderSize = 8;

  TSLCryptFile();
  static TSLCryptFile* Create(bool AutoRelease) { return NewObject<TSLCryptFile>(AutoRelease); }

  bool GetCrypt() const { return FCrypt; }
  void SetCrypt(bool Value) { FCrypt = Value; }

  // Call right after Rewrite with Crypt on: writes "%SLE" and four random
  // bytes through the scrambler, so two saves of one text differ.
  void InitEncrypter();
  // Call at the start of a scrambled stream with Crypt on: checks and
  // consumes the header; fails with "wrong crypt header in stream".
  void InitDecryptor();
  // sfEASCII when the next four bytes are "%SLE", else sfASCII; the position
  // is left where it was.
  TStorageFormat DetectFormat();

  char Read() override;
  void Write(char Ch) override;
  void WriteBuffer(const char* Data, std::size_t Size) override;
  std::size_t ReadBuffer(char* Dest, std::size_t Max) override;

private:
  // The key after the stored (scrambled) byte Stored.
  uint16_t NextKey(uint8_t Stored) const;

  uint16_t FKey = 0;
  bool FCrypt = false;
  uint16_t FInitKey = DefaultInitKey;
  uint16_t FC1 = DefaultC1;
  uint16_t FC2 = DefaultC2;
  std::mt19937 FRandom;
};

} // namespace strovia
