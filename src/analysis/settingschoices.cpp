/*
 * Flattens the dialog's current choices into the values the problem checks read. Each group of
 * figures is filled only when the records it needs are set. Otherwise the group keeps the
 * TSettingsCheckValues defaults, except DriveThermModelCalc, which is set true before any record
 * is read.
 */
#include "analysis/settingschoices.h"

#include "data/coolingdata.h"
#include "data/lvtconfig.h"
#include "data/moduledata.h"
#include "data/motorconfig.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/supplydata.h"
#include "data/supplytype.h"

namespace strovia {

TSettingsCheckValues MakeSettingsCheckValues(const TSettingsChoices& C) {
  TSettingsCheckValues V;
  V.Linear = C.Mode == gmodLinear;
  V.SupplyTolerance = C.SupplyTolerance;
  V.CustomLinkVoltMin = C.CustomLinkVoltMin;
  V.CustomLinkVoltMax = C.CustomLinkVoltMax;
  V.AmbTemp = C.AmbTemp;
  V.ExtPower = C.ExtPower;
  V.LoadAngle = C.LoadAngle;

  // The supply voltage checks need both records; the supply type's PeakFactor relates the supply
  // voltage to the drive's link voltage limits.
  if (C.Drive != nullptr && C.Supply != nullptr) {
    V.DriveLinkVoltMin = C.Drive->GetEloDcLinkVoltMin();
    V.DriveLinkVoltMax = C.Drive->GetEloDcLinkVoltMax();
    V.SupplyVoltage = C.Supply->GetSupVolt();
    V.SupplyLinkFactor = GetSupplyTypeInfo(C.Supply->GetSupType()).PeakFactor;
  }

  // Without a drive, BrakingMethod stays bmNone, so spBrakingMethodNotSupported cannot be raised.
  if (C.Drive != nullptr) {
    V.BrakingMethod = C.BrakingMethod;
    V.DriveBrakingResistorSup = C.Drive->IsPropFlagSet(dpfBrakingResistorSup);
    V.DriveBrakingWindingSup = C.Drive->IsPropFlagSet(dpfBrakingWindingSup);
  }

  // This is set true first because the struct default false, together with a zero reduced current,
  // would raise spMotorNotDefinedForMode when no drive or motor is chosen.
  V.DriveThermModelCalc = true;
  if (C.Drive != nullptr && C.Motor != nullptr) {
    const IParamRecord& Par = C.Motor->GetPar();
    V.DriveSupportsMotor = C.Motor->IsDriveSupported(*C.Drive);
    V.DriveThermModelCalc = C.Drive->GetEloThermModelCalc();
    V.MotorPriPhCurMaxRed = Par.GetDouble(parPriPhCurMaxRed, 0);
    V.MotorPriPhCurMax = Par.GetDouble(parPriPhCurMax, 0);
    // The custom drive's current is what its field shows, typed or not yet taken over.
    V.DriveCurrent =
        C.Drive->GetEloParEditMode() != 0 ? C.CustomDriveCurrent : C.Drive->GetEloPhCurMax();
  }

  if (C.Motor != nullptr) {
    V.SliderMountingSupported = C.Motor->IsSliderMountingSupported(C.SliderMounting);
    V.FrictionTypeSupported = C.Motor->IsFrictionTypeSupported(C.FrictionType);
    V.MovingPartSupported = C.Motor->IsMovingPartSupported(C.MovingPart);
    // The flag is set only for a module motor whose module has Levitor data and a count above
    // zero; otherwise it stays false.
    if (const TModuleData* Module = C.Motor->GetModuleData())
      V.ModuleHasIntLevitor = Module->GetLvtData() != nullptr && Module->GetLvtCount() > 0;
  }

  // Both records are needed here. Without them MotPowCoupFact2nd stays 0, which disables both
  // second-motor power checks.
  if (C.Motor != nullptr && C.Cooling != nullptr) {
    V.MotTempMax = C.Motor->GetPar().GetDouble(parMotTempMax, 0);
    V.MotPowCoupFact = C.Cooling->GetMotPowCoupFact();
    V.MotPowCoupFact2nd = C.Cooling->GetMotPowCoupFact2nd();
    V.ThermRes = C.Cooling->GetThermRes();
    V.ThermRes2nd = C.Cooling->GetThermRes2nd();
    V.MotTempMax2nd = C.Cooling->GetMotTempMax2nd();
  }

  // The Levitor copy supplies the enabled, configured and gravity-issue flags together. Without
  // the copy all three stay false.
  if (C.LvtConfig != nullptr) {
    V.ExtLevitorEnabled = C.LvtConfig->IsEnabled();
    V.LevitorConfigured = C.LvtConfig->LvtData != nullptr;
    V.LevitorGravityIssue = C.LvtConfig->GetApGravityIssue();
  }
  if (C.MotorConfig != nullptr)
    V.IntLvtDirection = C.MotorConfig->CalcIntLvtDirection();
  return V;
}

} // namespace strovia
