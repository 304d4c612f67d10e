/*
 * Wires the catalogue together: the data file manager is built first, the motor data manager
 * receives references to its variant, family, image, layout, cooling and warning lists, and the
 * motor tree reads the motor data. Each record list is registered as the reader of its section
 * before any file is loaded, so LoadStartupFiles must follow construction and Setup must follow
 * loading. The name checks wrap the motor or drive list in a TComponentLookup and hand it to
 * CheckComponentName with the file manager's mapping table, selection handler and warning sink.
 */
#include "data/componentcatalog.h"

#include "data/componentcheck.h"

namespace strovia {

// FFiles must be declared before FMotData, whose context is taken from it during member
// initialisation; FMotTree is declared after FMotData for the same reason.
TComponentCatalog::TComponentCatalog(const TParamManager& AParamManager, TStorageManager& AStorage,
                                     int32_t AComponentFileVersion)
    : FFiles(AComponentFileVersion, AParamManager, AStorage),
      FMotData(AParamManager,
               TMotorContext{FFiles.GetMotorVariants(), FFiles.GetMotorFamilies(), FFiles.GetMotorFamilyGroups(),
                             FFiles.GetMotorCategories(), FFiles.GetModuleFamilies(), FFiles.GetModuleFamilyGroups(),
                             FFiles.GetImages(), FFiles.GetLayoutDataManager(), FFiles.GetCoolingManager(),
                             FFiles.GetWarningSink()}) {
  // Each section name routes the records read by FFiles to the list that owns them.
  FFiles.RegisterSectionReader("SupplyData", FSupData);
  FFiles.RegisterSectionReader("MotorLinData", FMotData.GetLinearReader());
  FFiles.RegisterSectionReader("MotorRotData", FMotData.GetRotaryReader());
  FFiles.RegisterSectionReader("ElectronicData", FEloData);
  FFiles.RegisterSectionReader("CableData", FCabData);
  FFiles.RegisterModuleMotorBuilder(FMotData);
}

bool TComponentCatalog::LoadStartupFiles(const std::string& AFolder, int AMode) {
  // Setup runs only after a successful load.
  if (!FFiles.LoadStartupFiles(AFolder)) return false;
  Setup(AMode);
  return true;
}

void TComponentCatalog::Setup(int AMode) {
  FFiles.Setup(AMode);
  FMotTree.Setup(AMode);
}

void TComponentCatalog::CheckMotor(int AMode, std::string& MotName, bool& AModified) {
  // Any mode other than gmodRotary searches the linear motors.
  const auto Find = [this, AMode](const std::string& AName) {
    return AMode == gmodRotary ? FMotData.GetRotMot(AName) : FMotData.GetLinearMotor(AName);
  };
  TComponentLookup Lookup;
  Lookup.Exists = [Find](const std::string& AName) { return Find(AName) != nullptr; };
  Lookup.Names = [this, AMode] {
    std::vector<std::string> Names;
    const int Count = AMode == gmodRotary ? FMotData.RotMotCount() : FMotData.LinearMotorCount();
    for (int I = 0; I < Count; ++I)
      Names.push_back((AMode == gmodRotary ? FMotData.GetRotMotAtIndex(I) : FMotData.GetLinearMotorAtIndex(I))->GetName());
    return Names;
  };
  // ProductStatus and MakeVisible dereference the found motor without a null check;
  // CheckComponentName calls them only after Exists has accepted the name.
  Lookup.ProductStatus = [Find](const std::string& AName) { return Find(AName)->GetProductStatus(); };
  Lookup.MakeVisible = [this, Find, AMode](const std::string& AName) {
    Find(AName)->SetVisible(true);
    // The motor tree's visibility count for AMode is refreshed so the newly visible motor is
    // counted; the drive check has no such step.
    FMotTree.UpdateVisibility(AMode);
  };
  CheckComponentName(ctMotor, Lookup, FFiles.GetMappingManager(), FFiles.GetSelectionHandler(),
                     FFiles.GetWarningSink(), MotName, AModified);
}

void TComponentCatalog::CheckElectronic(std::string& EloName, bool& AModified) {
  TComponentLookup Lookup;
  Lookup.Exists = [this](const std::string& AName) { return FEloData.GetElectronic(AName) != nullptr; };
  Lookup.Names = [this] {
    std::vector<std::string> Names;
    for (int I = 0; I < FEloData.GetCount(); ++I) Names.push_back(FEloData.GetElectronicAtIndex(I)->GetEloName());
    return Names;
  };
  Lookup.ProductStatus = [this](const std::string& AName) { return FEloData.GetElectronic(AName)->GetProductStatus(); };
  Lookup.MakeVisible = [this](const std::string& AName) { FEloData.GetElectronic(AName)->SetVisible(true); };
  CheckComponentName(ctController, Lookup, FFiles.GetMappingManager(), FFiles.GetSelectionHandler(),
                     FFiles.GetWarningSink(), EloName, AModified);
}

std::vector<TElecData*> TComponentCatalog::GetFittingDrives(const TMotorData& AMotor, bool AVisibleOnly) const {
  std::vector<TElecData*> Result;
  for (int I = 0; I < FEloData.GetCount(); ++I) {
    TElecData* Drive = FEloData.GetElectronicAtIndex(I);
    // The returned pointers stay owned by FEloData.
    if ((!AVisibleOnly || Drive->GetVisible()) && AMotor.IsDriveSupported(*Drive)) Result.push_back(Drive);
  }
  return Result;
}

} // namespace strovia
