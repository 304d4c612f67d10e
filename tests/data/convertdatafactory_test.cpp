/*
 * Tests TConvertDataFactory, which holds one list of display units for each physical dimension and
 * converts SI base values to text and back. Each list has a display unit chosen by index, and each
 * unit has a factor and possibly an offset. A significant-digit setting and a metric/English
 * toggle shape the text. The tests check round trips through the shown and raw text, and the
 * rounding of ties. They also cover out-of-range ids and indices, reading typed text that names a
 * unit, and the switch of unit system. Every test builds a fresh factory, whose display unit in
 * each list is the first unit.
 */
#include "data/convertdatafactory.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace strovia {
namespace {

constexpr double Pi = std::numbers::pi;

// One unit of every list: a base value chosen so that the expected display
// text follows from the physics (1 in = 25.4 mm, 0 C = 273.15 K, ...), shown
// with the 3 significant digits of a fresh unit system.
struct TUnitCase {
  // The unit list id, the unit's text as GetUnitIndex must match it exactly, the SI base value,
  // and the expected text in that unit.
  int Id;
  const char* Unit;
  double Base;
  const char* Shown;
};

// Each row both sets its unit as the display unit and parses its own shown text back. For example,
// 25 C is 25 × 1.8 + 32 = 77 F, and 0 C is 273.15 K, shown as "273 K".
const TUnitCase UnitCases[] = {
    {uidTime, "ms", 0.0125, "12.5 ms"},
    {uidTime, "s", 1.23456, "1.235 s"},
    {uidLength, "mm", 0.000523, "0.523 mm"},
    {uidLength, "cm", 0.0254, "2.54 cm"},
    {uidLength, "in", 0.0254, "1 in"},
    {uidLength, "m", 1234.5678, "1235 m"},
    {uidLength, "km", 1500, "1.5 km"},
    {uidLength, "ft", 0.3048, "1 ft"},
    {uidMass, "g", 0.25, "250 g"},
    {uidMass, "lb", 0.45359237, "1 lb"},
    {uidMass, "kg", 12.345, "12.3 kg"},
    {uidForce, "N", 5.236, "5.24 N"},
    {uidForce, "lbf", 100, "22.4 lbf"},
    {uidForceConstant, "N/Apk", 25, "25 N/Apk"},
    {uidForceConstant, "lbf/Apk", 100, "22.4 lbf/Apk"},
    {uidViscousFriction, "N/(m/s)", 150, "150 N/(m/s)"},
    {uidViscousFriction, "lbf/(in/s)", 1000, "5.7 lbf/(in/s)"},
    {uidSpringConstant, "N/m", 20000, "20000 N/m"},
    {uidSpringConstant, "lbf/in", 1000, "5.7 lbf/in"},
    {uidAngle, "deg", Pi / 2, "90 deg"},
    {uidAngle, "rad", 1, "1 rad"},
    {uidVelocity, "m/s", 2.5, "2.5 m/s"},
    {uidVelocity, "in/s", 2.54, "100 in/s"},
    {uidAcceleration, "m/s2", 9.81, "9.81 m/s2"},
    {uidAcceleration, "in/s2", 0.254, "10 in/s2"},
    {uidJerk, "m/s3", 1000, "1000 m/s3"},
    {uidJerk, "in/s3", 25.4, "1000 in/s3"},
    {uidTemperature, "C", 25, "25 C"},
    {uidTemperature, "F", 25, "77 F"},
    {uidTemperature, "K", 0, "273 K"},
    {uidVoltage, "V", 600, "600 V"},
    {uidCurrent, "Apk", 7.071, "7.07 Apk"},
    {uidResistance, "Ohm", 0.355, "0.36 Ohm"}, // the quotient 35.5 is a tie: to even
    {uidPower, "W", 1500, "1500 W"},
    {uidPercent, "%", 0.5, "50 %"},
    {uidLongLength, "m", 5, "5 m"},
    {uidLongLength, "ft", 3.048, "10 ft"},
    {uidLongLength, "mm", 0.5, "500 mm"},
    {uidLongLength, "cm", 0.5, "50 cm"},
    {uidLongLength, "in", 0.127, "5 in"},
    {uidLongLength, "km", 2500, "2.5 km"},
    {uidAngularMass, "kg*cm2", 0.0012, "12 kg*cm2"},
    {uidAngularMass, "kg*m2", 0.5, "0.5 kg*m2"},
    {uidAngularMass, "lb*ft2", 1, "23.7 lb*ft2"},
    {uidAngularMass, "lb*in2", 0.0012, "4.1 lb*in2"},
    {uidAngularVelocity, "kdeg/s", 2 * Pi, "0.36 kdeg/s"},
    {uidAngularVelocity, "deg/s", Pi, "180 deg/s"},
    {uidAngularVelocity, "rad/s", 2, "2 rad/s"},
    {uidAngularVelocity, "rpm", 2 * Pi, "60 rpm"},
    {uidAngularAcceleration, "kdeg/s2", 10 * Pi, "1.8 kdeg/s2"},
    {uidAngularAcceleration, "deg/s2", Pi, "180 deg/s2"},
    {uidAngularAcceleration, "rad/s2", 3, "3 rad/s2"},
    {uidAngularJerk, "kdeg/s3", 100 * Pi, "18 kdeg/s3"},
    {uidAngularJerk, "deg/s3", Pi, "180 deg/s3"},
    {uidAngularJerk, "rad/s3", 4, "4 rad/s3"},
    {uidTorque, "Nm", 12, "12 Nm"},
    {uidTorque, "lbf*in", 1, "8.85 lbf*in"},
    {uidTorque, "lbf*ft", 1, "0.74 lbf*ft"},
    {uidTorqueConst, "Nm/Apk", 1.5, "1.5 Nm/Apk"},
    {uidTorqueConst, "lbf*in/Apk", 1, "8.85 lbf*in/Apk"},
    {uidTorqueConst, "lbf*ft/Apk", 10, "7.38 lbf*ft/Apk"},
    {uidAngularViscousFrict, "Nm/(deg/s)", 180 / Pi, "1 Nm/(deg/s)"},
    {uidAngularViscousFrict, "lbf*in/(deg/s)", 100, "15.4 lbf*in/(deg/s)"},
    {uidAngularViscousFrict, "lbf*ft/(deg/s)", 100, "1.29 lbf*ft/(deg/s)"},
    {uidTorqueSpringConst, "Nm/deg", 180 / Pi, "1 Nm/deg"},
    {uidTorqueSpringConst, "lbf*in/deg", 100, "15.4 lbf*in/deg"},
    {uidTorqueSpringConst, "lbf*ft/deg", 100, "1.29 lbf*ft/deg"},
    {uidEnergy, "J", 1234, "1200 J"},
    {uidCapacity, "uF", 0.00047, "470 uF"},
    {uidCapacity, "mF", 0.0022, "2.2 mF"},
    {uidCapacity, "F", 1.5, "1.5 F"},
    {uidDimensionless, " ", 1.5, "1.5  "},
};

TEST(ConvertDataFactory, ShowsAndReadsBackEveryUnit) {
  for (const TUnitCase& Case : UnitCases) {
    // A fresh factory per case keeps a display unit set by an earlier case from leaking into the
    // next one.
    SCOPED_TRACE(std::string(Case.Unit) + " of unit id " + std::to_string(Case.Id));
    TConvertDataFactory Factory;
    const int Index = Factory.GetUnitIndex(Case.Id, Case.Unit);
    ASSERT_GE(Index, 0);
    Factory.SetDefault(Case.Id, Index);
    EXPECT_EQ(Factory.ToDefaultStr(Case.Id, Case.Base), Case.Shown);

    // Unrounded display number back to SI, as an edit field does.
    const double RawBack = Factory.ToFloat(Case.Id, Factory.ToRawStr(Case.Id, Case.Base));
    // The tolerance is relative, plus an absolute part for base values near zero.
    EXPECT_NEAR(RawBack, Case.Base, 1e-12 * (1 + std::fabs(Case.Base)));

    // The shown text names its unit, so it reads back whatever the display
    // unit is; only the rounding to significant digits is lost.
    Factory.SetDefault(Case.Id, 0);
    bool ConvOk = false;
    // The display unit is now the first of the list, so reading back only works through the unit
    // named in the shown text.
    const double ShownBack = Factory.SafeToFloat(Case.Id, Case.Shown, ConvOk);
    EXPECT_TRUE(ConvOk);
    const TConvertData& Unit = *Factory.GetData(Case.Id, Index);
    // Compared in the case's unit, allowing 5 percent for the rounding to significant digits, such
    // as 5.236 N shown as "5.24 N".
    EXPECT_NEAR(Unit.ToUnitValue(ShownBack), Unit.ToUnitValue(Case.Base),
                0.05 * std::fabs(Unit.ToUnitValue(Case.Base)));
  }
}

// Display rounding works on the floating-point quotient |x| / p rounded half
// to even, not on the exact decimal expansion of x; the two differ on ties.
TEST(ConvertDataFactory, DisplayRoundingUsesTheFloatingPointQuotient) {
  const struct {
    double Value;
    const char* Shown;
  } Cases[] = {
      {8.705, "8.7 rad"},                           // 8.705 / 0.01 is just below 870.5
      {3.235, "3.24 rad"},                          // 3.235 / 0.01 is 323.5 exactly: half to even
      {2.675, "2.68 rad"},                          // 267.5 after the division, although x < 2.675
      {-3.235, "-3.24 rad"},                        // the sign does not change the rounding
      {0.125, "0.12 rad"},                          // an exact tie below 1: half to even, down
      {12350, "12400 rad"},                         // an exact tie: half to even, up
      {12450, "12400 rad"},                         // an exact tie: half to even, down
      {1.005, "1 rad"},      {0.0523, "0.052 rad"}, // no binary noise of the product q * p
  };
  TConvertDataFactory Factory;
  // Radians have factor 1, as "1 rad" for a base value of 1 shows above, so any difference comes
  // from the rounding alone.
  Factory.SetDefault(uidAngle, Factory.GetUnitIndex(uidAngle, "rad"));
  for (const auto& Case : Cases)
    EXPECT_EQ(Factory.ToDefaultStr(uidAngle, Case.Value), Case.Shown) << Case.Value;
}

TEST(ConvertDataFactory, BuildsTheRegistryAndShowsTheFirstUnitOfEveryList) {
  const TConvertDataFactory Factory;
  // Checks every list from 0 to UnitListCount - 1.
  for (int Id = 0; Id < UnitListCount; ++Id) {
    EXPECT_EQ(Factory.GetDefault(Id), 0) << Id;
    EXPECT_TRUE(Factory.GetData(Id, 0)->GetIsDefault()) << Id;
    EXPECT_EQ(Factory.GetData(Id, 0)->GetOwner(), &Factory);
  }
  // Positions 16 and 17 are named the other way round from the lists.
  EXPECT_EQ(Factory.GetCaption(16), "LengthLarge");
  EXPECT_EQ(Factory.GetUnitString(16), "%");
  EXPECT_EQ(Factory.GetCaption(17), "Factor");
  EXPECT_EQ(Factory.GetUnitString(17), "m");
  EXPECT_EQ(Factory.GetCaption(0), "Time");
  EXPECT_EQ(Factory.GetBaseUnit(0), "s");
  EXPECT_EQ(Factory.GetCaption(24), "AngularViscousFrict");
  EXPECT_EQ(Factory.GetBaseUnit(24), "Nm*s/rad");
  EXPECT_EQ(Factory.GetCaption(27), "Capacity");
  EXPECT_EQ(Factory.GetCaption(28), "-");
  EXPECT_EQ(Factory.GetBaseUnit(28), "");
  // Both length lists hold six units and angular velocity holds four, so index 6 is already out of
  // range for length.
  EXPECT_EQ(Factory.UnitCount(uidLength), 6);
  EXPECT_EQ(Factory.UnitCount(uidLongLength), 6);
  EXPECT_EQ(Factory.UnitCount(uidAngularVelocity), 4);
  EXPECT_EQ(Factory.GetMeasurString(), "Metric");
  // A fresh factory uses 3 significant digits.
  EXPECT_EQ(Factory.GetDecimalPlaces(), 3);
}

TEST(ConvertDataFactory, UnitIdsAndIndicesOutOfRangeGiveNothing) {
  TConvertDataFactory Factory;
  // -1 and UnitListCount lie just outside the valid ids. Every call then returns an empty or zero
  // result, and none of them throws.
  for (const int Id : {-1, UnitListCount}) {
    EXPECT_EQ(Factory.GetDefault(Id), -1);
    EXPECT_EQ(Factory.GetData(Id, 0), nullptr);
    EXPECT_EQ(Factory.ToStr(Id, 1.0), "");
    EXPECT_EQ(Factory.ToRawStr(Id, 1.0), "");
    EXPECT_EQ(Factory.ToCombinedStr(Id, 1.0), "");
    EXPECT_EQ(Factory.UnitCount(Id), 0);
    EXPECT_EQ(Factory.GetCaption(Id), "");
    EXPECT_EQ(Factory.ToFloat(Id, "12"), 0.0);
    bool ConvOk = true;
    EXPECT_EQ(Factory.SafeToFloat(Id, "12", ConvOk), 0.0);
    EXPECT_FALSE(ConvOk);
  }
  EXPECT_EQ(Factory.GetData(uidLength, 6), nullptr);
  EXPECT_EQ(Factory.GetData(uidLength, -1), nullptr);
  EXPECT_EQ(Factory.GetUnitString(uidLength, 6), "");
  EXPECT_EQ(Factory.GetUnitIndex(uidLength, "MM"), -1); // exact match only
  // The invalid indices 6 and -1 are ignored, so the display unit stays at index 2, which shows
  // 0.0254 m as "1 in".
  Factory.SetDefault(uidLength, 2);
  Factory.SetDefault(uidLength, 6);
  Factory.SetDefault(uidLength, -1);
  EXPECT_EQ(Factory.GetDefault(uidLength), 2);
  EXPECT_EQ(Factory.ToDefaultStr(uidLength, 0.0254), "1 in");
}

TEST(ConvertDataFactory, SignificantDigitsFollowTheSettingAndTheUnitsOffset) {
  TConvertDataFactory Factory;
  // At 6, force shows 6 significant digits, millimetres 7 and joules 5, so each unit adds its own
  // offset to the setting.
  Factory.SetDecimalPlaces(6);
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, 5.2360449), "5.23604 N");
  EXPECT_EQ(Factory.ToDefaultStr(uidLength, 0.0123456789), "12.34568 mm");
  EXPECT_EQ(Factory.ToDefaultStr(uidEnergy, 1234.5678), "1234.6 J");
  // The setting is clamped to the range 3 to 8.
  Factory.SetDecimalPlaces(2);
  EXPECT_EQ(Factory.GetDecimalPlaces(), 3);
  Factory.SetDecimalPlaces(9);
  EXPECT_EQ(Factory.GetDecimalPlaces(), 8);
}

