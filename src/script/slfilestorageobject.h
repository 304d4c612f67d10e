#pragma once

#include "script/ref.h"
#include "script/slcharfile.h"
#include "script/slstorageobject.h"

#include <cstdint>
#include <string>

namespace strovia {

class TSLCryptFile;
class TStorageManager;

// A stored object tree in one disk file, plain or scrambled. Opened for
// reading it reads at once; opened for writing it waits for Data and Write.
// Write never loses the previous file: the new text replaces it only once it
// is completely on disk.
class TSLFileStorageObject : public TSLStorageObject {
  STROVIA_SL_CLASS(TSLFileStorageObject, TSLStorageObject)
public:
  explicit TSLFileStorageObject(TStorageManager& Storage);
  ~TSLFileStorageObject() override;

  // Fails with "TSLFileStorageObject error: file storage object already
  // initialized" on a second call of either.
  void OpenForReading(const std::string& FileName, TStreamAccess Access, bool Debug);
  void OpenForWriting(const std::string& FileName);

  std::string GetName() const override { return FName; }
  TStorageFormat GetFormat() const override { return FFormat; }
  void SetFormat(TStorageFormat Format) override { FFormat = Format; }
  TSLObject* GetData() const override { return FData.Get(); }
  void SetData(TSLObject* Data) override { FData = TRef<TSLObject>(Data); }
  void Read() override;
  void Write() override;
  uint16_t GetStorageID() const { return FStorageID; }

private:
  void Open(const std::string& FileName, TStreamAccess Access, bool Debug);

  TStorageManager& FStorage;
  TRef<TSLCryptFile> FCharStream;
  TStreamAccess FAccess = TStreamAccess::saRead;
  std::string FName;
  TStorageFormat FFormat = sfUnknown;
  bool FDebug = false;
  TRef<TSLObject> FData;
  uint16_t FStorageID = 0;
};

} // namespace strovia
