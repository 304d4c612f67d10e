/*
 * Hands out one shared archive object per name, compared without regard to case, and removes a map
 * entry when that archive reports its destruction through the callback installed when it was
 * created.
 */
#include "script/archivemanager.h"

#include "script/error.h"
#include "script/slarchive.h"

#include <strings.h>

namespace strovia {

// strcasecmp gives a strict ordering that ignores case, so "Axis.sla" and "AXIS.SLA" are the same
// map key.
bool TArchiveManager::TNoCaseLess::operator()(const std::string& A, const std::string& B) const {
  return ::strcasecmp(A.c_str(), B.c_str()) < 0;
}

// The callbacks are detached first, so archives that outlive the manager never call ArchiveDestroy
// on a destroyed map.
TArchiveManager::~TArchiveManager() {
  for (auto& [Name, Archive] : FArchives)
    Archive->SetOnDestroy(nullptr);
}

TSLArchive* TArchiveManager::GetArchive(const std::string& Name, TStreamAccess Access, bool Debug) {
  if (const auto Found = FArchives.find(Name); Found != FArchives.end())
    return Found->second;
  // A miss creates the archive and registers it. The destroy callback then removes the map entry
  // when the archive is destroyed.
  TSLArchive* Archive = TSLArchive::Create(true, FStorage, Name, Access, Debug);
  FArchives.emplace(Name, Archive);
  Archive->SetOnDestroy([this](TSLArchive& Gone) { ArchiveDestroy(Gone); });
  return Archive;
}

void TArchiveManager::ArchiveDestroy(TSLArchive& Archive) {
  // The search is by pointer, not by name, because the callback only passes the archive. It takes
  // time linear in the number of open archives.
  for (auto It = FArchives.begin(); It != FArchives.end(); ++It) {
    if (It->second == &Archive) {
      FArchives.erase(It);
      return;
    }
  }
  RaiseError("TArchiveManager.ArchiveDestroy: archive not found");
}

} // namespace strovia