TEST(ConvertDataFactory, FormatsSpecialValues) {
  TConvertDataFactory Factory;
  // Only an exact zero, of either sign, gives "N/A". A value of 1e-9 is not zero and is shown as
  // "0 N".
  EXPECT_EQ(Factory.ToDefaultStrNotZero(uidForce, 0.0), "N/A");
  EXPECT_EQ(Factory.ToDefaultStrNotZero(uidForce, -0.0), "N/A");
  EXPECT_EQ(Factory.ToDefaultStrNotZero(uidForce, 1e-9), "0 N");
  EXPECT_EQ(Factory.ToDefaultStrNotZero(uidForce, -5.236), "-5.24 N");
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, 1e-8), "0 N");
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, 0.5236), "0.52 N");
  // A tiny negative value rounds to zero without a minus sign.
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, -1e-8), "0 N");
  // Plain digits are still used at 2.5e12, while 2.5e15 switches to exponent form.
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, 2.5e12), "2500000000000 N");
  EXPECT_EQ(Factory.ToDefaultStr(uidForce, 2.5e15), "2.5e+15 N");
  // Raw text is not rounded to significant digits. It also drops binary noise, so the double of
  // 0.1 + 0.2 prints as "0.3".
  EXPECT_EQ(Factory.ToRawStr(uidLength, 0.0123456789), "12.3456789");
  EXPECT_EQ(Factory.ToRawStr(uidForce, 0.1 + 0.2), "0.3");
}

