/*
 * Checks the settings-problem list against a baseline that raises nothing. Each parameterized case
 * starts from CleanValues, applies its Change, and expects GetSettingsProblems to return exactly
 * its Expected problems in that order. Every returned line must also carry the text and level that
 * GetSettingsProblemText and GetSettingsProblemLevel give for its problem, so the list and the
 * lookups cannot drift apart. A separate table pins the text and level of each problem, which ties
 * the wording and severity shown to the user to these values.
 */
#include "analysis/settingsproblems.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace strovia {
namespace {

// LoadAngle is given in radians, so the cases write angles as degrees times Deg; for example, 90 *
// Deg is pi / 2.
constexpr double Deg = std::numbers::pi / 180.0;

// A linear design the dialog finds nothing to complain about: a 24..85 V
// drive on a 48 V DC supply, a drive with its own thermal model, no second
// motor, no Levitor.
TSettingsCheckValues CleanValues() {
  // Fields not set here keep their TSettingsCheckValues defaults, and the Clean case shows that
  // these values together with those defaults produce an empty list.
  TSettingsCheckValues V;
  V.DriveLinkVoltMin = 24;
  V.DriveLinkVoltMax = 85;
  V.SupplyVoltage = 48;
  V.SupplyLinkFactor = 1;
  V.DriveThermModelCalc = true;
  // A nonzero reduced current alongside the thermal model means that switching either one off
  // alone still raises nothing; only with both off does spMotorNotDefinedForMode appear.
  V.MotorPriPhCurMaxRed = 8;
  V.CustomLinkVoltMin = 10;
  V.CustomLinkVoltMax = 1000;
  V.MotTempMax = 120;
  V.AmbTemp = 40;
  // The motor allows 10 A and the drive supplies 15 A; the drive-current hint appears only once
  // the motor value exceeds 15, as 15.5 does and 15 does not.
  V.MotorPriPhCurMax = 10;
  V.DriveCurrent = 15;
  return V;
}

// A second motor sharing the cooling: the main motor allows
// (120 - 40) / (0.5 * 1) = 160 W, the second motor (80 - 40) / 1 = 40 W.
void SecondMotor(TSettingsCheckValues& V) {
  V.MotPowCoupFact = 1;
  V.MotPowCoupFact2nd = 0.5;
  V.ThermRes = 0.5;
  V.ThermRes2nd = 1;
  V.MotTempMax2nd = 80;
  // 20 W stays below both the 160 W and the 40 W limit, so SecondMotorWithinLimit expects no
  // problem.
  V.ExtPower = 20;
}

// Each case is one test parameter: Name becomes the test-name suffix, Change edits the clean
// values in place, and Expected is the exact, ordered problem list.
struct TProblemCase {
  const char* Name;
  std::function<void(TSettingsCheckValues&)> Change;
  std::vector<TSettingsProblem> Expected;
};

// The list is built once as a function-local static and returned by reference, so ValuesIn copies
// from a list that lives for the whole run.
const std::vector<TProblemCase>& ProblemCases() {
  static const std::vector<TProblemCase> Cases = {
      {"Clean", [](auto&) {}, {}},
      {"DriveNotSupported", [](auto& V) { V.DriveSupportsMotor = false; }, {spDriveNotSupported}},
      // Supply range: 24 / ((1 - t) f) .. 85 / ((1 + t) f).
      {"SupplyBelowDriveMinimum", [](auto& V) { V.SupplyVoltage = 23.9; }, {spSupplyVoltageTooLow}},
      {"SupplyAtDriveMinimum", [](auto& V) { V.SupplyVoltage = 24; }, {}},
      {"SupplyLowOnlyWithTolerance",
       [](auto& V) {
         // With f = 1, 26 V fails only if 24 / (1 - t) exceeds 26, so the applied tolerance t must
         // be above 1 - 24/26, about 7.7 %.
         V.SupplyVoltage = 26;
         V.SupplyTolerance = true;
       },
       {spSupplyVoltageTooLow}},
      {"SupplyAboveDriveMaximum",
       [](auto& V) { V.SupplyVoltage = 85.1; },
       {spSupplyVoltageTooHigh}},
      {"SupplyAtDriveMaximum", [](auto& V) { V.SupplyVoltage = 85; }, {}},
      {"SupplyHighOnlyWithTolerance",
       [](auto& V) {
         // Likewise, 80 V fails only if 85 / (1 + t) falls below 80, which needs t above 85/80 -
         // 1, about 6.3 %.
         V.SupplyVoltage = 80;
         V.SupplyTolerance = true;
       },
       {spSupplyVoltageTooHigh}},
      {"AcSupplyPeakAboveDriveMaximum",
       [](auto& V) {
         V.DriveLinkVoltMax = 320; // 320 / sqrt(2) = 226.3 V nominal
         V.SupplyLinkFactor = std::numbers::sqrt2;
         // The peak is 230 * 1.414 = 325.3 V, which is above the 320 V maximum.
         V.SupplyVoltage = 230;
       },
       {spSupplyVoltageTooHigh}},
      {"AcSupplyWithinDriveRange",
       [](auto& V) {
         // Raising the maximum to 340 V puts the 325.3 V peak inside the range; the 24 V minimum
         // corresponds to only about 17 V nominal.
         V.DriveLinkVoltMax = 340;
         V.SupplyLinkFactor = std::numbers::sqrt2;
         V.SupplyVoltage = 230;
       },
       {}},
      {"SliderMounting",
       [](auto& V) { V.SliderMountingSupported = false; },
       {spSliderMountingNotSupported}},
      {"FrictionType",
       [](auto& V) { V.FrictionTypeSupported = false; },
       {spFrictionTypeNotSupported}},
      {"MovingPart", [](auto& V) { V.MovingPartSupported = false; }, {spMovingPartNotSupported}},
      {"NoThermalModelNoReducedCurrent",
       [](auto& V) {
         // The motor counts as undefined for this mode only when both the thermal model and the
         // reduced current are missing.
         V.DriveThermModelCalc = false;
         V.MotorPriPhCurMaxRed = 0;
       },
       {spMotorNotDefinedForMode}},
      {"NoThermalModelWithReducedCurrent", [](auto& V) { V.DriveThermModelCalc = false; }, {}},
      {"ThermalModelWithoutReducedCurrent", [](auto& V) { V.MotorPriPhCurMaxRed = 0; }, {}},
      {"ResistorNotSupported",
       [](auto& V) { V.BrakingMethod = bmResistor; },
       {spBrakingMethodNotSupported}},
      {"ResistorSupported",
       [](auto& V) {
         // A resistor needs the resistor flag. WindingNeedsItsOwnSupport shows that this flag does
         // not cover winding braking, which needs DriveBrakingWindingSup.
         V.BrakingMethod = bmResistor;
         V.DriveBrakingResistorSup = true;
       },
       {}},
      {"WindingNeedsItsOwnSupport",
       [](auto& V) {
         V.BrakingMethod = bmWinding;
         V.DriveBrakingResistorSup = true;
       },
       {spBrakingMethodNotSupported}},
      {"WindingSupported",
       [](auto& V) {
         V.BrakingMethod = bmWinding;
         V.DriveBrakingWindingSup = true;
       },
       {}},
      {"NoBrakingNeedsNoSupport", [](auto& V) { V.BrakingMethod = bmNone; }, {}},
      {"CustomLinkMaxBelowMin",
       [](auto& V) {
         // The range error needs the maximum to be strictly below the minimum; equal limits pass.
         V.CustomLinkVoltMin = 60;
         V.CustomLinkVoltMax = 59;
       },
       {spCustomLinkVoltageRange}},
      {"CustomLinkMaxEqualsMin",
       [](auto& V) {
         V.CustomLinkVoltMin = 60;
         V.CustomLinkVoltMax = 60;
       },
       {}},
      {"SecondMotorWithinLimit", [](auto& V) { SecondMotor(V); }, {}},
      {"SecondMotorAtLimit",
       [](auto& V) {
         SecondMotor(V);
         // A value of exactly the second motor's 40 W limit passes, so the comparison is strictly
         // greater-than.
         V.ExtPower = 40;
       },
       {}},
      {"SecondMotorAboveItsOwnLimit",
       [](auto& V) {
         SecondMotor(V);
         V.ExtPower = 41;
       },
       {spExtPowerTooHigh}},
      {"SecondMotorAboveTheMainMotorsLimit",
       [](auto& V) {
         SecondMotor(V);
         V.MotTempMax2nd = 300; // second motor would allow 260 W
         // 161 W exceeds only the main motor's 160 W, so either motor's limit alone is enough to
         // trigger the warning.
         V.ExtPower = 161;
       },
       {spExtPowerTooHigh}},
      {"SecondMotorPowerNotEntered",
       [](auto& V) {
         SecondMotor(V);
         // With a second motor present, zero power counts as not entered and gives a hint instead
         // of going through the limit check.
         V.ExtPower = 0;
       },
       {spExtPowerUndefined}},
      {"NoSecondMotorIgnoresThePower", [](auto& V) { V.ExtPower = 5000; }, {}},
      // No coupling into the main motor and no headroom there: its limit is
      // 0 / 0 and must not hide the second motor's, which the ambient
      // temperature already exceeds.
      {"SecondMotorLimitNotHiddenByUndefinedMainLimit",
       [](auto& V) {
         SecondMotor(V);
         V.MotPowCoupFact = 0;
         // AmbTemp now equals MotTempMax at 120, so the second motor's limit is (80 - 120) / 1 =
         // -40 W, and 10 W exceeds it.
         V.AmbTemp = V.MotTempMax;
         V.ExtPower = 10;
       },
       {spExtPowerTooHigh}},
      {"DriveCurrentBelowMotor",
       [](auto& V) { V.MotorPriPhCurMax = 15.5; },
       {spDriveCurrentCapability}},
      {"DriveCurrentEqualsMotor", [](auto& V) { V.MotorPriPhCurMax = 15; }, {}},
      {"ExternalAndInternalLevitor",
       [](auto& V) {
         // Enabling the external Levitor keeps the disabled hint away, so only the clash with the
         // built-in Levitor is listed. ConfiguredLevitorDisabled sets the configured flag alone
         // and gets spLevitorDisabled.
         V.ModuleHasIntLevitor = true;
         V.ExtLevitorEnabled = true;
         V.LevitorConfigured = true;
       },
       {spExtAndIntLevitor}},
      {"ConfiguredLevitorDisabled",
       [](auto& V) { V.LevitorConfigured = true; },
       {spLevitorDisabled}},
      {"LevitorGravityIssue", [](auto& V) { V.LevitorGravityIssue = true; }, {spLevitorGravity}},
      // Built-in Levitor pushing +1: gravity pulls along -1 at +90 degrees
      // (the Levitor compensates it) and along +1 at -90 degrees (it does not).
      {"IntLvtCompensatesGravity",
       [](auto& V) {
         V.IntLvtDirection = 1;
         V.LoadAngle = 90 * Deg;
       },
       {}},
      {"IntLvtPushesWithGravity",
       [](auto& V) {
         V.IntLvtDirection = 1;
         V.LoadAngle = -90 * Deg;
       },
       {spIntLvtNotCompensatingGravity}},
      {"NegativeIntLvtPushesWithGravity",
       [](auto& V) {
         V.IntLvtDirection = -1;
         // sin(30 degrees) = 0.5 has the same sign as sin(90 degrees), so gravity pulls along -1,
         // and a Levitor pushing -1 adds to it instead of opposing it.
         V.LoadAngle = 30 * Deg;
       },
       {spIntLvtNotCompensatingGravity}},
      {"IntLvtOnHorizontalAxis", [](auto& V) { V.IntLvtDirection = 1; }, {spIntLvtWithoutGravity}},
      {"IntLvtNearlyHorizontal",
       [](auto& V) {
         V.IntLvtDirection = -1;
         V.LoadAngle = 0.5 * Deg; // |sin| = 0.0087, counts as level
       },
       {spIntLvtWithoutGravity}},
      {"IntLvtUpsideDownHorizontal",
       [](auto& V) {
         V.IntLvtDirection = -1;
         // sin(180 degrees) is 0, so the upside-down axis counts as level. IntLvtOnHorizontalAxis
         // gets the same note at the default angle, which therefore also counts as level.
         V.LoadAngle = 180 * Deg;
       },
       {spIntLvtWithoutGravity}},
      {"IntLvtJustTilted",
       [](auto& V) {
         V.IntLvtDirection = -1;
         // The level threshold lies between 0.0087 and 0.0175: 1 degree already counts as tilted,
         // and with direction -1 the Levitor then pushes with gravity.
         V.LoadAngle = 1 * Deg; // |sin| = 0.0175
       },
       {spIntLvtNotCompensatingGravity}},
      {"IntLvtIgnoredInRotaryMode",
       [](auto& V) {
         // Outside linear mode no internal-Levitor note is given, even at the angle that otherwise
         // yields spIntLvtNotCompensatingGravity.
         V.Linear = false;
         V.IntLvtDirection = 1;
         V.LoadAngle = -90 * Deg;
       },
       {}},
      {"NoIntLvtNoGravityNote", [](auto& V) { V.LoadAngle = -90 * Deg; }, {}},
      {"SeveralProblemsInListOrder",
       [](auto& V) {
         // The changes are made in the reverse of their expected order, yet the expected list
         // follows the order of the texts table below. The output order therefore does not depend
         // on which field is set first. Here 10 V is below 24 V and 20 A is above 15 A.
         V.LevitorConfigured = true;
         V.MotorPriPhCurMax = 20;
         V.SupplyVoltage = 10;
         V.DriveSupportsMotor = false;
       },
       {spDriveNotSupported, spSupplyVoltageTooLow, spDriveCurrentCapability, spLevitorDisabled}},
  };
  return Cases;
}

class SettingsProblemsCase : public testing::TestWithParam<TProblemCase> {};

TEST_P(SettingsProblemsCase, ListsExactlyTheProblemsShown) {
  TSettingsCheckValues Values = CleanValues();
  // Change mutates only this local copy, so the cases never leak into each other.
  GetParam().Change(Values);
  std::vector<TSettingsProblem> Found;
  for (const TSettingsProblemLine& Line : GetSettingsProblems(Values)) {
    Found.push_back(Line.Problem);
    // Each line's text and level must equal what the lookups return for its own problem.
    EXPECT_EQ(Line.Text, GetSettingsProblemText(Line.Problem));
    EXPECT_EQ(Line.Level, GetSettingsProblemLevel(Line.Problem));
  }
  // Vector equality checks both count and order, so an extra, missing or reordered problem fails
  // the test.
  EXPECT_EQ(Found, GetParam().Expected);
}

// The case names become test names, so each must be unique and made only of letters, digits and
// underscores, as gtest requires for parameter names.
INSTANTIATE_TEST_SUITE_P(Values, SettingsProblemsCase, testing::ValuesIn(ProblemCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Pins the wording and severity of each problem listed here, independently of when
// GetSettingsProblems emits it.
TEST(SettingsProblems, TextsAndLevels) {
  const struct {
    TSettingsProblem Problem;
    TWarningType Level;
    const char* Text;
  } Cases[] = {
      {spDriveNotSupported, wtWarning, "Motor is not supported by this Drive"},
      {spSupplyVoltageTooLow, wtError, "Supply voltage too low"},
      {spSupplyVoltageTooHigh, wtError, "Supply voltage too high"},
      {spSliderMountingNotSupported, wtError, "Slider mounting is not supported by this motor"},
      {spFrictionTypeNotSupported, wtWarning, "Friction type is not supported by this motor"},
      {spMovingPartNotSupported, wtWarning, "Moving part is not intended for this motor"},
      {spMotorNotDefinedForMode, wtError,
       "Motor is not defined for this mode. Please contact support"},
      {spBrakingMethodNotSupported, wtError, "Braking method is not supported by this drive"},
      {spCustomLinkVoltageRange, wtError, "Custom DC link voltage range error"},
      {spExtPowerTooHigh, wtWarning, "Power dissipation value of 2nd motor is too high"},
      {spExtPowerUndefined, wtHint, "Power dissipation value of 2nd motor is not defined"},
      {spDriveCurrentCapability, wtHint, "Drive has limited current capability for this motor"},
      {spExtAndIntLevitor, wtHint,
       "An external Levitor is defined although the module contains an internal Levitor"},
      {spLevitorDisabled, wtHint, "The configured Levitor is disabled"},
      {spLevitorGravity, wtHint,
       "Levitor gravity compensation not possible for this mounting angle"},
      {spIntLvtNotCompensatingGravity, wtHint,
       "Internal Levitor force is not compensating gravity"},
      {spIntLvtWithoutGravity, wtHint, "Internal Levitor despite no gravity force"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(GetSettingsProblemText(Case.Problem), Case.Text);
    // The text is streamed on failure so the report names which problem has the wrong level.
    EXPECT_EQ(GetSettingsProblemLevel(Case.Problem), Case.Level) << Case.Text;
  }
}

} // namespace
} // namespace strovia
