#pragma once

#include "data/motorenums.h"
#include "data/springtype.h"

#include <string>

namespace strovia {

// The numeric edit fields of the global settings dialog. The order is the
// order their validators are added, so it is the order of their lines in the
// problem list.
enum TSettingsField : int {
  sfCurveStart,
  sfLoadMass,
  sfExtForce,
  sfDryFriction,
  sfViscousFriction,
  sfAngle,
  sfSpring1Pos,
  sfSpring2Pos,
  sfSpring1Force,
  sfSpring2Force,
  sfSpring1Const,
  sfSpring2Const,
  sfExtPower,
  sfMotorRefPos,
  sfAmbTemp,
  sfCableLength,
  sfCustomCurrent,
  sfCustomGain,
  sfCustomCapacity,
  sfCustomLinkVoltMin,
  sfCustomLinkVoltMax,
  sfExtCapacity,
  sfCustomDcVolt,
  sfCustomAc1Volt,
  sfCustomAc3Volt,
};

inline constexpr int kSettingsFieldCount = sfCustomAc3Volt + 1;

// What a field's validator checks: the caption used in problem texts, the
// unit id its text is read in, and the allowed range.
struct TSettingsFieldSetup {
  std::string Caption;
  int UnitId = 0;
  double Min = 0.0;
  bool IncludeMin = true;
  double Max = 0.0;
  bool IncludeMax = true;

  friend bool operator==(const TSettingsFieldSetup&, const TSettingsFieldSetup&) = default;
};

// The limits that depend on the dialog's other values.
struct TSettingsFieldContext {
  TGlobalMode Mode = gmodLinear;
  TSpringType Spring1Type = TSpringType::sptNone;
  TSpringType Spring2Type = TSpringType::sptNone;
  double MotTempMin = 0.0; // C, the chosen motor's winding temperature range
  double MotTempMax = 0.0;
};

// Caption, unit and range of a field for the mode, the spring types and the
// motor's temperature range. A rotary design reads lengths as angles and
// forces as torques; a single-sided spring allows only reference forces of
// its own sign.
TSettingsFieldSetup GetSettingsFieldSetup(TSettingsField AField,
                                          const TSettingsFieldContext& AContext);

} // namespace strovia
