#pragma once

#include "data/cabledata.h"
#include "data/sectionreader.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// The motor cables of the catalogue in load order.
class TCabDataManager : public ISectionReader {
public:
  TCabDataManager() = default;
  TCabDataManager(const TCabDataManager&) = delete;
  TCabDataManager& operator=(const TCabDataManager&) = delete;

  // Reads every record of CabArray. A cable whose name is already loaded is
  // not added again; the loaded one gains AUserGroup unless it is in group 0.
  void ReadFromArray(const TSLArray& CabArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup);

  void ReadSection(const TSLArray& AArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup) override {
    ReadFromArray(AArray, ANamePrefix, AUserGroup);
  }
  int GetRecordCount() const override { return GetCount(); }

  int GetCount() const { return static_cast<int>(FList.size()); }
  // Null when out of range or absent.
  TCableData* GetCableAtIndex(int Index) const;
  TCableData* GetCable(const std::string& AName) const;
  TCableData* GetDefaultCable() const { return GetCableAtIndex(0); }

private:
  std::vector<std::unique_ptr<TCableData>> FList;
};

} // namespace strovia