TEST(ConvertDataFactory, CombinedTextShowsBothSystemsUnlessOneUnitServesBoth) {
  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 3); // the display unit plays no part
  EXPECT_EQ(Factory.ToCombinedStr(uidLength, 0.0254), "25.4 mm (1 in)");
  EXPECT_EQ(Factory.ToCombinedStr(uidTemperature, 25), "25 C (77 F)");
  // Milliseconds and degrees serve both systems, so they are shown only once.
  EXPECT_EQ(Factory.ToCombinedStr(uidTime, 0.0125), "12.5 ms");
  EXPECT_EQ(Factory.ToCombinedStr(uidAngle, Pi), "180 deg");
  EXPECT_EQ(Factory.ToCombinedStr(uidLongLength, 3.048), "3.048 m (10 ft)");
}

TEST(ConvertDataFactory, ToDefaultValueAppliesTheFactorButNotTheOffset) {
  TConvertDataFactory Factory;
  // 0.012 m in the first unit, mm, gives 12.
  EXPECT_DOUBLE_EQ(Factory.ToDefaultValue(uidLength, 0.012), 12.0);
  Factory.SetDefault(uidTemperature, Factory.GetUnitIndex(uidTemperature, "F"));
  // With Fahrenheit as display unit, 25 C gives 25 × 1.8 = 45 and not 77, because the offset of 32
  // is left out. Id -1 returns the input unchanged.
  EXPECT_DOUBLE_EQ(Factory.ToDefaultValue(uidTemperature, 25.0), 45.0);
  EXPECT_DOUBLE_EQ(Factory.ToDefaultValue(-1, 25.0), 25.0);
}

