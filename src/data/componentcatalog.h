#pragma once

#include "data/cabdatamanager.h"
#include "data/datafilemanager.h"
#include "data/elodatamanager.h"
#include "data/motdatamanager.h"
#include "data/mottreemanager.h"
#include "data/supdatamanager.h"

#include <cstdint>
#include <string>

namespace strovia {

// The whole component catalogue as the program uses it: the data file
// manager with the motor, drive, supply and cable lists plugged into its
// sections, and the motor tree. One instance is created at start-up (the
// desktop program's main window, the batch program, a test) and lives as
// long as anything borrows its records.
class TComponentCatalog {
public:
  // AParamManager and AStorage must outlive the catalogue; the main window
  // passes version 16.
  TComponentCatalog(const TParamManager& AParamManager, TStorageManager& AStorage, int32_t AComponentFileVersion = 16);
  TComponentCatalog(const TComponentCatalog&) = delete;
  TComponentCatalog& operator=(const TComponentCatalog&) = delete;

  // The start-up set of AFolder followed by Setup(AMode); false when no
  // application name was loaded (the caller stops).
  bool LoadStartupFiles(const std::string& AFolder, int AMode);
  // Builds the motor and Levitor trees; later calls rebuild the Levitor tree
  // and only recount the motor tree's visibility for AMode (motors loaded
  // after the first call stay outside the tree).
  void Setup(int AMode);

  // Resolve a motor or drive name read from a design file: replacement
  // table, then the selection handler; a deprecated component is reported
  // and made selectable. They fail with "Motor '%s' not found in
  // database." and "Electronic unit '%s' not found in database.".
  void CheckMotor(int AMode, std::string& MotName, bool& AModified);
  void CheckElectronic(std::string& EloName, bool& AModified);

  // The drives that run AMotor, in list order; AVisibleOnly leaves out the
  // hidden ones.
  std::vector<TElecData*> GetFittingDrives(const TMotorData& AMotor, bool AVisibleOnly) const;

  TDataFileManager& GetFiles() { return FFiles; }
  const TDataFileManager& GetFiles() const { return FFiles; }
  TMotDataManager& GetMotData() { return FMotData; }
  const TMotDataManager& GetMotData() const { return FMotData; }
  TMotTreeManager& GetMotTree() { return FMotTree; }
  const TMotTreeManager& GetMotTree() const { return FMotTree; }
  TEloDataManager& GetEloData() { return FEloData; }
  const TEloDataManager& GetEloData() const { return FEloData; }
  TSupDataManager& GetSupData() { return FSupData; }
  const TSupDataManager& GetSupData() const { return FSupData; }
  TCabDataManager& GetCabData() { return FCabData; }
  const TCabDataManager& GetCabData() const { return FCabData; }

private:
  TDataFileManager FFiles;
  TMotDataManager FMotData;
  TMotTreeManager FMotTree{FMotData};
  TEloDataManager FEloData;
  TSupDataManager FSupData;
  TCabDataManager FCabData;
};

} // namespace strovia
