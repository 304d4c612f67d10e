#pragma once

#include "script/slcharfile.h"

#include <map>
#include <string>

namespace strovia {

class TSLArchive;
class TStorageManager;

// Keeps the open archives by name (without regard to case) so that every
// user of one archive file shares the same object. An archive is
// auto-released when first opened and leaves the manager when it is
// destroyed.
class TArchiveManager {
public:
  explicit TArchiveManager(TStorageManager& Storage) : FStorage(Storage) {}
  ~TArchiveManager();
  TArchiveManager(const TArchiveManager&) = delete;
  TArchiveManager& operator=(const TArchiveManager&) = delete;

  TSLArchive* GetArchive(const std::string& Name, TStreamAccess Access = TStreamAccess::saReadWrite,
                         bool Debug = false);
  // Called when Archive is destroyed; fails with
  // "TArchiveManager.ArchiveDestroy: archive not found" for a stranger.
  void ArchiveDestroy(TSLArchive& Archive);
  std::size_t GetCount() const { return FArchives.size(); }

private:
  struct TNoCaseLess {
    bool operator()(const std::string& A, const std::string& B) const;
  };

  TStorageManager& FStorage;
  std::map<std::string, TSLArchive*, TNoCaseLess> FArchives;
};

} // namespace strovia
