#pragma once

#include "data/cabledata.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// The motor cables of the catalogue in load order.
class TCabDataManager {
public:
  TCabDataManager() = default;
  TCabDataManager(const TCabDataManager&) = delete;
  TCabDataManager& operator=(const TCabDataManager&) = delete;

  // Reads every record of CabArray. A cable whose name is already loaded is
  // not added again; the loaded one gains AUserGroup unless it is in group 0.
  void ReadFromArray(TSLArray& CabArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup);

  int GetCount() const { return static_cast<int>(FList.size()); }
  // Null when out of range or absent.
  TCableData* GetCableAtIndex(int Index) const;
  TCableData* GetCable(const std::string& AName) const;
  TCableData* GetDefaultCable() const { return GetCableAtIndex(0); }

private:
  std::vector<std::unique_ptr<TCableData>> FList;
};

} // namespace strovia
