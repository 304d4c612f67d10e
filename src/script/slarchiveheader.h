#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace strovia {

class TSLCharStream;

// The header in front of every entry of an archive file; integers are
// little-endian on disk, fields in declaration order.
struct TStreamHeader {
  static constexpr std::array<uint8_t, 8> ArchiveSignature = {0x53, 0x4C, 0x41, 0x04, 0, 0, 0, 0};
  static constexpr uint16_t ArchiveVersion = 10;
  // Offset of Size inside the header, for back-patching it after the content.
  static constexpr int64_t SizeOffset = 10;
  static constexpr int64_t FixedSize = 22;

  std::array<uint8_t, 8> Signature = ArchiveSignature;
  uint16_t VersionNeeded = ArchiveVersion;
  uint64_t Size = 0;
  std::string Filename;  // FilenameLength is its length
  std::string ExtraField;

  bool IsValid() const { return Signature == ArchiveSignature && VersionNeeded == ArchiveVersion; }
  // Reads all fields; stops after VersionNeeded when !IsValid(). A short
  // file fails with the file's read errors.
  void ReadFrom(TSLCharStream& Stream);
  // Writes the header with ExtraFieldLength 0; the name must fit 16 bits.
  void WriteTo(TSLCharStream& Stream) const;
};

} // namespace strovia
