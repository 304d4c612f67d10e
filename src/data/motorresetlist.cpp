/*
 * Builds the reset check list for a chosen motor and applies it. Build compares the design's
 * current settings with the motor's defaults, records one entry per difference and remembers the
 * defaults. The caller may then check or uncheck entries. Apply copies the remembered default of
 * each checked entry over the given settings. Build must run before Apply, because Apply reads the
 * defaults that Build stored.
 */
#include "data/motorresetlist.h"

#include "data/coolinginterface.h"
#include "data/elodatamanager.h"
#include "data/motordata.h"

#include <algorithm>

namespace strovia {

void TMotorResetList::Build(const TMotorData& AMotor, const TMotorDesignValues& ACurrent,
                            const TEloDataManager& ADrives, bool AUserChanged) {
  FEntries.clear();
  // Starting from ACurrent means a setting the motor gives no default for keeps its current value:
  // rotary motors skip mounting, moving part and friction, and a motor without default cooling
  // keeps the current cooling type.
  FDefaults = ACurrent;
  const auto Add = [&](TItem AItem, const std::string& AText) { FEntries.push_back({AItem, AText, AUserChanged}); };

  const TCoolingInterface* Interface = AMotor.GetCoolingInterface();
  const TCoolingData* Cooling = Interface != nullptr ? Interface->GetDefaultCooling() : nullptr;
  if (Cooling != nullptr) {
    FDefaults.CoolingType = Cooling->GetCoolingType()->GetRefId();
    if (FDefaults.CoolingType != ACurrent.CoolingType) Add(riCoolingType, "Cooling Type: " + Cooling->GetCaption());
  }
  if (AMotor.IsLinear()) {
    FDefaults.SliderMounting = AMotor.GetDefaultSliderMounting();
    if (FDefaults.SliderMounting != ACurrent.SliderMounting)
      Add(riSliderMounting, "Slider Mounting: " + GetSliderMountingCaption(FDefaults.SliderMounting));
    FDefaults.MovingPart = AMotor.DefaultMovingPart();
    if (FDefaults.MovingPart != ACurrent.MovingPart)
      Add(riMovingPart, "Moving Part: " + GetMovingPartCaption(FDefaults.MovingPart));
    FDefaults.FrictionType = AMotor.DefaultFrictionType();
    if (FDefaults.FrictionType != ACurrent.FrictionType)
      Add(riFrictionType, "Friction Type: " + GetFrictionTypeCaption(FDefaults.FrictionType));
  }
  const TElecData* Drive = ADrives.GetElectronicWithRefId(AMotor.GetPar().GetLongint(parMot_DefaultDriveId, 0));
  // When the design has no drive chosen, or no drive matches the motor's default drive id, the
  // drive is neither compared nor offered, and FDefaults.Drive stays the current value.
  if (ACurrent.Drive != nullptr && Drive != nullptr) {
    FDefaults.Drive = Drive;
    if (Drive != ACurrent.Drive) Add(riDrive, "Drive: " + Drive->GetEloCaption());
  }
}

bool TMotorResetList::IsAllChecked() const {
  return std::any_of(FEntries.begin(), FEntries.end(), [](const TEntry& E) { return E.Checked; });
}

void TMotorResetList::SetAllChecked(bool AValue) {
  for (TEntry& Entry : FEntries) Entry.Checked = AValue;
}

TMotorDesignValues TMotorResetList::Apply(const TMotorDesignValues& ACurrent) const {
  TMotorDesignValues Result = ACurrent;
  for (const TEntry& Entry : FEntries) {
    if (!Entry.Checked) continue;
    switch (Entry.Item) {
      case riCoolingType: Result.CoolingType = FDefaults.CoolingType; break;
      case riSliderMounting: Result.SliderMounting = FDefaults.SliderMounting; break;
      case riMovingPart: Result.MovingPart = FDefaults.MovingPart; break;
      case riFrictionType: Result.FrictionType = FDefaults.FrictionType; break;
      case riDrive: Result.Drive = FDefaults.Drive; break;
    }
  }
  return Result;
}

} // namespace strovia
