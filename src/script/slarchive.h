#pragma once

#include "script/ref.h"
#include "script/slobject.h"
#include "script/slcharfile.h"

#include <functional>
#include <string>

namespace strovia {

class TSLArchiveEntry;
class TSLCryptFile;
class TSLDictionary;
class TStorageManager;

// A container file bundling several named objects, each written in the text
// notation, plain or scrambled. The archive is rewritten as a whole: into a
// ".tmp" file beside it, then the old file becomes the ".bak" file and the
// ".tmp" file takes its name.
class TSLArchive : public TSLObject {
  STROVIA_SL_CLASS(TSLArchive, TSLObject)
public:
  // Reads the entry headers of an existing file; a missing file gives an
  // empty archive that Write creates. Fails with "Tried to open archive with
  // empty filename" or on a damaged file (the file is closed again).
  TSLArchive(TStorageManager& Storage, const std::string& Name, TStreamAccess Access, bool Debug);
  ~TSLArchive() override;

  static TSLArchive* Create(bool AutoRelease, TStorageManager& Storage, const std::string& Name,
                            TStreamAccess Access = TStreamAccess::saReadWrite, bool Debug = false) {
    return NewObject<TSLArchive>(AutoRelease, Storage, Name, Access, Debug);
  }

  int GetCount() const;
  TSLArchiveEntry* EntryAtIndex(int Index) const;
  TSLArchiveEntry* EntryWithName(const std::string& Name) const;
  bool NameExists(const std::string& Name) const;
  int IndexOfEntry(const std::string& Name) const;
  // Takes a share of Entry; a used name fails with the dictionary's message.
  void AddEntry(TSLArchiveEntry* Entry);
  void RemoveEntryAtIndex(int Index);
  void RemoveEntryWithName(const std::string& Name);
  void Clear();
  // Writes every entry and replaces the archive file (see the class comment).
  void Write();

  const std::string& GetInStreamName() const { return FInStreamName; }
  TStreamAccess GetAccess() const { return FAccess; }
  bool GetDebug() const { return FDebug; }
  bool GetArchiveFileExists() const { return FArchiveFileExists; }
  TStorageManager& GetStorage() const { return FStorage; }
  // The archive path without its extension: the prefix of the names under
  // which entries register their storage IDs and link entries find their
  // side files.
  std::string EntryPathPrefix() const;
  // The open archive file lazy entries decode from, or null.
  TSLCryptFile* GetInStream() const { return FInStream.Get(); }

  void SetOnDestroy(std::function<void(TSLArchive&)> OnDestroy) { FOnDestroy = std::move(OnDestroy); }

private:
  void ReadEntries();
  void CloseInStream() noexcept;
  void ReplaceArchiveFile(const std::string& TmpName);

  TStorageManager& FStorage;
  TRef<TSLCryptFile> FInStream;
  std::string FInStreamName;
  std::string FOutStreamName;
  bool FArchiveFileExists = false;
  TRef<TSLDictionary> FEntries;
  TStreamAccess FAccess;
  bool FDebug;
  std::function<void(TSLArchive&)> FOnDestroy;
};

} // namespace strovia
