/*
 * Builds the validator setup of each numeric settings field: its caption, its unit id and an
 * allowed range whose ends may each be included or excluded. The helpers in the anonymous
 * namespace produce the common range shapes. GetSettingsFieldSetup chooses the caption and unit by
 * mode, and it takes the spring-type and motor temperature limits from the context it is given.
 */
#include "analysis/settings/settingsfields.h"

#include "data/convertunitid.h"

#include <limits>

namespace strovia {
namespace {

// The largest finite double stands for an open end, so -Big..Big accepts any finite value.
constexpr double Big = std::numeric_limits<double>::max();

TSettingsFieldSetup AnyValue(std::string ACaption, int AUnitId) {
  return {std::move(ACaption), AUnitId, -Big, true, Big, true};
}

TSettingsFieldSetup NotNegative(std::string ACaption, int AUnitId) {
  return {std::move(ACaption), AUnitId, 0.0, true, Big, true};
}

// Zero is excluded because IncludeMin is false, so 0.0 fails and 0.001 passes.
TSettingsFieldSetup Positive(std::string ACaption, int AUnitId) {
  return {std::move(ACaption), AUnitId, 0.0, false, Big, true};
}

// The spring type sets the allowed sign of the reference force: sptLeft allows 0 and up, sptRight
// allows down to 0 and every other type allows both signs. A non-linear design switches both the
// caption and the unit to torque.
TSettingsFieldSetup SpringForce(const std::string& ASpring, TSpringType AType, bool ALinear) {
  const int Unit = ALinear ? uidForce : uidTorque;
  const std::string Caption = ASpring + (ALinear ? " Reference Force" : " Reference Torque");
  switch (AType) {
  case TSpringType::sptLeft: // "Single-Sided Positive"
    return NotNegative(Caption, Unit);
  case TSpringType::sptRight: // "Single-Sided Negative"
    return {Caption, Unit, -Big, true, 0.0, true};
  default:
    return AnyValue(Caption, Unit);
  }
}

// Both link voltage fields share the range 10 to 1000 V with both ends included. Whether the
// maximum lies below the minimum is checked as spCustomLinkVoltageRange, not here.
TSettingsFieldSetup LinkVoltage(std::string ACaption) {
  return {std::move(ACaption), uidVoltage, 10.0, true, 1000.0, true};
}

} // namespace

TSettingsFieldSetup GetSettingsFieldSetup(TSettingsField AField, const TSettingsFieldContext& C) {
  // Every mode other than gmodLinear takes the rotary captions and units.
  const bool L = C.Mode == gmodLinear;
  switch (AField) {
  case sfCurveStart:
    return AnyValue("Start Pos", L ? uidLength : uidAngle);
  case sfLoadMass:
    return NotNegative("Mass", L ? uidMass : uidAngularMass);
  case sfExtForce:
    return AnyValue(L ? "External Force" : "External Torque", L ? uidForce : uidTorque);
  case sfDryFriction:
    return NotNegative("Dry Friction", L ? uidForce : uidTorque);
  case sfViscousFriction:
    return NotNegative("Viscous Friction", L ? uidViscousFriction : uidAngularViscousFrict);
  case sfAngle:
    return AnyValue("Angle", uidAngle);
  case sfSpring1Pos:
    return AnyValue("Spring #1 Reference Position", L ? uidLength : uidAngle);
  case sfSpring2Pos:
    return AnyValue("Spring #2 Reference Position", L ? uidLength : uidAngle);
  case sfSpring1Force:
    return SpringForce("Spring #1", C.Spring1Type, L);
  case sfSpring2Force:
    return SpringForce("Spring #2", C.Spring2Type, L);
  case sfSpring1Const:
    return NotNegative("Spring #1 Constant", L ? uidSpringConstant : uidTorqueSpringConst);
  case sfSpring2Const:
    return NotNegative("Spring #2 Constant", L ? uidSpringConstant : uidTorqueSpringConst);
  case sfExtPower:
    return NotNegative("External Power Source", uidPower);
  case sfMotorRefPos:
    // The motor reference position stays in length units in both modes.
    return AnyValue("Motor Reference Position", uidLength);
  case sfAmbTemp:
    // The range comes from the context; with its default 0..0, only 0 is accepted.
    return {"Ambient Temp", uidTemperature, C.MotTempMin, true, C.MotTempMax, true};
  case sfCableLength:
    return NotNegative("Cable Length", uidLongLength);
  case sfCustomCurrent:
    return Positive("Max. Current", uidCurrent);
  case sfCustomGain:
    // The lower end 0 is excluded and the upper end 1.0 is included.
    return {"Max. Gain", uidPercent, 0.0, false, 1.0, true};
  case sfCustomCapacity:
    return NotNegative("Internal Capacity", uidCapacity);
  case sfCustomLinkVoltMin:
    return LinkVoltage("Min. Link Voltage");
  case sfCustomLinkVoltMax:
    return LinkVoltage("Max. Link Voltage");
  case sfExtCapacity:
    return NotNegative("External Capacity", uidCapacity);
  case sfCustomDcVolt:
    return NotNegative("Custom DC Supply Voltage", uidVoltage);
  case sfCustomAc1Volt:
    return NotNegative("Custom AC 1-Ph Supply Voltage", uidVoltage);
  case sfCustomAc3Volt:
    return NotNegative("Custom AC 3-Ph Supply Voltage", uidVoltage);
  }
  // Only a value outside the enumerators gets here; it returns an empty caption, unit 0 and the
  // range 0..0.
  return {};
}

} // namespace strovia
