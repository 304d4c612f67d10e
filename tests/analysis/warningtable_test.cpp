/*
 * Runs every row of the warning table through the display. Each TTriggerCase sets the fake
 * source's mode, raises one flag or condition, calls Update, and compares the active messages with
 * the expected caption, severity, hint and diagram. A message's list action, when present, calls
 * the view callback given to TWarningDisplay with four numbers, which the test records and
 * compares; a message without a diagram has no action. Further tests check that the active list
 * follows table order, that the table has a fixed size reachable by index, and that a later Update
 * recomputes the list from the source's current state.
 */
#include "analysis/warningdisplay.h"
#include "fakewarningsource.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace strovia {
namespace {

using test::TFakeWarningSource;
using TDiagram = std::array<int, 4>; // x, y, y2, y3 as handed to the view

// One row of the expected active list, compared field by field with a TWarningConfig from the
// display.
struct TExpectedMessage {
  const char* Caption;
  TWarningType Type;
  const char* Hint;
  std::optional<TDiagram> Diagram; // nullopt: a double click does nothing
};

// A parametrised case: Name becomes the test name, Mode is set on the source before Raise runs,
// and an empty Expected means the raised condition gives no message in that mode.
struct TTriggerCase {
  const char* Name;
  TGlobalMode Mode;
  std::function<void(TFakeWarningSource&)> Raise;
  std::vector<TExpectedMessage> Expected; // the active messages, in list order
};

// Builds a Raise step that adds one flag to the source's set. The flag is captured by value
// because the lambda outlives this call.
std::function<void(TFakeWarningSource&)> RaiseFlag(TWarnFlag AFlag) {
  return [AFlag](TFakeWarningSource& S) { S.Flags.Include(AFlag); };
}

// Hints shared between rows or too long for one. The acceleration reserve hint differs between
// linear and rotary mode while its caption stays the same.
const char* const StrokeHint = "The stroke limit of the motor is exeeded";
const char* const AccLinHint =
    "The ratio of the motor peak force and the moving mass under-runs the limit of 10N/kg";
const char* const AccRotHint = "The ratio of the motor peak torque and the moment of inertia "
                               "under-runs the limit of 0.1Nm/(kg*cm2)";
const char* const BearingHint = "The peak acceleration of the motion may influence the typical "
                                "lifetime of motor/module integrated ball bearings";

// Built once on the first call and kept as a function-local static, so ValuesIn gets a vector that
// lives for the whole run. Several conditions appear in both modes to show the mode dependence.
// Stroke, end position, velocity and both Levitor conditions give a message in one mode only.
// Force changes its caption to torque, and the acceleration reserve changes its hint.
const std::vector<TTriggerCase>& TriggerCases() {
  static const std::vector<TTriggerCase> Cases = {
      {"StrokeLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfStroke),
       {{"S - Stroke", wtError, StrokeHint, TDiagram{0, 1, 26, 28}}}},
      {"StrokeRotary", gmodRotary, RaiseFlag(TWarnFlag::wfStroke), {}},
      {"ConstraintsLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfConstraints),
       {{"J - Speed Jump", wtError, "The speed is jumping at segment borders",
         TDiagram{0, 2, -1, -1}}}},
      {"ConstraintsRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfConstraints),
       {{"J - Speed Jump", wtError, "The speed is jumping at segment borders",
         TDiagram{0, 2, -1, -1}}}},
      {"EndPosLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfEndPos),
       {{"E - End Position", wtError, "The end position is not equal the start position",
         TDiagram{0, 1, -1, -1}}}},
      {"EndPosRotary", gmodRotary, RaiseFlag(TWarnFlag::wfEndPos), {}},
      {"DriveNotSupported",
       gmodRotary,
       [](auto& S) { S.DriveNotSupported = true; },
       {{"Motor Support", wtError, "This motor type is not supported by the drive", std::nullopt}}},
      {"VelocityRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfVelocity),
       {{"V - Velocity", wtWarning, "The velocity limit of the motor is exeeded",
         TDiagram{0, 2, 60, 59}}}},
      {"VelocityLinear", gmodLinear, RaiseFlag(TWarnFlag::wfVelocity), {}},
      {"ForceLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfForce),
       {{"F - Force", wtWarning, "The force limit of the motor is exeeded",
         TDiagram{0, 25, 45, 44}}}},
      {"ForceRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfForce),
       {{"F - Torque", wtWarning, "The torque limit of the motor is exeeded",
         TDiagram{0, 25, 45, 44}}}},
      {"OverloadRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfTemp1),
       {{"O - Short Time Overload", wtWarning,
         "The short time overload protection limit is exeeded", TDiagram{0, 49, 53, 55}}}},
      {"ThermalLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfTemp2),
       {{"T - Thermal Load", wtWarning, "The thermal load limit of the motor is exeeded",
         TDiagram{0, 52, 53, 55}}}},
      {"SecondMotorThermal",
       gmodRotary,
       [](auto& S) { S.ExtMotorTemperature = true; },
       {{"Thermal Load 2nd Motor", wtWarning, "The thermal load limit of the 2nd motor is exeeded",
         TDiagram{0, 52, 53, 55}}}},
      {"Regeneration",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfRegeneration),
       {{"R - Regeneration", wtWarning, "An external braking resistor is necessary",
         TDiagram{0, 37, -1, 55}}}},
      {"AccelerationLinear",
       gmodLinear,
       RaiseFlag(TWarnFlag::wfAcceleration),
       {{"Ar - Acceleration Reserve", wtWarning, AccLinHint, TDiagram{0, 57, -1, 58}}}},
      {"AccelerationRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfAcceleration),
       {{"Ar - Acceleration Reserve", wtWarning, AccRotHint, TDiagram{0, 57, -1, 58}}}},
      {"AccelMechRotary",
       gmodRotary,
       RaiseFlag(TWarnFlag::wfAccelMech),
       {{"A - Acceleration", wtHint, BearingHint, TDiagram{0, 3, 62, 61}}}},
      {"ExtAndIntLevitorLinear",
       gmodLinear,
       [](auto& S) { S.ExtAndIntLevitor = true; },
       {{"External and internal Levitor", wtHint,
         "An external Levitor is defined although the module contains an internal Levitor",
         std::nullopt}}},
      {"ExtAndIntLevitorRotary", gmodRotary, [](auto& S) { S.ExtAndIntLevitor = true; }, {}},
      {"IntLvtGravityLinear",
       gmodLinear,
       [](auto& S) { S.IntLvtNotCompensatingGravity = true; },
       {{"Internal Levitor direction", wtHint, "Internal Levitor force is not compensating gravity",
         std::nullopt}}},
      {"IntLvtGravityRotary",
       gmodRotary,
       [](auto& S) { S.IntLvtNotCompensatingGravity = true; },
       {}},
      {"ExtPowerUndefined",
       gmodRotary,
       [](auto& S) { S.ExtPowerUndefined = true; },
       {{"Power Dissipation 2nd Motor", wtHint,
         "Power dissipation value of 2nd motor is not defined", std::nullopt}}},
      {"DriveCurrentCapability",
       gmodLinear,
       [](auto& S) { S.DriveCurrentCapability = true; },
       {{"Limited drive current capability", wtHint,
         "Drive has limited current capability for this motor", std::nullopt}}},
      {"CoolingNote",
       gmodLinear,
       [](auto& S) {
         // Cooling is the only row whose caption and hint come from the source's strings rather
         // than fixed table text.
         S.CoolingNote = "Use the water inlet at the front";
         S.CoolingHint = "Both inlets are allowed for coolant below 20 C";
       },
       {{"Use the water inlet at the front", wtHint,
         "Both inlets are allowed for coolant below 20 C", std::nullopt}}},
      // The drive flag is shown in the segment list only.
      {"DriveFlagHasNoMessage", gmodLinear, RaiseFlag(TWarnFlag::wfDrive), {}},
  };
  return Cases;
}

