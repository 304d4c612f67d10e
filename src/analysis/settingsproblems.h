#pragma once

#include "analysis/warningtype.h"
#include "data/elecdata.h"

#include <string>
#include <vector>

namespace strovia {

// The configuration problems the global settings dialog lists below the
// field errors, in list order. The dialog maps each to the control it
// focuses.
enum TSettingsProblem : int {
  spDriveNotSupported,
  spSupplyVoltageTooLow,
  spSupplyVoltageTooHigh,
  spSliderMountingNotSupported,
  spFrictionTypeNotSupported,
  spMovingPartNotSupported,
  spMotorNotDefinedForMode,
  spBrakingMethodNotSupported,
  spCustomLinkVoltageRange,
  spExtPowerTooHigh,
  spExtPowerUndefined,
  spDriveCurrentCapability,
  spExtAndIntLevitor,
  spLevitorDisabled,
  spLevitorGravity,
  spIntLvtNotCompensatingGravity,
  spIntLvtWithoutGravity,
};

// What the checks need of the values the dialog currently shows: its
// choices, its edits and the figures of the chosen catalogue records.
struct TSettingsCheckValues {
  bool Linear = true;

  // The chosen drive runs the chosen motor (the rule of the design's
  // drive-support predicate).
  bool DriveSupportsMotor = true;
  double DriveLinkVoltMin = 0.0; // drive EloDcLinkVoltMin, V
  double DriveLinkVoltMax = 0.0; // drive EloDcLinkVoltMax, V
  double SupplyVoltage = 0.0;    // supply SupVolt, V
  double SupplyLinkFactor = 1.0; // the supply type's link-voltage factor
  bool SupplyTolerance = false;  // the 10 % tolerance box is ticked

  bool SliderMountingSupported = true;
  bool FrictionTypeSupported = true;
  bool MovingPartSupported = true;

  bool DriveThermModelCalc = false; // drive EloThermModelCalc
  double MotorPriPhCurMaxRed = 0.0; // motor PriPhCurMaxRed, A

  TBrakingMethod BrakingMethod = bmNone;
  bool DriveBrakingResistorSup = false; // drive flag dpfBrakingResistorSup
  bool DriveBrakingWindingSup = false;  // drive flag dpfBrakingWindingSup

  double CustomLinkVoltMin = 0.0; // custom drive page, V
  double CustomLinkVoltMax = 0.0;

  // Second motor sharing the cooling (chosen cooling variant, motor limit,
  // ambient temperature and the entered power).
  double MotPowCoupFact = 0.0;
  double MotPowCoupFact2nd = 0.0;
  double ThermRes = 0.0;
  double ThermRes2nd = 0.0;
  double MotTempMax = 0.0;    // motor MotTempMax, C
  double MotTempMax2nd = 0.0; // cooling MotTempMax2nd, C
  double AmbTemp = 0.0;       // C
  double ExtPower = 0.0;      // W

  double MotorPriPhCurMax = 0.0; // motor PriPhCurMax, A
  double DriveCurrent = 0.0;     // drive EloPhCurMax, or the custom current for the custom drive

  bool ModuleHasIntLevitor = false; // module motor with at least one built-in Levitor
  bool ExtLevitorEnabled = false;   // the Levitor copy is enabled
  bool LevitorConfigured = false;   // a Levitor is chosen in the copy
  bool LevitorGravityIssue = false; // the Levitor copy reports a gravity issue
  // Direction of the module's built-in Levitor (+1/-1, negated for a negative
  // motor coordinate scale), 0 when the motor is no module or has none.
  int IntLvtDirection = 0;
  double LoadAngle = 0.0; // rad, the angle in the dialog
};

struct TSettingsProblemLine {
  TSettingsProblem Problem;
  TWarningType Level; // errors block "OK"
  std::string Text;
};

// The fixed text and level of a problem.
const std::string& GetSettingsProblemText(TSettingsProblem AProblem);
TWarningType GetSettingsProblemLevel(TSettingsProblem AProblem);

// Every problem that AValues show, in list order.
std::vector<TSettingsProblemLine> GetSettingsProblems(const TSettingsCheckValues& AValues);

} // namespace strovia
