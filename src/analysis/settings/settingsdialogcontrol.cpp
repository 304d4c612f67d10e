/*
 * Maps dialog controls to the page that holds them, marks the controls whose focus runs an action
 * at once, and maps each configuration problem to the control it focuses. Numeric fields share
 * their ordinals with TSettingsField, so a field id passed as an int lands in the same switch as
 * the other control ids. FieldControl turns a field into its control id where a problem points at
 * a field.
 */
#include "analysis/settings/settingsdialogcontrol.h"

namespace strovia {

// Any control not listed falls to the motor page, including the drive, supply and cooling choices
// and fields such as sfAmbTemp or sfCableLength; for example, sfAmbTemp gives stpMotor.
TSettingsPage GetSettingsControlPage(int AControl) {
  switch (AControl) {
  case sfCurveStart:
  case sfLoadMass:
  case sfExtForce:
  case sfDryFriction:
  case sfViscousFriction:
  case sfAngle:
  case sfSpring1Pos:
  case sfSpring2Pos:
  case sfSpring1Force:
  case sfSpring2Force:
  case sfSpring1Const:
  case sfSpring2Const:
  case sfExtPower:
  case scSpring1Type:
  case scSpring2Type:
  case scAddMovingMass:
  case scFrictionType:
  case scLevitorCheck:
  case scLevitorButton:
  case scCustomForce1Button:
  case scCustomForce2Button:
    return stpLoad;
  case sfCustomCurrent:
  case sfCustomGain:
  case sfCustomCapacity:
  case sfCustomLinkVoltMin:
  case sfCustomLinkVoltMax:
  case sfCustomDcVolt:
  case sfCustomAc1Volt:
  case sfCustomAc3Volt:
  case scCustomDriveName:
  case scCustomDefaultSupply:
    return stpCustom;
  case scInfoTitle:
    return stpInfo;
  default:
    return stpMotor;
  }
}

// By GetSettingsControlPage, scMotorButton sits on the motor page and the other three on the load
// page.
bool IsSettingsActionControl(int AControl) {
  return AControl == scMotorButton || AControl == scLevitorButton ||
         AControl == scCustomForce1Button || AControl == scCustomForce2Button;
}

// Problems about a numeric field focus that field; spCustomLinkVoltageRange, for example, focuses
// the maximum link voltage field rather than the minimum one.
TSettingsDialogControl GetSettingsProblemControl(TSettingsProblem AProblem) {
  switch (AProblem) {
  case spDriveNotSupported:
  case spMotorNotDefinedForMode:
  case spDriveCurrentCapability:
    return scDriveType;
  case spSupplyVoltageTooLow:
  case spSupplyVoltageTooHigh:
    return scSupplyType;
  case spSliderMountingNotSupported:
    return scSliderMounting;
  case spFrictionTypeNotSupported:
    return scFrictionType;
  case spMovingPartNotSupported:
    return scMovingPart;
  case spBrakingMethodNotSupported:
    return scBrakingMethod;
  case spCustomLinkVoltageRange:
    return FieldControl(sfCustomLinkVoltMax);
  case spExtPowerTooHigh:
  case spExtPowerUndefined:
    return FieldControl(sfExtPower);
  case spExtAndIntLevitor:
  case spLevitorDisabled:
    return scLevitorCheck;
  case spLevitorGravity:
  case spIntLvtNotCompensatingGravity:
  case spIntLvtWithoutGravity:
    return FieldControl(sfAngle);
  }
  // Every listed problem returns in the switch, so only a value outside the enumerators reaches
  // the motor button fallback.
  return scMotorButton;
}

} // namespace strovia
