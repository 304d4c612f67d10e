/*
 * Tests GetSettingsFieldSetup, which gives each settings field its problem caption, unit and
 * allowed range for a context. The context holds the design mode, the motor's temperature limits
 * and the two spring types. One table checks caption and unit for every field in both modes. A
 * second table pins the bounds and whether each bound is inclusive. A third check shows how a
 * spring's type bounds its own reference force.
 */
#include "analysis/settings/settingsfields.h"
#include "data/convertunitid.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace strovia {
namespace {

// Big marks an open side: a field without a limit on a side reports ±Big, inclusive.
constexpr double Big = std::numeric_limits<double>::max();

// One field's caption and unit id in linear mode and in rotary mode.
struct TModeCase {
  TSettingsField Field;
  const char* LinearCaption;
  int LinearUnit;
  const char* RotaryCaption;
  int RotaryUnit;
};

// Every field: what its problem line says and which unit its text is read
// in, in a linear and in a rotary design.
const TModeCase ModeCases[] = {
    {sfCurveStart, "Start Pos", uidLength, "Start Pos", uidAngle},
    {sfLoadMass, "Mass", uidMass, "Mass", uidAngularMass},
    {sfExtForce, "External Force", uidForce, "External Torque", uidTorque},
    {sfDryFriction, "Dry Friction", uidForce, "Dry Friction", uidTorque},
    {sfViscousFriction, "Viscous Friction", uidViscousFriction, "Viscous Friction",
     uidAngularViscousFrict},
    {sfAngle, "Angle", uidAngle, "Angle", uidAngle},
    {sfSpring1Pos, "Spring #1 Reference Position", uidLength, "Spring #1 Reference Position",
     uidAngle},
    {sfSpring2Pos, "Spring #2 Reference Position", uidLength, "Spring #2 Reference Position",
     uidAngle},
    {sfSpring1Force, "Spring #1 Reference Force", uidForce, "Spring #1 Reference Torque",
     uidTorque},
    {sfSpring2Force, "Spring #2 Reference Force", uidForce, "Spring #2 Reference Torque",
     uidTorque},
    {sfSpring1Const, "Spring #1 Constant", uidSpringConstant, "Spring #1 Constant",
     uidTorqueSpringConst},
    {sfSpring2Const, "Spring #2 Constant", uidSpringConstant, "Spring #2 Constant",
     uidTorqueSpringConst},
    {sfExtPower, "External Power Source", uidPower, "External Power Source", uidPower},
    {sfMotorRefPos, "Motor Reference Position", uidLength, "Motor Reference Position", uidLength},
    {sfAmbTemp, "Ambient Temp", uidTemperature, "Ambient Temp", uidTemperature},
    {sfCableLength, "Cable Length", uidLongLength, "Cable Length", uidLongLength},
    {sfCustomCurrent, "Max. Current", uidCurrent, "Max. Current", uidCurrent},
    {sfCustomGain, "Max. Gain", uidPercent, "Max. Gain", uidPercent},
    {sfCustomCapacity, "Internal Capacity", uidCapacity, "Internal Capacity", uidCapacity},
    {sfCustomLinkVoltMin, "Min. Link Voltage", uidVoltage, "Min. Link Voltage", uidVoltage},
    {sfCustomLinkVoltMax, "Max. Link Voltage", uidVoltage, "Max. Link Voltage", uidVoltage},
    {sfExtCapacity, "External Capacity", uidCapacity, "External Capacity", uidCapacity},
    {sfCustomDcVolt, "Custom DC Supply Voltage", uidVoltage, "Custom DC Supply Voltage",
     uidVoltage},
    {sfCustomAc1Volt, "Custom AC 1-Ph Supply Voltage", uidVoltage, "Custom AC 1-Ph Supply Voltage",
     uidVoltage},
    {sfCustomAc3Volt, "Custom AC 3-Ph Supply Voltage", uidVoltage, "Custom AC 3-Ph Supply Voltage",
     uidVoltage},
};

TEST(SettingsFields, CaptionAndUnitFollowTheMode) {
  // The static_assert ties the table's length to the field count, so adding a field without a row
  // fails to compile.
  static_assert(std::size(ModeCases) == kSettingsFieldCount);
  TSettingsFieldContext Linear;
  TSettingsFieldContext Rotary;
  // The contexts differ only in Mode; the default-built one is used as linear.
  Rotary.Mode = gmodRotary;
  for (const TModeCase& C : ModeCases) {
    SCOPED_TRACE(C.LinearCaption);
    const TSettingsFieldSetup L = GetSettingsFieldSetup(C.Field, Linear);
    const TSettingsFieldSetup R = GetSettingsFieldSetup(C.Field, Rotary);
    EXPECT_EQ(L.Caption, C.LinearCaption);
    EXPECT_EQ(L.UnitId, C.LinearUnit);
    EXPECT_EQ(R.Caption, C.RotaryCaption);
    EXPECT_EQ(R.UnitId, C.RotaryUnit);
    // The mode changes what a value measures, never what it may be.
    EXPECT_EQ(L.Min, R.Min);
    EXPECT_EQ(L.IncludeMin, R.IncludeMin);
    EXPECT_EQ(L.Max, R.Max);
    EXPECT_EQ(L.IncludeMax, R.IncludeMax);
  }
}

// The expected bounds of one field and whether each bound itself is allowed.
struct TRangeCase {
  TSettingsField Field;
  double Min;
  bool IncludeMin;
  double Max;
  bool IncludeMax;
};

TEST(SettingsFields, Ranges) {
  // Only the motor temperature limits are set, and the ambient range is copied from them, so it
  // reads -10..130 here. Custom current and gain exclude 0, and gain's upper bound of 1 is 100 %.
  // Each link voltage field alone allows 10..1000 V.
  TSettingsFieldContext Context;
  Context.MotTempMin = -10;
  Context.MotTempMax = 130;
  const TRangeCase Cases[] = {
      {sfCurveStart, -Big, true, Big, true},
      {sfLoadMass, 0, true, Big, true},
      {sfExtForce, -Big, true, Big, true},
      {sfDryFriction, 0, true, Big, true},
      {sfViscousFriction, 0, true, Big, true},
      {sfAngle, -Big, true, Big, true},
      {sfSpring1Const, 0, true, Big, true},
      {sfExtPower, 0, true, Big, true},
      {sfMotorRefPos, -Big, true, Big, true},
      // The motor's winding temperature range.
      {sfAmbTemp, -10, true, 130, true},
      {sfCableLength, 0, true, Big, true},
      // A drive needs some current and some gain; 100 % is the most.
      {sfCustomCurrent, 0, false, Big, true},
      {sfCustomGain, 0, false, 1, true},
      {sfCustomCapacity, 0, true, Big, true},
      {sfCustomLinkVoltMin, 10, true, 1000, true},
      {sfCustomLinkVoltMax, 10, true, 1000, true},
      {sfExtCapacity, 0, true, Big, true},
      {sfCustomAc3Volt, 0, true, Big, true},
  };
  for (const TRangeCase& C : Cases) {
    const TSettingsFieldSetup S = GetSettingsFieldSetup(C.Field, Context);
    SCOPED_TRACE(S.Caption);
    EXPECT_EQ(S.Min, C.Min);
    EXPECT_EQ(S.IncludeMin, C.IncludeMin);
    EXPECT_EQ(S.Max, C.Max);
    EXPECT_EQ(S.IncludeMax, C.IncludeMax);
  }
}

// A single-sided spring bounds its reference force at 0, inclusive, on one side: sptLeft allows
// 0..Big and sptRight allows −Big..0. None and Normal leave both sides open.
TEST(SettingsFields, ReferenceForceOfASingleSidedSpringKeepsItsSign) {
  struct TCase {
    TSpringType Type;
    double Min;
    double Max;
  };
  const TCase Cases[] = {
      {TSpringType::sptNone, -Big, Big},
      {TSpringType::sptNormal, -Big, Big},
      {TSpringType::sptLeft, 0, Big},   // "Single-Sided Positive"
      {TSpringType::sptRight, -Big, 0}, // "Single-Sided Negative"
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Type));
    // Each spring follows its own type only.
    TSettingsFieldContext First;
    First.Spring1Type = C.Type;
    TSettingsFieldContext Second;
    Second.Spring2Type = C.Type;
    // The same expectations are checked for spring 1 under First and for spring 2 under Second.
    for (const auto& [Field, Context] :
         {std::pair{sfSpring1Force, First}, std::pair{sfSpring2Force, Second}}) {
      const TSettingsFieldSetup S = GetSettingsFieldSetup(Field, Context);
      EXPECT_EQ(S.Min, C.Min);
      EXPECT_TRUE(S.IncludeMin);
      EXPECT_EQ(S.Max, C.Max);
      EXPECT_TRUE(S.IncludeMax);
    }
    // Cross-check: one spring's type never bounds the other spring's force.
    EXPECT_EQ(GetSettingsFieldSetup(sfSpring2Force, First).Min, -Big);
    EXPECT_EQ(GetSettingsFieldSetup(sfSpring1Force, Second).Max, Big);
  }
}

} // namespace
} // namespace strovia
