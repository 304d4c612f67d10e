/*
 * Holds a fixed text and level for each configuration problem, along with a predicate that decides
 * from TSettingsCheckValues whether the problem is present. GetSettingsProblems walks the problems
 * in enumerator order and emits one line for each one raised. The enum order therefore sets both
 * the list order and the row order of ProblemInfos: a new problem needs its row at the same
 * position, and ProblemCount must still name the last enumerator.
 */
#include "analysis/settingsproblems.h"

#include <array>
#include <cmath>

namespace strovia {
namespace {

struct TProblemInfo {
  TWarningType Level;
  std::string Text;
};

// The count derives from spIntLvtWithoutGravity, so the table, the loop and the at() bounds cover
// problems up to it.
constexpr std::size_t ProblemCount = static_cast<std::size_t>(spIntLvtWithoutGravity) + 1;

// Indexed by TSettingsProblem.
const std::array<TProblemInfo, ProblemCount> ProblemInfos{{
    {wtWarning, "Motor is not supported by this Drive"},
    {wtError, "Supply voltage too low"},
    {wtError, "Supply voltage too high"},
    {wtError, "Slider mounting is not supported by this motor"},
    {wtWarning, "Friction type is not supported by this motor"},
    {wtWarning, "Moving part is not intended for this motor"},
    {wtError, "Motor is not defined for this mode. Please contact support"},
    {wtError, "Braking method is not supported by this drive"},
    {wtError, "Custom DC link voltage range error"},
    {wtWarning, "Power dissipation value of 2nd motor is too high"},
    {wtHint, "Power dissipation value of 2nd motor is not defined"},
    {wtHint, "Drive has limited current capability for this motor"},
    {wtHint, "An external Levitor is defined although the module contains an internal Levitor"},
    {wtHint, "The configured Levitor is disabled"},
    {wtHint, "Levitor gravity compensation not possible for this mounting angle"},
    {wtHint, "Internal Levitor force is not compensating gravity"},
    {wtHint, "Internal Levitor despite no gravity force"},
}};

// Below this |sin(angle)| the axis counts as horizontal.
constexpr double NoGravitySine = 0.01;

// Sign of the gravity component along the axis: -1, 0 or +1.
int GravitySign(double ALoadAngle) {
  // For example, an angle of pi/2 gives a sine of 1 and sign +1, while 0.005 rad gives a sine of
  // about 0.005, which is within 0.01, so the sign is 0.
  const double Sine = std::sin(ALoadAngle);
  if (std::fabs(Sine) <= NoGravitySine)
    return 0;
  return Sine > 0 ? 1 : -1;
}

// Only the resistor and winding methods can be refused; bmNone and any other method pass.
bool IsBrakingMethodRefused(const TSettingsCheckValues& V) {
  return (V.BrakingMethod == bmResistor && !V.DriveBrakingResistorSup) ||
         (V.BrakingMethod == bmWinding && !V.DriveBrakingWindingSup);
}

// A zero second-motor coupling factor sets no limit. Otherwise the limit is the smaller of the two
// headroom quotients. For example, 120 C max, 40 C ambient, ThermRes 2 and factor 0.5 give 80 W,
// while 100 C and ThermRes2nd 1 give 60 W, so 70 W is too high.
bool IsExtPowerTooHigh(const TSettingsCheckValues& V) {
  if (V.MotPowCoupFact2nd == 0.0)
    return false;
  // fmin: a limit that comes out as 0/0 (no coupling, no headroom) must not
  // hide the other one.
  const double MaxPower = std::fmin((V.MotTempMax - V.AmbTemp) / (V.ThermRes * V.MotPowCoupFact),
                                    (V.MotTempMax2nd - V.AmbTemp) / V.ThermRes2nd);
  return V.ExtPower > MaxPower;
}

bool HasProblem(const TSettingsCheckValues& V, TSettingsProblem AProblem) {
  // With the box ticked, the supply must meet the drive's link range even at 10 % below or above
  // its nominal voltage. For example, a 300 V minimum with factor 1.414 needs about 212 V
  // untoleranced and about 236 V toleranced.
  const double Tolerance = V.SupplyTolerance ? 0.1 : 0.0;
  switch (AProblem) {
  case spDriveNotSupported:
    return !V.DriveSupportsMotor;
  case spSupplyVoltageTooLow:
    return V.DriveLinkVoltMin / ((1.0 - Tolerance) * V.SupplyLinkFactor) > V.SupplyVoltage;
  case spSupplyVoltageTooHigh:
    return V.DriveLinkVoltMax / ((1.0 + Tolerance) * V.SupplyLinkFactor) < V.SupplyVoltage;
  case spSliderMountingNotSupported:
    return !V.SliderMountingSupported;
  case spFrictionTypeNotSupported:
    return !V.FrictionTypeSupported;
  case spMovingPartNotSupported:
    return !V.MovingPartSupported;
  case spMotorNotDefinedForMode:
    // This is raised only when the drive has no thermal model and the motor has no reduced current
    // value.
    return !V.DriveThermModelCalc && V.MotorPriPhCurMaxRed == 0.0;
  case spBrakingMethodNotSupported:
    return IsBrakingMethodRefused(V);
  case spCustomLinkVoltageRange:
    return V.CustomLinkVoltMax < V.CustomLinkVoltMin;
  case spExtPowerTooHigh:
    return IsExtPowerTooHigh(V);
  case spExtPowerUndefined:
    // This is raised when a second motor shares the cooling but no power has been entered for it.
    return V.MotPowCoupFact2nd != 0.0 && V.ExtPower == 0.0;
  case spDriveCurrentCapability:
    return V.MotorPriPhCurMax > V.DriveCurrent;
  case spExtAndIntLevitor:
    return V.ModuleHasIntLevitor && V.ExtLevitorEnabled;
  case spLevitorDisabled:
    return V.LevitorConfigured && !V.ExtLevitorEnabled;
  case spLevitorGravity:
    return V.LevitorGravityIssue;
  case spIntLvtNotCompensatingGravity: {
    const int Gravity = GravitySign(V.LoadAngle);
    // This applies only in linear mode, with a built-in Levitor and a non-horizontal axis. For
    // example, direction +1 with angle -pi/2 (gravity sign -1) matches -Gravity and is raised.
    return V.Linear && V.IntLvtDirection != 0 && Gravity != 0 && V.IntLvtDirection == -Gravity;
  }
  case spIntLvtWithoutGravity:
    return V.Linear && V.IntLvtDirection != 0 && GravitySign(V.LoadAngle) == 0;
  }
  // Only a value outside the enumerators reaches this and counts as no problem.
  return false;
}

} // namespace

const std::string& GetSettingsProblemText(TSettingsProblem AProblem) {
  // at() throws std::out_of_range for a value at or beyond ProblemCount.
  return ProblemInfos.at(static_cast<std::size_t>(AProblem)).Text;
}

TWarningType GetSettingsProblemLevel(TSettingsProblem AProblem) {
  return ProblemInfos.at(static_cast<std::size_t>(AProblem)).Level;
}

std::vector<TSettingsProblemLine> GetSettingsProblems(const TSettingsCheckValues& AValues) {
  std::vector<TSettingsProblemLine> Lines;
  for (std::size_t I = 0; I < ProblemCount; ++I) {
    const auto Problem = static_cast<TSettingsProblem>(I);
    if (HasProblem(AValues, Problem))
      Lines.push_back({Problem, ProblemInfos[I].Level, ProblemInfos[I].Text});
  }
  return Lines;
}

} // namespace strovia
