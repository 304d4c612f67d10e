#pragma once

#include "data/moduledata.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// The catalogue's modules in load order; repeated names are kept.
class TModuleDataManager {
public:
  // The context's tables must outlive the manager.
  explicit TModuleDataManager(const TModuleContext& AContext) : FContext(AContext) {}
  TModuleDataManager(const TModuleDataManager&) = delete;
  TModuleDataManager& operator=(const TModuleDataManager&) = delete;

  // Module names take no prefix; ANamePrefix is accepted and not applied.
  void ReadFromArray(const TSLArray& ADataArray, const std::string& ANamePrefix,
                     TUserGroupIndex AUserGroup);
  int GetCount() const { return static_cast<int>(FList.size()); }
  // Null outside.
  TModuleData* GetModuleAtIndex(int AIndex) const;
  // The first module of exactly that name; null when absent.
  TModuleData* GetModule(const std::string& AName) const;

private:
  TModuleContext FContext;
  std::vector<std::unique_ptr<TModuleData>> FList;
};

} // namespace strovia
