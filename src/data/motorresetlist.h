#pragma once

#include "data/motorenums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

class TElecData;
class TEloDataManager;
class TMotorData;

// The settings of a design that a motor choice may reset to the motor's
// defaults.
struct TMotorDesignValues {
  int32_t CoolingType = 0;  // RefId of the cooling type
  TSliderMounting SliderMounting = smRegular;
  TMovingPart MovingPart = mpSlider;
  TFrictionType FrictionType = ftWiper0;
  const TElecData* Drive = nullptr;  // null: no drive chosen
};

// The check list of the motor selection that offers to reset the design's
// settings to the chosen motor's defaults: one entry per setting whose
// design value differs from the default, all checked when the user changed
// the motor, none during the initial setting.
class TMotorResetList {
public:
  enum TItem { riCoolingType, riSliderMounting, riMovingPart, riFrictionType, riDrive };
  struct TEntry {
    TItem Item;
    std::string Text;
    bool Checked;
  };

  void Build(const TMotorData& AMotor, const TMotorDesignValues& ACurrent, const TEloDataManager& ADrives,
             bool AUserChanged);

  int GetCount() const { return static_cast<int>(FEntries.size()); }
  const TEntry& GetEntry(int AIndex) const { return FEntries.at(static_cast<size_t>(AIndex)); }
  void SetChecked(int AIndex, bool AValue) { FEntries.at(static_cast<size_t>(AIndex)).Checked = AValue; }
  // The check box above the list: checked while any entry is, enabled while
  // the list is not empty; clicking it checks or unchecks all entries.
  bool IsAllChecked() const;
  bool IsAllEnabled() const { return !FEntries.empty(); }
  void SetAllChecked(bool AValue);

  // ACurrent with every checked entry set to the motor's default.
  TMotorDesignValues Apply(const TMotorDesignValues& ACurrent) const;

private:
  std::vector<TEntry> FEntries;
  TMotorDesignValues FDefaults;
};

} // namespace strovia
