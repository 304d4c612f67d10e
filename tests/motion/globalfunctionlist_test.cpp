/*
 * Checks the global parameter list: the captions, unit indices and enabled flags it is created
 * with, and how ConfigureGlobalList rewrites them for linear and rotary modes. Each test names
 * sample rows as TExpected and ExpectGlobals compares them by index. Going rotary and back to
 * linear must reproduce the listed linear rows exactly.
 */
#include "data/convertunitid.h"
#include "motion/globalfunctionlist.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

// One expected row: its list position, its caption, the unit index compared with GetUnitIndex, and
// the enabled flag.
struct TExpected {
  int Index;
  std::string Caption;
  int Dim;
  bool Enabled;
};

void ExpectGlobals(const std::vector<TGlobalParameter>& AList,
                   const std::vector<TExpected>& ARows) {
  // Only the listed rows are checked, in any order. The trace tags each failure with its row
  // index, and at() throws for an index past the list's end.
  for (const TExpected& Row : ARows) {
    SCOPED_TRACE(Row.Index);
    const TGlobalParameter& G = AList.at(static_cast<size_t>(Row.Index));
    EXPECT_EQ(G.GetCaption(), Row.Caption);
    EXPECT_EQ(G.GetUnitIndex(), Row.Dim);
    EXPECT_EQ(G.GetEnabled(), Row.Enabled);
  }
}

TEST(GlobalListTest, CreatedCaptionsAreModeNeutral) {
  const auto List = CreateGlobalList();
  // The row indices below assume a list of exactly 63 entries, so a wrong count stops the test
  // here.
  ASSERT_EQ(List.size(), 63u);
  for (const TGlobalParameter& G : List)
    EXPECT_FALSE(G.GetCaption().empty());
  ExpectGlobals(List, {{0, "Time", uidTime, true},
                       {1, "Stroke", uidLength, true},
                       {10, "Extra Force", uidForce, true},
                       {25, "Motor Force", uidForce, true},
                       {43, "Total Power Dissipation", uidPower, true},
                       {47, "Short Time Overload Protection Temperature", uidTemperature, true},
                       {52, "Thermal Load", uidPercent, true},
                       {58, "Acc0PeakMinLimit", uidAcceleration, true},
                       {62, "Upper Acceleration Mech Limit", uidAcceleration, true}});
}

TEST(GlobalListTest, ModeSwitchChangesCaptionsDimensionsAndEnabledFlags) {
  auto List = CreateGlobalList();
  ConfigureGlobalList(List, gmodLinear);
  // Kept as a named list so that the same rows can be checked again after the round trip through
  // rotary mode.
  const std::vector<TExpected> Linear{{1, "Motor Stroke", uidLength, true},
                                      {10, "Segment Force", uidForce, true},
                                      {11, "Gravity Force", uidForce, true},
                                      {19, "Levitor Force", uidForce, true},
                                      {25, "Motor Force", uidForce, true},
                                      {26, "Pos Max Stroke", uidLength, true},
                                      {46, "Standardized Force", uidPercent, true},
                                      {58, "Acc0 Peak Min Limit", uidAcceleration, true},
                                      {30, "Motor Current", uidCurrent, true}};
  ExpectGlobals(List, Linear);

  ConfigureGlobalList(List, gmodRotary);
  // In rotary mode stroke and speed move to angular units and the levitor rows move to torque and
  // are disabled. Row 11 keeps its force unit but is disabled, and row 30 reads the same in both
  // modes.
  ExpectGlobals(List, {{1, "Motor Stroke", uidAngle, true},
                       {2, "Motor Speed", uidAngularVelocity, true},
                       {5, "Motor Moment of Inertia", uidAngularMass, true},
                       {11, "Gravity Force", uidForce, false},
                       {19, "Levitor Force", uidTorque, false},
                       {21, "Levitor Kit Force", uidTorque, false},
                       {25, "Motor Torque", uidTorque, true},
                       {26, "Pos Max Stroke", uidAngle, false},
                       {29, "Neg Short Stroke", uidAngle, false},
                       {46, "Standardized Torque", uidPercent, true},
                       {57, "Standstill Acceleration", uidAngularAcceleration, true},
                       {30, "Motor Current", uidCurrent, true}});

  // Back to linear: what the rotary mode disabled or renamed is restored.
  ConfigureGlobalList(List, gmodLinear);
  ExpectGlobals(List, Linear);
}

} // namespace
} // namespace strovia
