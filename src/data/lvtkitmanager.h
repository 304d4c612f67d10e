#pragma once

#include "data/lvtkitgroup.h"
#include "data/warningsink.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TLvtDataManager;
class TSLArray;

// Levitor kits by kit group, groups in load order.
class TLvtKitManager {
public:
  // ALevitors must outlive the manager; AWarn receives the notices about
  // unknown Levitors.
  TLvtKitManager(const TLvtDataManager& ALevitors, TWarningSink AWarn)
      : FLevitors(ALevitors), FWarn(std::move(AWarn)) {}
  TLvtKitManager(const TLvtKitManager&) = delete;
  TLvtKitManager& operator=(const TLvtKitManager&) = delete;

  void ReadFromArray(const TSLArray& ADataArray);
  // Exact name; null when absent.
  const TLvtKitGroup* GetGroup(const std::string& AName) const;
  int GetGroupCount() const { return static_cast<int>(FGroups.size()); }
  const TLvtKitGroup* GetGroupAtIndex(int AIndex) const;
  // Kits of all groups.
  int GetKitCount() const;

private:
  TLvtKitGroup* FindGroup(const std::string& AName) const;

  const TLvtDataManager& FLevitors;
  TWarningSink FWarn;
  std::vector<std::unique_ptr<TLvtKitGroup>> FGroups;
};

} // namespace strovia