class WarningTableTrigger : public testing::TestWithParam<TTriggerCase> {};

TEST_P(WarningTableTrigger, RaisesExactlyItsMessages) {
  const TTriggerCase& Case = GetParam();
  TFakeWarningSource Source;
  Source.Mode = Case.Mode;
  Case.Raise(Source);
  std::vector<TDiagram> Shown;
  // The callback stands in for the view and records each diagram request. Shown lives on the stack
  // and outlives Display within this test.
  TWarningDisplay Display(Source, [&Shown](int X, int Y, int Y2, int Y3) {
    Shown.push_back({X, Y, Y2, Y3});
  });
  Display.Update();

  const auto& Active = Display.GetActiveConfigs();
  // ASSERT ends the case on a count mismatch, so the loop below never indexes past Expected.
  ASSERT_EQ(Active.size(), Case.Expected.size());
  for (std::size_t I = 0; I < Active.size(); ++I) {
    const TExpectedMessage& Expected = Case.Expected[I];
    EXPECT_EQ(Active[I]->GetCaption(), Expected.Caption);
    EXPECT_EQ(Active[I]->GetWarningType(), Expected.Type);
    EXPECT_EQ(Active[I]->GetHint(), Expected.Hint);
    TListAction* Action = Active[I]->GetListAction();
    // No diagram expected means no action at all, not an action that does nothing.
    if (!Expected.Diagram) {
      EXPECT_EQ(Action, nullptr);
      continue;
    }
    ASSERT_NE(Action, nullptr);
    // Cleared before each Execute, so exactly one recorded call belongs to this message.
    Shown.clear();
    Action->Execute();
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0], *Expected.Diagram);
  }
}

