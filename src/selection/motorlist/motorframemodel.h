#pragma once

#include "data/motorenums.h"
#include "data/usergroups.h"
#include "selection/filtercolumn.h"
#include "selection/motorlist/filtermanager.h"

#include <functional>
#include <string>
#include <vector>

namespace strovia {

class TBestMotorFilter;
class TConvertDataFactory;
class TDataFileManager;
class TMotDataManager;
class TMotorData;

// What the motor list reads about user groups; the catalogue's file manager
// answers all three.
struct TUserGroupTexts {
  std::function<int()> Count;
  std::function<std::string(TUserGroupIndex)> Caption;
  std::function<std::string(const TUserGroups&)> Description;

  static TUserGroupTexts Of(const TDataFileManager& AFiles);
};

// One column of the motor list.
struct TMotorListColumn {
  const char* Caption;
  int Width;
  TColumnAlignment Alignment;
};

// The motor list frame without its widgets: the check-list filters over the
// catalogue's motors, the motors of the design's mode that pass them, their
// order and the texts of their rows, and the current motor. The frame's
// widgets show it and pass the user's clicks on.
class TMotorFrameModel {
public:
  enum TColumn {
    mcMotor,
    mcVariant,
    mcShortStroke,
    mcMaxStroke,
    mcMaxForce,
    mcRmsForce,
    mcSliderLength,
    mcSliderMass,
    mcStatorMass,
    mcProductStatus,
    mcUserGroup,
    mcColumnCount
  };
  static const TMotorListColumn& GetColumn(int AColumn);

  // Indexes of the check-lists, in creation order.
  enum TContainer { fcFamily, fcVariant, fcStroke, fcForce, fcStatus, fcUserGroup };

  // AUnits must outlive the model.
  TMotorFrameModel(const TConvertDataFactory& AUnits, TUserGroupTexts AUserGroups);
  TMotorFrameModel(const TMotorFrameModel&) = delete;
  TMotorFrameModel& operator=(const TMotorFrameModel&) = delete;

  // At start and again after component files were loaded (AMotDataManager
  // must outlive the model until the next Init): the check-lists gain
  // entries for new families, variants, statuses and user groups, and the
  // list is refilled.
  void Init(const TMotDataManager& AMotDataManager);
  // Refills when the design's mode differs from the one listed; true then.
  bool Update(TGlobalMode AMode);
  // Disables every filter entry and refills.
  void ResetFilter();
  // Called after every refill (the list's rows changed).
  void SetOnListChanged(std::function<void()> AEvent) { FOnListChanged = std::move(AEvent); }

  TFilterManager& GetFilterManager() { return FilterManager; }
  TBestMotorFilter* GetBestMotorFilter() const { return BestMotorFilter; }
  TGlobalMode GetCurrentMode() const { return CurrentMode; }

  int GetMotorCount() const { return static_cast<int>(MotorList.size()); }
  // Null outside the list.
  const TMotorData* GetMotor(int ARow) const;
  // Position of the motor in the list, -1 when not listed.
  int IndexOf(const TMotorData* AMotor) const;
  // Empty outside the list.
  std::string CellText(int ARow, int AColumn) const;

  int GetSortColumn() const { return SortColumn; }
  void SetSortColumn(int AColumn);

  const TMotorData* GetCurrentMotor() const { return CurrentMotor; }
  void SetCurrentMotor(const TMotorData* AMotor) { CurrentMotor = AMotor; }

  // Whether AMotor1 comes before AMotor2 in the list's order by AColumn
  // (ties by the default order).
  bool Before(int AColumn, const TMotorData& AMotor1, const TMotorData& AMotor2) const;

private:
  void CreateFilters();
  void Refill();
  void Sort();

  const TConvertDataFactory& FUnits;
  TUserGroupTexts FUserGroups;
  TGlobalMode CurrentMode = gmodLinear;
  bool CurrentModeValid = false;
  int SortColumn = 0;
  const TMotorData* CurrentMotor = nullptr;
  const TMotDataManager* MotDataManager = nullptr;
  std::vector<const TMotorData*> MotorList;
  TFilterManager FilterManager;
  TBestMotorFilter* BestMotorFilter = nullptr;
  std::function<void()> FOnListChanged;
};

} // namespace strovia