struct TDimensionCase {
  // The typed text, the unit index expected from the call, and what the text must hold after the
  // call.
  const char* Text;
  int Index;
  const char* Rest;
};

TEST(ConvertDataFactory, FindsTheUnitNamedInATypedText) {
  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 2); // "in"
  const TDimensionCase Cases[] = {
      {"12 mm", 0, "12"},
      {" 5 IN ", 2, "5"},  // any case, blanks around
      {"1e3mm", 0, "1e3"}, // no blank needed
      {"-3.5e-2 cm", 1, "-3.5e-2"},
      {"7 Ft", 5, "7"},
      {"12", 2, "12"}, // a bare number is in the display unit
      {"  12  ", 2, "12"},
      {"12 furlong", -1, "12 furlong"},
      {"mm", -1, "mm"}, // a unit alone is no value
      {"", -1, ""},
      {"abc", -1, "abc"},
      {"12 mm mm", -1, "12 mm mm"},
  };
  for (const TDimensionCase& Case : Cases) {
    std::string Text = Case.Text;
    // GetDimensionIndex strips the recognised unit and the blanks from Text in place. If it
    // returns -1, Text stays unchanged. A bare number takes the display unit's index.
    EXPECT_EQ(Factory.GetDimensionIndex(uidLength, Text), Case.Index) << '"' << Case.Text << '"';
    EXPECT_EQ(Text, Case.Rest) << '"' << Case.Text << '"';
  }
}

