/*
 * Builds the display texts of the current design held by TGlobData: names of the selected motor
 * and its parts, drive, cable and supply, captions of the motor configuration, spring and braking
 * summaries, dimensions and masses. Getters that read a motor, drive, cable or supply return the
 * shared empty text when that object is missing. The dimension and mass getters need a selected
 * motor, since they call GetMotorData() without a null test. Products whose status is not visible
 * are marked through ObsoleteIndication, and measured values pass through FUnits so they appear in
 * the user's default units.
 */
#include "data/cabledata.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/coolingmanager.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/productstatus.h"
#include "data/supplydata.h"

#include <string>

namespace strovia {

namespace {
// Shared empty result for every getter whose source object is missing.
const std::string kNone;
} // namespace

// Marks a product whose status is not visible: text "Name" with a status caption "Obsolete" gives
// "* Name (Obsolete)".
std::string TGlobData::ObsoleteIndication(const std::string& AText, int32_t AStatus) const {
  return "* " + AText + " (" + GetProductStatusCaption(AStatus) + ")";
}

std::string TGlobData::GetMotName() const {
  return GetMotorData() != nullptr ? GetMotorData()->GetName() : kNone;
}

// A visible product shows its name with extension; otherwise the plain name gets the obsolete
// mark.
std::string TGlobData::GetMotNameWithObsoleteIndication() const {
  const TMotorData* Motor = GetMotorData();
  if (Motor == nullptr)
    return kNone;
  if (IsProductStatusVisible(Motor->GetProductStatus()))
    return Motor->GetNameWithExtension();
  return ObsoleteIndication(Motor->GetName(), Motor->GetProductStatus());
}

std::string TGlobData::GetStatorName() const {
  return GetMotorData() != nullptr ? GetMotorData()->CalcStatorName() : kNone;
}

std::string TGlobData::GetSliderName() const {
  return GetMotorData() != nullptr ? GetMotorData()->CalcSliderName() : kNone;
}

std::string TGlobData::GetGuideName() const {
  return GetMotorData() != nullptr ? GetMotorData()->CalcGuideName() : kNone;
}

std::string TGlobData::GetEloName() const {
  return ActEloData != nullptr ? ActEloData->GetEloName() : kNone;
}

// A standard drive shows its caption only. A custom drive falls back to its name when the caption
// is empty, and otherwise shows both: caption "Servo" and name "X1" give "Servo (X1)".
std::string TGlobData::GetEloCaption() const {
  if (ActEloData == nullptr)
    return kNone;
  if (!ActEloData->GetIsCustomDrive())
    return ActEloData->GetEloCaption();
  if (ActEloData->GetEloCaption().empty())
    return ActEloData->GetEloName();
  return ActEloData->GetEloCaption() + " (" + ActEloData->GetEloName() + ")";
}

std::string TGlobData::GetEloCaptionWithObsoleteIndication() const {
  // A missing drive also goes to GetEloCaption, which then returns the empty text.
  if (ActEloData == nullptr || IsProductStatusVisible(ActEloData->GetProductStatus()))
    return GetEloCaption();
  return ObsoleteIndication(GetEloCaption(), ActEloData->GetProductStatus());
}

std::string TGlobData::GetCableName() const {
  return ActCabData != nullptr ? ActCabData->GetCabName() : kNone;
}

std::string TGlobData::GetMovingPartText() const {
  return GetMovingPartLongText(FMotorConfig.MovingPart);
}

std::string TGlobData::GetSliderMountingText() const {
  return GetSliderMountingCaption(FMotorConfig.SliderMounting);
}

std::string TGlobData::GetFritctionTypeText() const {
  return GetFrictionTypeCaption(FMotorConfig.FrictionType);
}

std::string TGlobData::GetNoOfMotorsText() const {
  return std::to_string(FMotorConfig.NoOfMotors);
}

std::string TGlobData::GetCoolingMethodText() const {
  return FCatalog.GetFiles().GetCoolingManager().GetCoolingCaption(FMotorConfig.CoolingType);
}

// Both the motor and its variant may be missing; either gives the empty text.
std::string TGlobData::GetMotorVariantText() const {
  const TMotorData* Motor = GetMotorData();
  return Motor != nullptr && Motor->GetMotorVariant() != nullptr
             ? Motor->GetMotorVariant()->GetCaption()
             : kNone;
}

std::string TGlobData::GetAmbTempCaption() const {
  const TCoolingData* Cooling = GetCoolingData();
  // Without a cooling group the caption is "Ambient Temperature".
  const std::string Ambient = Cooling != nullptr && Cooling->GetCoolingGroup() != nullptr
                                  ? Cooling->GetCoolingGroup()->GetAmbName()
                                  : "Ambient";
  return Ambient + " Temperature";
}

std::string TGlobData::GetBrakingMethodText() const {
  // Winding braking takes precedence when both winding braking and the braking resistor are set.
  if (FWindingBrakingEnabled)
    return "Motor Winding";
  if (FBrakingResistorInstalled)
    return "Braking Resistor";
  return "None";
}

std::string TGlobData::GetSupplyText() const {
  if (ActSupData == nullptr)
    return kNone;
  // Indexed by the supply type; a type outside 0 to kSupplyTypeCount - 1 gets no prefix and shows
  // the voltage alone.
  static const char* const kPrefixes[] = {"DC Link ", "AC 1Ph x ", "AC 3Ph x "};
  const int Type = ActSupData->GetSupType();
  std::string Text = Type >= 0 && Type < kSupplyTypeCount ? kPrefixes[Type] : "";
  Text += FUnits.ToDefaultStr(uidVoltage, ActSupData->GetSupVolt());
  // The tolerance text is appended after the voltage, e.g. "AC 3Ph x " + voltage + " +/- 10%".
  if (FSupTolerance)
    Text += " +/- 10%";
  return Text;
}

// AFirstId names the spring constant; the two following ids hold the position and the force of the
// spring's reference point. Rotary mode switches the units to torsion constant, angle and torque.
std::string TGlobData::SpringText(TSpringType AType, int AFirstId) const {
  if (AType == TSpringType::sptNone)
    return "not defined";
  const bool Rotary = FMode == gmodRotary;
  std::string Text =
      FUnits.ToDefaultStr(Rotary ? uidTorqueSpringConst : uidSpringConstant, GetValue(AFirstId));
  Text += " ";
  // sptLeft is shown as "Pos" and sptRight as "Neg"; any other defined type gets no direction
  // label before "@(".
  if (AType == TSpringType::sptLeft)
    Text += "Pos";
  if (AType == TSpringType::sptRight)
    Text += "Neg";
  Text += "@(" + FUnits.ToDefaultStr(Rotary ? uidAngle : uidLength, GetValue(AFirstId + 1)) + "," +
          FUnits.ToDefaultStr(Rotary ? uidTorque : uidForce, GetValue(AFirstId + 2)) + ")";
  return Text;
}

std::string TGlobData::GetSpring1Text() const {
  return SpringText(FSpring1Type, gdidPartSpring1Constant);
}

std::string TGlobData::GetSpring2Text() const {
  return SpringText(FSpring2Type, gdidPartSpring2Constant);
}

// Requires a selected motor; the prefix byte is written before the formatted diameter.
std::string TGlobData::GetSdDiameter() const {
  return "\xF8" + FUnits.ToDefaultStr(uidLength, GetMotorData()->GetPar().GetDouble(parSecDiam, 0));
}

std::string TGlobData::GetStDiameter() const {
  return "\xF8" + FUnits.ToDefaultStr(uidLength, GetMotorData()->GetPar().GetDouble(parPriDiam, 0));
}

std::string TGlobData::GetSdLength() const {
  return FUnits.ToDefaultStr(uidLength, GetMotorData()->GetPar().GetDouble(parSecLen, 0));
}

std::string TGlobData::GetStLength() const {
  // The stator length depends on the configured layout, unlike the slider length, which is a
  // single motor parameter.
  return FUnits.ToDefaultStr(uidLength, GetMotorData()->GetPriLen(FMotorConfig.LayoutIndex));
}

std::string TGlobData::GetPriMassStr() const {
  // The motor data builds the text for the configured number of motors; the lambda only formats
  // each mass in the default mass unit.
  return GetMotorData()->GetPriMassStr(FMotorConfig.NoOfMotors, [this](double AMass) {
    return FUnits.ToDefaultStr(uidMass, AMass);
  });
}

std::string TGlobData::GetSecMassStr() const {
  return GetMotorData()->GetSecMassStr(FMotorConfig.NoOfMotors, [this](double AMass) {
    return FUnits.ToDefaultStr(uidMass, AMass);
  });
}

std::string TGlobData::MotorSupportCheckResult() const {
  // An unsupported drive gives "Warning" even in custom drive mode.
  if (IsDriveNotSupported())
    return "Warning";
  if (GetCustomDriveMode())
    return "Custom";
  return "OK";
}

} // namespace strovia
