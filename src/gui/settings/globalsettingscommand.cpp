/*
 * Runs the global settings dialog against the workspace. RunGlobalSettings passes the design, the
 * cycle's stroke bounds and an optional control to focus. When the dialog returns a result, it is
 * applied as one workspace edit. SettingsDialogControl translates the public control enum into the
 * dialog's numeric ids.
 */
#include "gui/settings/globalsettingscommand.h"

#include "gui/settings/globalsettingsdialog.h"
#include "motion/charvaluetype.h"
#include "motion/functionindex.h"
#include "selection/motorfiltermanager.h"
#include "workspace/designworkspace.h"

namespace strovia {

// Each TSettingsControl case maps to one dialog id. A value outside the cases falls through to -1,
// the same id RunGlobalSettings passes when no control is named.
int SettingsDialogControl(TSettingsControl AControl) {
  switch (AControl) {
  case TSettingsControl::MotorButton:
    return scMotorButton;
  case TSettingsControl::SliderMounting:
    return scSliderMounting;
  case TSettingsControl::MovingPart:
    return scMovingPart;
  case TSettingsControl::ReferencePosition:
    return sfMotorRefPos;
  case TSettingsControl::NumberOfMotors:
    return scNumberOfMotors;
  case TSettingsControl::DriveType:
    return scDriveType;
  case TSettingsControl::CustomDriveCurrent:
    return sfCustomCurrent;
  case TSettingsControl::CustomDriveGain:
    return sfCustomGain;
  case TSettingsControl::SupplyType:
    return scSupplyType;
  case TSettingsControl::BrakingMethod:
    return scBrakingMethod;
  case TSettingsControl::ExternalCapacitance:
    return sfExtCapacity;
  case TSettingsControl::CableType:
    return scCableType;
  case TSettingsControl::CableLength:
    return sfCableLength;
  case TSettingsControl::AmbientTemperature:
    return sfAmbTemp;
  case TSettingsControl::CoolingMethod:
    return scCoolingMethod;
  case TSettingsControl::LevitorKit:
    return scLevitorKit;
  case TSettingsControl::CurveStartPosition:
    return sfCurveStart;
  case TSettingsControl::LoadMass:
    return sfLoadMass;
  case TSettingsControl::AddMovingMass:
    return scAddMovingMass;
  case TSettingsControl::Angle:
    return sfAngle;
  case TSettingsControl::ExternalForce:
    return sfExtForce;
  case TSettingsControl::DryFriction:
    return sfDryFriction;
  case TSettingsControl::ViscousFriction:
    return sfViscousFriction;
  case TSettingsControl::Spring1Type:
    return scSpring1Type;
  case TSettingsControl::Spring2Type:
    return scSpring2Type;
  case TSettingsControl::CustomForce1Button:
    return scCustomForce1Button;
  case TSettingsControl::CustomForce2Button:
    return scCustomForce2Button;
  case TSettingsControl::LevitorEditButton:
    return scLevitorButton;
  case TSettingsControl::SecondMotorPower:
    return sfExtPower;
  }
  return -1;
}

bool RunGlobalSettings(TGlobalSettingsDialog& ADialog, TDesignWorkspace& AWorkspace,
                       std::optional<TSettingsControl> AControl) {
  const TSegmentFactory& Cycle = AWorkspace.GetFactory();
  // The dialog gets the current design, the minimum and maximum of idxStroke over the cycle, and
  // the id of the control to preselect, or -1.
  const auto Result = ADialog.Execute(AWorkspace.GetGlobData(),
                                      Cycle.GetCharValue(idxStroke, TCharValueType::cvtMin, true),
                                      Cycle.GetCharValue(idxStroke, TCharValueType::cvtMax, true),
                                      AControl ? SettingsDialogControl(*AControl) : -1);
  // A null result leaves the workspace untouched and gives false.
  if (Result == nullptr)
    return false;
  // Applying the settings and reconfiguring the finder inside one Edit makes them a single step
  // under the GlobalSettings caption.
  AWorkspace.Edit(EditCaption::GlobalSettings, [&] {
    ApplyGlobalSettings(AWorkspace.GetGlobData(), AWorkspace.GetCatalog(), *Result);
    // The configurations of the custom drive and supplies follow their new
    // values before the refresh ranks them.
    if (TMotorFilterManager* Finder = AWorkspace.GetMotorFinder())
      Finder->Reconfig();
  });
  return true;
}

} // namespace strovia