// The unit list id, the typed text, whether reading must succeed, and the expected SI value.
struct TSafeCase {
  int Id;
  const char* Text;
  bool Ok;
  double Value;
};

TEST(ConvertDataFactory, SafeToFloatReadsOnlyNumbersWithAKnownUnit) {
  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 5); // "ft": typed units must not depend on it
  // Units match in any case, so "2 MF" reads as 2 mF, which is 0.002. Temperatures keep their
  // offsets, so "0 K" gives -273.15 and "-40 f" gives -40. An overflowing exponent and a decimal
  // comma both fail.
  const TSafeCase Cases[] = {
      {uidLength, "12 mm", true, 0.012},
      {uidLength, "5 IN", true, 0.127},
      {uidLength, "12", true, 12 * 0.3048},
      {uidLength, "-2 m", true, -2.0},
      {uidLength, "12 furlong", false, 0.0},
      {uidLength, "twelve", false, 0.0},
      {uidLength, "", false, 0.0},
      {uidLength, "mm", false, 0.0},
      {uidLength, "1e999 mm", false, 0.0},
      {uidLength, "1,5 mm", false, 0.0},
      {uidTemperature, "77 F", true, 25.0},
      {uidTemperature, "-40 f", true, -40.0},
      {uidTemperature, "0 K", true, -273.15},
      {uidTemperature, "20", true, 20.0},
      {uidPercent, "50 %", true, 0.5},
      {uidCapacity, "470 uF", true, 0.00047},
      {uidCapacity, "2 MF", true, 0.002},
      {uidAngularViscousFrict, "1 Nm/(deg/s)", true, 180 / Pi},
      {uidDimensionless, "1.5", true, 1.5},
  };
  for (const TSafeCase& Case : Cases) {
    // ConvOk starts at the opposite of the expected result, so the check proves that SafeToFloat
    // writes it both on success and on failure.
    bool ConvOk = !Case.Ok;
    const double Value = Factory.SafeToFloat(Case.Id, Case.Text, ConvOk);
    EXPECT_EQ(ConvOk, Case.Ok) << '"' << Case.Text << '"';
    EXPECT_NEAR(Value, Case.Value, 1e-12 * (1 + std::fabs(Case.Value))) << '"' << Case.Text << '"';
  }
}

