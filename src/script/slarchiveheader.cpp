#include "script/slarchiveheader.h"

#include "script/slcharfile.h"

namespace strovia {

void WriteLittleEndian(TSLCharFile& File, uint64_t Value, int Bytes) {
  for (int I = 0; I < Bytes; ++I)
    File.Write(static_cast<uint8_t>(Value >> (8 * I)));
}

uint64_t ReadLittleEndian(TSLCharFile& File, int Bytes) {
  uint64_t Value = 0;
  for (int I = 0; I < Bytes; ++I)
    Value |= static_cast<uint64_t>(File.Read()) << (8 * I);
  return Value;
}

void TStreamHeader::ReadFrom(TSLCharFile& File) {
  for (auto& B : Signature)
    B = File.Read();
  VersionNeeded = static_cast<uint16_t>(ReadLittleEndian(File, 2));
  // Garbage is recognised here, before its length fields are trusted.
  if (!IsValid())
    return;
  Size = ReadLittleEndian(File, 8);
  const auto FilenameLength = static_cast<std::size_t>(ReadLittleEndian(File, 2));
  const auto ExtraFieldLength = static_cast<std::size_t>(ReadLittleEndian(File, 2));
  Filename.clear();
  for (std::size_t I = 0; I < FilenameLength; ++I)
    Filename += static_cast<char>(File.Read());
  ExtraField.clear();
  for (std::size_t I = 0; I < ExtraFieldLength; ++I)
    ExtraField += static_cast<char>(File.Read());
}

void TStreamHeader::WriteTo(TSLCharFile& File) const {
  for (const auto B : Signature)
    File.Write(B);
  WriteLittleEndian(File, VersionNeeded, 2);
  WriteLittleEndian(File, Size, 8);
  WriteLittleEndian(File, Filename.size(), 2);
  WriteLittleEndian(File, 0, 2);
  for (const char Ch : Filename)
    File.Write(static_cast<uint8_t>(Ch));
}

} // namespace strovia
