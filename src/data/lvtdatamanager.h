#pragma once

#include "data/lvtdata.h"
#include "data/lvtfamilyreferenceentry.h"
#include "data/referencemanager.h"
#include "data/usergroups.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TLayoutDataManager;

// The catalogue's Levitors in load order. Records are appended without a
// name check.
class TLvtDataManager {
public:
  // Both tables must outlive the manager.
  TLvtDataManager(const TReferenceManager<TLvtFamilyReferenceEntry>& AFamilies,
                  const TLayoutDataManager& ALayouts)
      : FFamilies(AFamilies), FLayouts(ALayouts) {}
  TLvtDataManager(const TLvtDataManager&) = delete;
  TLvtDataManager& operator=(const TLvtDataManager&) = delete;

  // The name prefix and the user group are accepted for symmetry with the
  // other readers and not used.
  void ReadFromArray(const TSLArray& ADataArray, const std::string& ANamePrefix,
                     TUserGroupIndex AUserGroup);

  int GetCount() const { return static_cast<int>(FList.size()); }
  // Null outside.
  TLvtData* GetLvtDataAtIndex(int AIndex) const;
  // First Levitor of exactly that name; null when absent.
  TLvtData* GetLvtData(const std::string& AName) const;
  // The first Levitor, or null.
  TLvtData* GetDefault() const { return GetLvtDataAtIndex(0); }

private:
  const TReferenceManager<TLvtFamilyReferenceEntry>& FFamilies;
  const TLayoutDataManager& FLayouts;
  std::vector<std::unique_ptr<TLvtData>> FList;
};

} // namespace strovia