TEST(ConvertDataFactory, ToFloatNeverFailsAndFallsBackToTheFirstUnit) {
  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 2); // "in"
  // A bare number is read in the display unit "in": 12 × 0.0254 m.
  EXPECT_DOUBLE_EQ(Factory.ToFloat(uidLength, "12"), 12 * 0.0254);
  EXPECT_DOUBLE_EQ(Factory.ToFloat(uidLength, "5 IN"), 0.127);
  EXPECT_DOUBLE_EQ(Factory.ToFloat(uidLength, "3 km"), 3000.0);
  // An unknown unit name does not fail. The number is read in the list's first unit, mm, giving
  // 0.012 m.
  EXPECT_DOUBLE_EQ(Factory.ToFloat(uidLength, "12 furlong"), 0.012); // first unit: mm
  EXPECT_EQ(Factory.ToFloat(uidLength, "abc"), 0.0);
  EXPECT_EQ(Factory.ToFloat(uidLength, ""), 0.0);
  EXPECT_DOUBLE_EQ(Factory.ToFloat(uidTemperature, "77 F"), 25.0);
}

TEST(ConvertDataFactory, ConvertDataParsesOnlyABareNumber) {
  const TConvertDataFactory Factory;
  // Index 1 of the temperature list is Fahrenheit, as the results below bear out: 212 F gives 100
  // C.
  const TConvertData& Fahrenheit = *Factory.GetData(uidTemperature, 1);
  EXPECT_DOUBLE_EQ(Fahrenheit.ConvertToFloat(" 212 "), 100.0);
  // At this level, a trailing unit name makes the parse give 0. Only the factory strips unit
  // names.
  EXPECT_EQ(Fahrenheit.ConvertToFloat("212 F"), 0.0);
  // The second argument is the number of significant digits.
  EXPECT_EQ(Fahrenheit.ConvertToStr(100.0, 3), "212 F");
  EXPECT_EQ(Fahrenheit.ConvertToRawStr(-40.0), "-40");
}

