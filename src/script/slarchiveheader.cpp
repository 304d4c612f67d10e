#include "script/slarchiveheader.h"

#include "script/slcharstream.h"

namespace strovia {

// Reads one entry header field by field in on-disk order and writes it back the same way.
void TStreamHeader::ReadFrom(TSLCharStream& Stream) {
  for (auto& B : Signature)
    B = Stream.ReadByte();
  VersionNeeded = Stream.ReadWord();
  // Garbage is recognised here, before its length fields are trusted.
  if (!IsValid())
    return;
  // Size follows the 8 signature bytes and the 2 version bytes, so it starts at offset 10, the
  // SizeOffset used for back-patching.
  Size = static_cast<uint64_t>(Stream.ReadLongint());
  const std::size_t FilenameLength = Stream.ReadWord();
  const std::size_t ExtraFieldLength = Stream.ReadWord();
  Filename.clear();
  for (std::size_t I = 0; I < FilenameLength; ++I)
    Filename += Stream.Read();
  ExtraField.clear();
  for (std::size_t I = 0; I < ExtraFieldLength; ++I)
    ExtraField += Stream.Read();
}

void TStreamHeader::WriteTo(TSLCharStream& Stream) const {
  for (const auto B : Signature)
    Stream.WriteByte(B);
  Stream.WriteWord(VersionNeeded);
  Stream.WriteLongint(static_cast<int64_t>(Size));
  Stream.WriteWord(static_cast<uint16_t>(Filename.size()));
  // ExtraFieldLength is always written as 0, so an ExtraField that was read is not written back.
  Stream.WriteWord(0);
  Stream.WriteString(Filename);
}

} // namespace strovia
