#pragma once

#include "data/motorenums.h"
#include "data/warningsink.h"
#include "selection/filtermodelmanager.h"
#include "selection/motorbestfiltermanager.h"
#include "selection/motorfiltercatalog.h"
#include "selection/systemdatatable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TElecData;
class TMotorData;
class TPerformance;
class TSLDictionary;
class TSupplyData;
class TSystemData;
class TSystemDataManager;

// Positions of the configuration finder's filters.
enum TMotorFilterIndex : int {
  mfiDefaultSupply,
  mfiDefaultDriveCurrent,
  mfiDefaultMovingPart,
  mfiApplicationStroke,
  mfiApplicationSpeed,
  mfiApplicationAcceleration,
  mfiMaxStroke,
  mfiMaxForce,
  mfiGuidedType,
  mfiIntLevitor,
  mfiShortMotor,
  mfiHighClearance,
  mfiHollowSlider,
  mfiHeavyDuty,
  mfiSSC,
  mfiATEX,
  mfiSafety2S,
  mfiMotModCategory,
  mfiModFamily,
  mfiMotFamily,
  mfiMovingPart,
  mfiCoolingType,
  mfiDrive,
  mfiSupply,
  mfiExtStroke,
  mfiContForce,
  mfiMinAccel,
  mfiHP,
  mfiWindingType,
  mfiStatorLength,
  mfiStatorMass,
  mfiSliderLength,
  mfiSliderMass,
  mfiProdStat,
  mfiUserGroup
};

inline constexpr int MotorFilterCount = mfiUserGroup + 1;

// The configuration finder: the configuration table under the filter engine
// with the motor selection's filters and result columns, results grouped by
// motor, and the best-motor ranking that keeps the application filters in
// step with the motion cycle. The view that shows it is attached through
// the hide and show hooks; the finder itself has no user interface.
class TMotorFilterManager {
public:
  // Builds the filters and columns, enumerates the configurations, resets
  // the filters to their defaults and groups the results by motor.
  // ACatalog's tables, AAdaptors and AUnits must outlive the finder;
  // AStopwatch (may be null) times the extended-stroke ranking. A motor of
  // an unsupported phase count fails with "Unsupported PhNr".
  TMotorFilterManager(const TMotorFilterCatalog& ACatalog, const TSystemDataManager& AAdaptors,
                      const TConvertDataFactory& AUnits, TWarningSink AWarningSink = {},
                      TPerformance* AStopwatch = nullptr);
  TMotorFilterManager(const TMotorFilterManager&) = delete;
  TMotorFilterManager& operator=(const TMotorFilterManager&) = delete;

  TFilterModelManager& GetFilterModelManager() { return FilterModelManager; }
  const TFilterModelManager& GetFilterModelManager() const { return FilterModelManager; }
  TMotorBestFilterManager& GetMotorBestFilterManager() { return MotorBestFilterManager; }
  const TSystemDataTable& GetTable() const { return FTable; }

  // Enumerates the configurations anew and sets the engine up; the next
  // Update ranks them.
  void Setup();
  // Applies the edited custom drive and supplies to the configurations; the
  // next Update ranks them again.
  void Reconfig();
  // Where the ranking reads the cycle's requirements (no source: all 0).
  void SetRequirementsSource(std::function<TApplicationRequirements()> ASource) {
    FRequirementsSource = std::move(ASource);
  }
  // Re-runs the ranking unless held, and one filter pass when it changed
  // anything; true when that pass ran.
  bool Update();
  bool GetUpdateHold() const { return FUpdateHold; }
  // Releasing the hold runs Update.
  void SetUpdateHold(bool AValue);

  // The stored filter settings, under AName in ARootDict; without them the
  // defaults.
  void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName);
  void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const;

  // The view's selection: the configuration of result row ARow becomes the
  // selected one; a group row or a row outside the list changes nothing.
  void SelectResultRow(int ARow);
  // The configuration becomes the selected one (a view that shows rows of
  // an earlier pass selects by object rather than by row).
  void SelectConfiguration(const TSystemData& AConfiguration);
  const TMotorData* GetSelectedMotor() const { return FSelectedMotor; }
  TMovingPart GetSelectedMovingPart() const { return FSelectedMovingPart; }
  int32_t GetSelectedCooling() const { return FSelectedCooling; }
  const TElecData* GetSelectedDrive() const { return FSelectedDrive; }
  const TSupplyData* GetSelectedSupply() const { return FSelectedSupply; }
  // The text shown beside the results for the selected configuration; empty
  // when none is selected.
  std::string GetDescription() const;

  // Hiding nests; the hooks run when the view must disappear and reappear.
  void SetViewHooks(std::function<void()> AOnHide, std::function<void()> AOnShow) {
    FOnHide = std::move(AOnHide);
    FOnShow = std::move(AOnShow);
  }
  int GetHideCount() const { return HideCount; }

private:
  // What the default filters read of a configuration's motor, which never
  // changes after the enumeration; read once so that a filter pass does not
  // go through the motors' parameter records.
  struct TMotorFacts {
    double DriveCurrentLimit;
    bool MovingPartRecommended;
  };
  // Out of line: the filters' checks take the read facts and should not
  // carry the reading with them.
  [[gnu::noinline]] static TMotorFacts FactsFor(const TSystemData& ASystem);
  TMotorFacts FactsOf(const TFilterItem& AItem) const;

  void CreateFilters();
  void AddColumns();
  void Hide();
  void Show();

  TMotorFilterCatalog FCatalog;
  const TSystemDataManager& FAdaptors;
  const TConvertDataFactory& FUnits;
  TSystemDataTable FTable;
  // FMotorFacts[I] belongs to the configuration at FFactsFirst + I.
  std::vector<TMotorFacts> FMotorFacts;
  const TSystemData* FFactsFirst = nullptr;
  TFilterModelManager FilterModelManager;
  TMotorBestFilterManager MotorBestFilterManager;
  std::function<TApplicationRequirements()> FRequirementsSource;
  const TMotorData* FSelectedMotor = nullptr;
  TMovingPart FSelectedMovingPart = mpSlider;
  int32_t FSelectedCooling = 0;
  const TElecData* FSelectedDrive = nullptr;
  const TSupplyData* FSelectedSupply = nullptr;
  bool FUpdateHold = false;
  int HideCount = 0;
  std::function<void()> FOnHide;
  std::function<void()> FOnShow;
};

} // namespace strovia