struct TSystemCase {
  int Id;
  // The unit list id and the standard unit expected for it in the metric and in the English
  // system.
  const char* Metric;
  const char* English;
};

TEST(ConvertDataFactory, ToggleShowsEveryDimensionInTheStandardUnitOfTheSystem) {
  const TSystemCase Cases[] = {
      {uidTime, "ms", "ms"},
      {uidLength, "mm", "in"},
      {uidMass, "g", "lb"},
      {uidForce, "N", "lbf"},
      {uidForceConstant, "N/Apk", "lbf/Apk"},
      {uidViscousFriction, "N/(m/s)", "lbf/(in/s)"},
      {uidSpringConstant, "N/m", "lbf/in"},
      {uidAngle, "deg", "deg"},
      {uidVelocity, "m/s", "in/s"},
      {uidAcceleration, "m/s2", "in/s2"},
      {uidJerk, "m/s3", "in/s3"},
      {uidTemperature, "C", "F"},
      {uidVoltage, "V", "V"},
      {uidCurrent, "Apk", "Apk"},
      {uidResistance, "Ohm", "Ohm"},
      {uidPower, "W", "W"},
      {uidPercent, "%", "%"},
      {uidLongLength, "m", "ft"},
      {uidAngularMass, "kg*cm2", "lb*in2"},
      {uidAngularVelocity, "kdeg/s", "kdeg/s"},
      {uidAngularAcceleration, "kdeg/s2", "kdeg/s2"},
      {uidAngularJerk, "kdeg/s3", "kdeg/s3"},
      {uidTorque, "Nm", "lbf*in"},
      {uidTorqueConst, "Nm/Apk", "lbf*in/Apk"},
      {uidAngularViscousFrict, "Nm/(deg/s)", "lbf*in/(deg/s)"},
      {uidTorqueSpringConst, "Nm/deg", "lbf*in/deg"},
      {uidEnergy, "J", "J"},
      {uidCapacity, "uF", "uF"},
      {uidDimensionless, " ", " "},
  };
  // One row per list, so no list can escape the check.
  ASSERT_EQ(std::size(Cases), static_cast<std::size_t>(UnitListCount));

  TConvertDataFactory Factory;
  // Units the user picked by hand do not survive a switch of system.
  Factory.SetDefault(uidLength, Factory.GetUnitIndex(uidLength, "km"));
  Factory.SetDefault(uidTime, Factory.GetUnitIndex(uidTime, "s"));

  // A fresh factory starts metric, so the first toggle selects English and GetMetricSelected gives
  // 0.
  Factory.ToggleMeasSettings();
  EXPECT_EQ(Factory.GetMetricSelected(), 0);
  EXPECT_EQ(Factory.GetMeasurString(), "English");
  for (const TSystemCase& Case : Cases) {
    EXPECT_EQ(Factory.GetUnitString(Case.Id), Case.English) << Case.Id;
    // Here the second argument picks the system: 2 for English and 1 for metric.
    EXPECT_EQ(Factory.GetStandardString(Case.Id, 2), Case.English) << Case.Id;
  }
  EXPECT_EQ(Factory.ToDefaultStr(uidLength, 0.0254), "1 in");

  Factory.ToggleMeasSettings();
  EXPECT_EQ(Factory.GetMetricSelected(), 1);
  EXPECT_EQ(Factory.GetMeasurString(), "Metric");
  for (const TSystemCase& Case : Cases) {
    EXPECT_EQ(Factory.GetUnitString(Case.Id), Case.Metric) << Case.Id;
    EXPECT_EQ(Factory.GetStandardString(Case.Id, 1), Case.Metric) << Case.Id;
  }
}

} // namespace
} // namespace strovia
