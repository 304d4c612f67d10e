#pragma once

#include "script/ref.h"
#include "script/slarchiveheader.h"
#include "script/slobject.h"
#include "script/storageformat.h"

#include <cstdint>
#include <string>

namespace strovia {

class TSLArchive;
class TSLCryptFile;

// One named object inside an archive file. An entry read from the file is
// lazy: only its header is known until its Data is first asked for (or the
// archive is written), which keeps opening a large container cheap.
class TSLArchiveEntry : public TSLObject {
  STROVIA_SL_CLASS(TSLArchiveEntry, TSLObject)
public:
  // A new entry: plain format, no data.
  TSLArchiveEntry(TSLArchive& Owner, const std::string& Name);
  // An entry read at the stream's position: reads its header and leaves the
  // stream at the first content byte. Fails with
  // "TSLArchiveEntry.ReadHeader: Invalid file header in archive".
  TSLArchiveEntry(TSLArchive& Owner, TSLCryptFile& InStream);

  const std::string& GetName() const { return FStreamHeader.Filename; }
  TStorageFormat GetFormat() const { return FFormat; }
  void SetFormat(TStorageFormat Format) { FFormat = Format; }
  bool GetIsLink() const { return FIsLink; }
  void SetIsLink(bool IsLink) { FIsLink = IsLink; }
  bool IsLazy() const { return FLazy; }
  // File offset of the content and its length as the header states them.
  int64_t GetPosition() const { return FPosition; }
  uint64_t GetSize() const { return FStreamHeader.Size; }
  uint16_t GetStorageID() const { return FStorageID; }

  // The entry's object; a lazy entry is decoded now from the archive file.
  TSLObject* GetData();
  void SetData(TSLObject* Data);

  // Writes header and content at the stream's position and back-patches Size.
  void WriteTo(TSLCryptFile& OutStream);
  // The archive is going away; a lazy entry can no longer be decoded.
  void DetachFromOwner() { FOwner = nullptr; }

private:
  void ReadHeader(TSLCryptFile& InStream);
  void DecodeContent();
  void CopyLinkedFile(TSLCryptFile& OutStream) const;

  TSLArchive* FOwner;
  TStreamHeader FStreamHeader;
  TRef<TSLObject> FData;
  TStorageFormat FFormat = sfASCII;
  bool FIsLink = false;
  bool FLazy = false;
  int64_t FPosition = 0;
  uint16_t FStorageID = 0;
};

} // namespace strovia
