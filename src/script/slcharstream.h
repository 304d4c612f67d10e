#pragma once

#include "script/slobject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace strovia {

enum class TStreamAccess { saRead, saWrite, saReadWrite };

// Abstract 8-bit byte source and sink under the text notation. Concrete
// kinds: an in-memory string (TSLStringStream) and disk files.
class TSLCharStream : public TSLObject {
  STROVIA_SL_CLASS(TSLCharStream, TSLObject)
public:
  uint16_t GetStorageID() const { return FStorageID; }
  void SetStorageID(uint16_t ID) { FStorageID = ID; }
  const std::string& GetName() const { return FName; }
  void SetName(std::string Name) { FName = std::move(Name); }

  virtual void Reset(TStreamAccess Access) = 0;
  virtual void Rewrite() = 0;
  virtual void Close() = 0;
  virtual int64_t StreamPos() const = 0;
  virtual char Read() = 0;
  virtual void Write(char Ch) = 0;
  virtual void Seek(int64_t N) = 0;
  virtual bool Eof() const = 0;
  // Writes Size bytes; streams that can take a block at once override it
  // (the encoder hands its output over in blocks).
  virtual void WriteBuffer(const char* Data, std::size_t Size);
  // Reads up to Max bytes into Dest and returns how many were read (0 only
  // at the end). The look-ahead stream pulls its input in such blocks;
  // streams that hold their bytes in memory override it.
  virtual std::size_t ReadBuffer(char* Dest, std::size_t Max);

  uint8_t ReadByte() { return static_cast<uint8_t>(Read()); }
  void WriteByte(uint8_t Value) { Write(static_cast<char>(Value)); }
  // 16 bits, low byte first.
  uint16_t ReadWord();
  void WriteWord(uint16_t Value);
  // 64 bits, low byte first.
  int64_t ReadLongint();
  void WriteLongint(int64_t Value);
  // Bytes up to, not including, the first byte in Term (which is consumed),
  // or to the end.
  std::string ReadString(std::string_view Term);
  void WriteString(std::string_view S) { WriteBuffer(S.data(), S.size()); }
  // Up to Length bytes, fewer at the end.
  std::string ReadStringWithLength(std::size_t Length);

private:
  uint16_t FStorageID = 0;
  std::string FName;
};

} // namespace strovia
