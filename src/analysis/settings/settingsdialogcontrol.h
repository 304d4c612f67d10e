#pragma once

#include "analysis/settings/settingsfields.h"
#include "analysis/settingsproblems.h"

namespace strovia {

// The pages of the global settings dialog, in tab order.
enum TSettingsPage : int { stpLoad, stpMotor, stpCustom, stpInfo };

inline constexpr int kSettingsPageCount = stpInfo + 1;

// The controls of the global settings dialog that can be named from
// outside: a problem line focuses one, and each editable row of the global
// values list opens the dialog at one. The numeric fields keep their
// TSettingsField ordinals.
enum TSettingsDialogControl : int {
  scMotorButton = kSettingsFieldCount,
  scNumberOfMotors,
  scSliderMounting,
  scMovingPart,
  scCoolingMethod,
  scLevitorKit,
  scDriveType,
  scSupplyType,
  scBrakingMethod,
  scCableType,
  scSpring1Type,
  scSpring2Type,
  scAddMovingMass,
  scFrictionType,
  scLevitorCheck,
  scLevitorButton,
  scCustomForce1Button,
  scCustomForce2Button,
  scCustomDriveName,
  scCustomDefaultSupply,
  scInfoTitle,
};

inline constexpr int kSettingsControlCount = scInfoTitle + 1;

inline TSettingsDialogControl FieldControl(TSettingsField AField) {
  return static_cast<TSettingsDialogControl>(AField);
}

// The page that holds the control.
TSettingsPage GetSettingsControlPage(int AControl);

// Whether opening the dialog with the focus on the control runs the
// control's action at once (the motor choice, the Levitor and custom force
// dialogs).
bool IsSettingsActionControl(int AControl);

// The control a configuration problem line focuses.
TSettingsDialogControl GetSettingsProblemControl(TSettingsProblem AProblem);

} // namespace strovia
