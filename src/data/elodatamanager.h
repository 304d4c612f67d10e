#pragma once

#include "data/elecdata.h"
#include "data/sectionreader.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// The drives of the catalogue in load order, with the custom drive and the
// values it had in the file (the design restores them from there).
class TEloDataManager : public ISectionReader {
public:
  TEloDataManager() = default;
  TEloDataManager(const TEloDataManager&) = delete;
  TEloDataManager& operator=(const TEloDataManager&) = delete;

  // Reads every record of ElecArray. A drive whose name is already loaded is
  // not added again; the loaded one gains AUserGroup unless it is in group 0.
  // A failing record stops the read; the drives before it stay loaded.
  void ReadFromArray(const TSLArray& ElecArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup);

  void ReadSection(const TSLArray& AArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup) override {
    ReadFromArray(AArray, ANamePrefix, AUserGroup);
  }
  int GetRecordCount() const override { return GetCount(); }

  int GetCount() const { return static_cast<int>(FList.size()); }
  // Null when out of range or absent.
  TElecData* GetElectronicAtIndex(int Index) const;
  TElecData* GetElectronic(const std::string& AName) const;
  TElecData* GetElectronicWithRefId(int32_t ARefId) const;
  int GetIndexOfElectronicWithRefId(int32_t ARefId) const;
  TElecData* GetDefaultElectronic() const { return GetElectronicAtIndex(0); }

  TElecData* GetCustomDrive() const { return FCustomDrive; }
  double GetCustomDriveDefaultCurrent() const { return FCustomDriveDefaultCurrent; }
  double GetCustomDriveDefaultGain() const { return FCustomDriveDefaultGain; }
  double GetCustomDriveDefaultCapacitance() const { return FCustomDriveDefaultCapacitance; }
  double GetCustomDriveDefaultDcLinkVoltMin() const { return FCustomDriveDefaultDcLinkVoltMin; }
  double GetCustomDriveDefaultDcLinkVoltMax() const { return FCustomDriveDefaultDcLinkVoltMax; }

private:
  std::vector<std::unique_ptr<TElecData>> FList;
  TElecData* FCustomDrive = nullptr;
  double FCustomDriveDefaultCurrent = 0;
  double FCustomDriveDefaultGain = 0;
  double FCustomDriveDefaultCapacitance = 0;
  double FCustomDriveDefaultDcLinkVoltMin = 0;
  double FCustomDriveDefaultDcLinkVoltMax = 0;
};

} // namespace strovia