// Each case is named by its Name field, so every Name must be unique and made of letters and
// digits for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Rows, WarningTableTrigger, testing::ValuesIn(TriggerCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Flags are raised out of table order, together with two conditions that are not flags. The
// captions still come back in table order, and the cooling row's caption is the source's own note
// text.
TEST(WarningTable, MessagesAreListedInTableOrderWhateverRaisedThem) {
  TFakeWarningSource Source;
  Source.Flags = {TWarnFlag::wfAccelMech, TWarnFlag::wfTemp2, TWarnFlag::wfStroke};
  Source.DriveNotSupported = true;
  Source.CoolingNote = "Note";
  TWarningDisplay Display(Source, {});
  Display.Update();
  std::vector<std::string> Captions;
  for (const TWarningConfig* Config : Display.GetActiveConfigs())
    Captions.push_back(Config->GetCaption());
  EXPECT_EQ(Captions, (std::vector<std::string>{"S - Stroke", "Motor Support", "T - Thermal Load",
                                                "A - Acceleration", "Note"}));
}

// The table holds 19 configs whatever the source state, even before any Update. Both one past the
// end and a negative index throw std::out_of_range.
TEST(WarningTable, TableIsFixedAndReachableByIndex) {
  TFakeWarningSource Source;
  TWarningDisplay Display(Source, {});
  ASSERT_EQ(Display.GetWarningConfigCount(), 19);
  EXPECT_EQ(Display.GetWarningConfig(0).GetCaption(), "S - Stroke");
  EXPECT_EQ(Display.GetWarningConfig(17).GetCaption(), "Limited drive current capability");
  EXPECT_THROW(Display.GetWarningConfig(19), std::out_of_range);
  EXPECT_THROW(Display.GetWarningConfig(-1), std::out_of_range);
}

// The same flag set yields a different message when only the mode changes, so each Update
// re-evaluates the mode.
TEST(WarningTable, MessagesFollowTheDesignOnEveryUpdate) {
  TFakeWarningSource Source;
  Source.Flags = {TWarnFlag::wfForce};
  TWarningDisplay Display(Source, {});
  Display.Update();
  ASSERT_EQ(Display.GetActiveConfigs().size(), 1U);
  EXPECT_EQ(Display.GetActiveConfigs()[0]->GetCaption(), "F - Force");

  // Switching the mode with the same flag picks the torque message instead.
  Source.Mode = gmodRotary;
  Display.Update();
  ASSERT_EQ(Display.GetActiveConfigs().size(), 1U);
  EXPECT_EQ(Display.GetActiveConfigs()[0]->GetCaption(), "F - Torque");

  Source.Flags.Clear();
  Display.Update();
  EXPECT_TRUE(Display.GetActiveConfigs().empty());
  // Clearing the flags resets a stored config's own IsActive state, not only the active list.
  EXPECT_FALSE(Display.GetWarningConfig(6).GetIsActive());
}

} // namespace
} // namespace strovia
