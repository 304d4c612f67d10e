/*
 * Tests TLvtConfig, the per-axis choice and placement of one Levitor type from the shipped
 * catalogue. A config is set up by writing its public fields and is then passed to Update with the
 * motor's zero position, stroke, mounting angle, user position and moving part, plus a callback
 * for motor characteristic points. Update derives the characteristic point, element position,
 * offsets, component position and the enable flags, and CalcForce, CalcFriction and CalcMovingMass
 * read those results. The tests also cover the identifier and caption tables of the enums, Clear
 * and Assign, captions, and round trips through an SL dictionary.
 */
#include "data/convertdatafactory.h"
#include "data/lvtautopositioning.h"
#include "data/lvtconfig.h"
#include "data/lvtdata.h"
#include "data/motcharpoint.h"
#include "script/sldictionary.h"
#include "shipped_catalog.h"
#include "support/expect_error.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace strovia {
namespace {

// KLV20-100-30: force 30 N, friction 3 N, stator 0.405 kg, slider 0.346 kg,
// zero position 0.052, zones -0.118..-0.006 and 0.006..0.118, switching
// distance 0.012; the symmetric points sit at -0.062 and +0.062.
constexpr double kZ = 0.052;
// The negative symmetric point is the centre of the 0.006..0.118 zone, 0.062 from the zero point.
constexpr double kNegSym = 0.062;

class LvtConfigTest : public test::ShippedCatalogSuite {
protected:
  // Looks up the shipped KLV20-100-30 by name through the catalogue suite.
  static const TLvtData& Lvt() { return Levitor("KLV20-100-30"); }

  // Motor characteristic points of a made-up motor: only the standard
  // minimum and maximum lie off the centre.
  static double MotPoint(TMotCharPoint APoint) {
    // Only the standard minimum and maximum return nonzero values, so with mcpStdSym the motor
    // point lies exactly at the motor centre.
    return APoint == mcpStdMin ? -0.03 : APoint == mcpStdMax ? 0.03 : 0;
  }

  // Update with a motor zero position 0.01, stroke 0.1..0.3, the motor's
  // coordinate 0 at user position 0.2.
  static void Run(TLvtConfig& AConfig, double AAngle = -std::numbers::pi / 2,
                  TMovingPart APart = mpSlider) {
    // Arguments in order: motor zero position, stroke bounds, mounting angle, user position of
    // motor coordinate 0, moving part and point callback. The default angle of -pi/2 is a vertical
    // axis, which gravity mode maps to the negative symmetric point.
    AConfig.Update(0.01, 0.1, 0.3, AAngle, 0.2, APart, MotPoint);
  }

  // Sets only the Levitor and Enabled, so every other field keeps its default; the tests below
  // rely on that default being gravity positioning.
  static TLvtConfig Chosen() {
    TLvtConfig Config;
    Config.LvtData = &Lvt();
    Config.Enabled = true;
    return Config;
  }

  // Formats lengths, masses and forces with their units for the description and caption checks.
  TConvertDataFactory Units;
};

// An index round-trips through its identifier and back. An index outside a table yields an empty
// identifier or caption. A string that is not in a table throws, and matching respects case, so
// "gravity" fails.
TEST(LvtEnumTables, IdentifiersRoundTripAndUnknownOnesFail) {
  const std::vector<std::string> Modes = {"Gravity", "Negative", "Positive", "Manual", "Absolute"};
  for (int I = 0; I < static_cast<int>(Modes.size()); ++I) {
    EXPECT_EQ(GetLvtAutoPositioningIdent(I), Modes[static_cast<size_t>(I)]);
    EXPECT_EQ(LvtAutoPositioningFromIdent(Modes[static_cast<size_t>(I)]), I);
  }
  const std::vector<std::string> LvtPoints = {"PosMin", "PosSym", "PosMax", "TotSym",
                                              "NegMin", "NegSym", "NegMax"};
  for (int I = 0; I < static_cast<int>(LvtPoints.size()); ++I) {
    EXPECT_EQ(GetLvtCharPointIdent(I), LvtPoints[static_cast<size_t>(I)]);
    EXPECT_EQ(LvtCharPointFromIdent(LvtPoints[static_cast<size_t>(I)]), I);
  }
  const std::vector<std::string> MotPoints = {"ExtMin", "StdMin", "StdSym", "StdMax", "ExtMax"};
  for (int I = 0; I < static_cast<int>(MotPoints.size()); ++I) {
    EXPECT_EQ(GetMotCharPointIdent(I), MotPoints[static_cast<size_t>(I)]);
    EXPECT_EQ(MotCharPointFromIdent(MotPoints[static_cast<size_t>(I)]), I);
  }
  EXPECT_EQ(GetLvtAutoPositioningCaption(lvtApGravity), "Auto-Positioning, Gravity Compensation");
  EXPECT_EQ(GetLvtAutoPositioningCaption(lvtApManual), "Manual, relative to Motor/Module");
  EXPECT_EQ(GetLvtCharPointCaption(lvcTotSym), "Relaxed (Force = 0)");
  EXPECT_EQ(GetLvtCharPointCaption(lvcNegSym), "Sym Negative Force");
  EXPECT_EQ(GetMotCharPointCaption(mcpExtMax), "Max Ext Stroke");
  EXPECT_EQ(GetLvtAutoPositioningCaption(5), "");
  EXPECT_EQ(GetLvtCharPointIdent(-1), "");

  // Matching is exact: case counts.
  EXPECT_ERROR_MSG(LvtAutoPositioningFromIdent("gravity"),
                   "Invalid auto-positioning identifier: gravity");
  EXPECT_ERROR_MSG(LvtCharPointFromIdent("Sym"),
                   "Invalid Levitor characteristic point identifier: Sym");
  EXPECT_ERROR_MSG(MotCharPointFromIdent(""), "Invalid motor characteristic point identifier: ");
}

// RefPos and LvtCharPoint are derived by Update in manual mode, so the copy is compared with
// Source's values instead of constants. After Clear the config holds no Levitor, Count is 1 and
// both add switches are back on. It also returns to gravity positioning at the relaxed and
// standard symmetric points, with all offsets at 0.
TEST_F(LvtConfigTest, ClearResetsEveryFieldAndAssignCopiesThem) {
  TLvtConfig Source = Chosen();
  Source.Count = 3;
  Source.ReversedSlider = Source.NegativeDirection = Source.CrossCoupled = true;
  Source.OffsetMode = 2;
  Source.PriOffset = 0.1;
  Source.SecOffset = 0.2;
  Source.SysOffset = 0.3;
  Source.AddMovingMass = Source.AddFriction = false;
  Source.AutoPositioning = lvtApManual;
  Source.MotCharPoint = mcpExtMax;
  Source.CompPosInput = true;
  Source.CompPos = 0.4;
  Run(Source);
  ASSERT_TRUE(Source.IsEnabled());

  TLvtConfig Copy;
  Copy.Assign(Source);
  EXPECT_EQ(Copy.LvtData, &Lvt());
  EXPECT_EQ(Copy.Count, 3);
  EXPECT_TRUE(Copy.IsEnabled());
  EXPECT_TRUE(Copy.GetCanEnable());
  EXPECT_TRUE(Copy.ReversedSlider && Copy.NegativeDirection && Copy.CrossCoupled);
  EXPECT_EQ(Copy.OffsetMode, 2);
  EXPECT_EQ(Copy.PriOffset, Source.PriOffset);
  EXPECT_EQ(Copy.SecOffset, Source.SecOffset);
  EXPECT_EQ(Copy.SysOffset, Source.SysOffset);
  EXPECT_EQ(Copy.RefPos, Source.RefPos);
  EXPECT_FALSE(Copy.AddMovingMass || Copy.AddFriction);
  EXPECT_EQ(Copy.AutoPositioning, lvtApManual);
  EXPECT_EQ(Copy.LvtCharPoint, Source.LvtCharPoint);
  EXPECT_EQ(Copy.MotCharPoint, mcpExtMax);
  EXPECT_TRUE(Copy.CompPosInput);
  EXPECT_EQ(Copy.CompPos, 0.4);

  Copy.Clear();
  EXPECT_EQ(Copy.LvtData, nullptr);
  EXPECT_EQ(Copy.Count, 1);
  EXPECT_FALSE(Copy.Enabled || Copy.GetCanEnable() || Copy.GetApGravityIssue());
  EXPECT_FALSE(Copy.ReversedSlider || Copy.NegativeDirection || Copy.CrossCoupled);
  EXPECT_EQ(Copy.OffsetMode, 0);
  EXPECT_EQ(Copy.PriOffset + Copy.SecOffset + Copy.SysOffset + Copy.RefPos + Copy.CompPos, 0);
  EXPECT_TRUE(Copy.AddMovingMass && Copy.AddFriction);
  EXPECT_EQ(Copy.AutoPositioning, lvtApGravity);
  EXPECT_EQ(Copy.LvtCharPoint, lvcTotSym);
  EXPECT_EQ(Copy.MotCharPoint, mcpStdSym);
  EXPECT_FALSE(Copy.CompPosInput);
}

// In gravity mode the sign of the angle picks the point: negative angles give the negative
// symmetric point, and zero or positive angles give the positive one. Angles near horizontal, such
// as 0, -0.005 or pi, raise the gravity issue, while ±0.02 does not. An issue blocks enabling, so
// force, friction and mass all drop to 0.
TEST_F(LvtConfigTest, GravityPositioningFollowsTheSignOfTheMountingAngle) {
  struct Case {
    double Angle;
    TLvtCharPoint Point;
    bool Issue;
  };
  const Case Cases[] = {
      {-std::numbers::pi / 2, lvcNegSym, false},
      {std::numbers::pi / 2, lvcPosSym, false},
      {-0.02, lvcNegSym, false},
      {0.02, lvcPosSym, false},
      // A horizontal axis has no gravity to compensate.
      {0, lvcPosSym, true},
      {-0.005, lvcNegSym, true},
      {std::numbers::pi, lvcPosSym, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Angle);
    TLvtConfig Config = Chosen();
    Run(Config, C.Angle);
    EXPECT_EQ(Config.LvtCharPoint, C.Point);
    EXPECT_EQ(Config.GetApGravityIssue(), C.Issue);
    EXPECT_EQ(Config.GetCanEnable(), !C.Issue);
    EXPECT_EQ(Config.IsEnabled(), !C.Issue);
    // The Levitor sits in the middle of the stroke with its plateau.
    EXPECT_DOUBLE_EQ(Config.RefPos, 0.2);
    EXPECT_DOUBLE_EQ(Config.SysOffset, 0.2 - 0.2);
    if (C.Issue) {
      EXPECT_EQ(Config.CalcForce(0.2), 0);
      EXPECT_EQ(Config.CalcFriction(), 0);
      EXPECT_EQ(Config.CalcMovingMass(mpSlider), 0);
    } else {
      EXPECT_NEAR(Config.CalcForce(0.2), C.Point == lvcNegSym ? -30 : 30, 1e-9);
    }
  }
}

// Negative and positive modes force their symmetric point even though a different point was set,
// and angle 0 causes no issue outside gravity mode. The motor point is still honoured: SysOffset =
// 0.2 - (0.2 + 0.03) = -0.03.
TEST_F(LvtConfigTest, FixedForceModesOverrideTheCharacteristicPoint) {
  for (const auto Mode : {lvtApNegative, lvtApPositive}) {
    TLvtConfig Config = Chosen();
    Config.AutoPositioning = Mode;
    Config.LvtCharPoint = lvcPosMin;
    Config.MotCharPoint = mcpStdMax;
    Run(Config, 0); // no gravity issue outside gravity mode
    EXPECT_FALSE(Config.GetApGravityIssue());
    EXPECT_EQ(Config.LvtCharPoint, Mode == lvtApNegative ? lvcNegSym : lvcPosSym);
    EXPECT_DOUBLE_EQ(Config.RefPos, 0.2);
    EXPECT_DOUBLE_EQ(Config.SysOffset, 0.2 - (0.2 + 0.03));
  }
}

// In manual mode the entered SysOffset is kept. With OffsetMode 0 both mounting offsets are
// derived, so the entered PriOffset of 0.7 does not survive.
TEST_F(LvtConfigTest, ManualPositioningDerivesOffsetsAndComponentPosition) {
  TLvtConfig Config = Chosen();
  Config.AutoPositioning = lvtApManual;
  Config.LvtCharPoint = lvcNegSym;
  Config.MotCharPoint = mcpStdMin;
  Config.SysOffset = 0.005;
  Config.PriOffset = 0.7; // overwritten without entered offsets
  Run(Config);
  // Element position: motor centre 0.2, motor point -0.03, element offset.
  EXPECT_NEAR(Config.RefPos, 0.175, 1e-12);
  // c = 0.005 - 0.03 - 0.062 = -0.087; slider offset = Z - MZ - c.
  EXPECT_EQ(Config.PriOffset, 0);
  // 0.052 - 0.01 + 0.087 = 0.129.
  EXPECT_NEAR(Config.SecOffset, kZ - 0.01 + 0.087, 1e-12);
  // 0.175 + 0.129 - 0.062 - 0.052 = 0.19.
  EXPECT_NEAR(Config.CompPos, 0.175 + 0.129 - kNegSym - kZ, 1e-12);
  // The Levitor is at its negative plateau at the element position.
  EXPECT_NEAR(Config.CalcForce(Config.RefPos), -30, 1e-9);

  Run(Config, 0, mpStator);
  // With the stator moving, the component position is measured from the other side instead: 0.175
  // + 0.052 + 0.062 = 0.289.
  EXPECT_NEAR(Config.CompPos, 0.175 + 0 + kZ + kNegSym, 1e-12);
}

// Whatever the manual mode derives, entering the resulting component position
// in absolute mode must describe the same mounting.
TEST_F(LvtConfigTest, AbsolutePositioningInvertsTheDerivedComponentPosition) {
  // Each case first runs manual mode with SysOffset 0.011, then feeds the copied CompPos back in
  // absolute mode.
  struct Case {
    TMovingPart Part;
    TLvtCharPoint LvtPoint;
    TMotCharPoint MotPoint;
    int EnteredOffsetMode; // offset kept as an input in absolute mode
  };
  const Case Cases[] = {
      {mpSlider, lvcNegSym, mcpStdMin, 0}, {mpSlider, lvcPosMax, mcpStdMax, 2},
      {mpStator, lvcNegSym, mcpStdMin, 0}, {mpStator, lvcPosMin, mcpStdSym, 1},
      {mpSlider, lvcTotSym, mcpStdSym, 0}, {mpStator, lvcNegMax, mcpStdMax, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Part) + " " + std::to_string(C.LvtPoint) + " " +
                 std::to_string(C.EnteredOffsetMode));
    TLvtConfig Manual = Chosen();
    Manual.AutoPositioning = lvtApManual;
    Manual.LvtCharPoint = C.LvtPoint;
    Manual.MotCharPoint = C.MotPoint;
    Manual.SysOffset = 0.011;
    Run(Manual, -1, C.Part);

    TLvtConfig Absolute = Manual;
    Absolute.AutoPositioning = lvtApAbsolute;
    Absolute.CompPosInput = true;
    Absolute.OffsetMode = C.EnteredOffsetMode;
    // Without an entered offset the element position is the input; else it
    // must follow from the component position and the entered offset.
    if (C.EnteredOffsetMode != 0)
      Absolute.RefPos = -5;
    if (C.EnteredOffsetMode == 0) {
      Absolute.PriOffset = 9;
      Absolute.SecOffset = 9;
    }
    Run(Absolute, -1, C.Part);
    EXPECT_NEAR(Absolute.RefPos, Manual.RefPos, 1e-12);
    EXPECT_NEAR(Absolute.SysOffset, Manual.SysOffset, 1e-12);
    EXPECT_NEAR(Absolute.PriOffset, Manual.PriOffset, 1e-12);
    EXPECT_NEAR(Absolute.SecOffset, Manual.SecOffset, 1e-12);
    EXPECT_EQ(Absolute.CompPos, Manual.CompPos); // an input stays untouched
  }
}

// OffsetMode 1 keeps PriOffset as entered and derives SecOffset, mode 2 does the reverse, and mode
// 3 keeps both. The comments below read PriOffset as the stator offset and SecOffset as the slider
// offset.
TEST_F(LvtConfigTest, EnteredOffsetsDetermineTheOtherOffset) {
  TLvtConfig Manual = Chosen();
  Manual.AutoPositioning = lvtApManual;
  Manual.LvtCharPoint = lvcNegSym;
  Manual.MotCharPoint = mcpStdMin;
  Manual.OffsetMode = 3;
  Manual.PriOffset = 0.02;
  Manual.SecOffset = 0.1;
  Run(Manual);
  // Both offsets entered: the element offset follows from them.
  EXPECT_NEAR(Manual.SysOffset, (kZ + 0.02 - 0.01 - 0.1) + 0.03 + kNegSym, 1e-12);
  EXPECT_NEAR(Manual.RefPos, 0.2 - 0.03 + Manual.SysOffset, 1e-12);

  // Entering either offset with that element offset gives back the other.
  TLvtConfig StatorEntered = Manual;
  StatorEntered.OffsetMode = 1;
  StatorEntered.SecOffset = 7;
  Run(StatorEntered);
  EXPECT_NEAR(StatorEntered.SecOffset, 0.1, 1e-12);
  EXPECT_EQ(StatorEntered.PriOffset, 0.02);

  TLvtConfig SliderEntered = Manual;
  SliderEntered.OffsetMode = 2;
  SliderEntered.PriOffset = 7;
  Run(SliderEntered);
  EXPECT_NEAR(SliderEntered.PriOffset, 0.02, 1e-12);
  EXPECT_EQ(SliderEntered.SecOffset, 0.1);

  // Outside manual mode both entered offsets do not move the element offset.
  TLvtConfig Gravity = Manual;
  Gravity.AutoPositioning = lvtApGravity;
  Run(Gravity);
  // Gravity mode centres the element at 0.2 and ignores the entered offsets. With the standard
  // minimum motor point at -0.03 this gives SysOffset = 0.03.
  EXPECT_NEAR(Gravity.SysOffset, 0.2 - (0.2 - 0.03), 1e-12);
}

// Without a Levitor, Update clears the issue, enable-ability and enabled flags but leaves
// positional fields such as RefPos untouched, and the force is 0.
TEST_F(LvtConfigTest, UpdateWithoutLevitorOnlyClearsTheFlags) {
  TLvtConfig Config;
  Config.Enabled = true;
  Config.RefPos = 0.3;
  Run(Config, 0);
  EXPECT_FALSE(Config.GetApGravityIssue());
  EXPECT_FALSE(Config.GetCanEnable());
  EXPECT_FALSE(Config.IsEnabled());
  EXPECT_EQ(Config.RefPos, 0.3);
  EXPECT_EQ(Config.CalcForce(0.3), 0);
}

// With the default gravity mode on a vertical axis the element sits on the negative plateau: 2 x
// -30 = -60 N. Friction is 2 x 3 N and the masses are 2 x 0.346 kg (slider) and 2 x 0.405 kg
// (stator); a part value outside both gives 0.
TEST_F(LvtConfigTest, CountScalesForceFrictionAndMass) {
  TLvtConfig Config = Chosen();
  Config.Count = 2;
  Run(Config);
  ASSERT_TRUE(Config.IsEnabled());
  EXPECT_NEAR(Config.CalcForce(Config.RefPos), -60, 1e-9);
  EXPECT_DOUBLE_EQ(Config.CalcFriction(), 6);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpSlider), 2 * 0.346);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpStator), 2 * 0.405);
  EXPECT_EQ(Config.CalcMovingMass(static_cast<TMovingPart>(2)), 0);

  // The add switches silence friction and mass only; the force still acts.
  Config.AddFriction = false;
  Config.AddMovingMass = false;
  EXPECT_EQ(Config.CalcFriction(), 0);
  EXPECT_EQ(Config.CalcMovingMass(mpSlider), 0);
  EXPECT_NEAR(Config.CalcForce(Config.RefPos), -60, 1e-9);

  // CalcForce checks Enabled directly, so clearing it takes effect without another Update.
  Config.Enabled = false;
  EXPECT_EQ(Config.CalcForce(Config.RefPos), 0);
}

// A config without a Levitor is captioned and described as "None". In the description, manual mode
// with the standard symmetric point puts RefPos at 0.2 + 0 + 0.0355 = 0.2355 m, shown as 235.5 mm.
TEST_F(LvtConfigTest, CaptionsAndDescriptions) {
  TLvtConfig Config;
  EXPECT_EQ(Config.GetCaption(), "None");
  EXPECT_EQ(Config.GetDescription(Units), "None");

  Config = Chosen();
  Config.Count = 2;
  Config.AutoPositioning = lvtApManual;
  Config.SysOffset = 0.0355;
  Run(Config);
  EXPECT_EQ(Config.GetCaption(), "KLV20-100-30");
  EXPECT_EQ(Config.GetDescription(Units), "2 x KLV20-100-30 @ 235.5 mm");
  Config.Enabled = false;
  EXPECT_EQ(Config.GetDescription(Units), "Disabled");

  EXPECT_EQ(Config.GetMovingMassOptionCaption(mpSlider, Units), "Add Levitor Moving Mass: 692 g");
  EXPECT_EQ(Config.GetMovingMassOptionCaption(mpStator, Units), "Add Levitor Moving Mass: 810 g");
  EXPECT_EQ(Config.GetMovingMassOptionCaption(static_cast<TMovingPart>(2), Units),
            "Add Levitor Moving Mass: ???");
  EXPECT_EQ(Config.GetFrictionOptionCaption(Units), "Add Levitor Friction: 6 N");
}

// WriteToDict emits all 18 keys in a fixed order, stores the enums by identifier rather than by
// index, and writes nothing when no Levitor is set. ReadFromDict resolves LvtType against the
// catalogue's Levitor manager.
TEST_F(LvtConfigTest, PersistenceRoundTripsInKeyOrder) {
  TLvtConfig Source = Chosen();
  Source.Count = 4;
  Source.RefPos = 0.125;
  Source.SysOffset = -0.01;
  Source.OffsetMode = 3;
  Source.PriOffset = 0.02;
  Source.SecOffset = 0.03;
  Source.AddMovingMass = false;
  Source.AddFriction = true;
  Source.ReversedSlider = true;
  Source.CrossCoupled = true;
  Source.AutoPositioning = lvtApAbsolute;
  Source.LvtCharPoint = lvcPosMax;
  Source.MotCharPoint = mcpExtMin;
  Source.CompPos = 0.5;
  Source.CompPosInput = true;
  Source.Enabled = false;

  const auto Dict = MakeRef<TSLDictionary>();
  Source.WriteToDict(*Dict);
  const std::vector<std::string> Keys = {
      "LvtType",          "LvtCount",        "LvtEnabled",        "LvtRefPos",
      "LvtOffset",        "LvtOffsetMode",   "LvtPriOffset",      "LvtSecOffset",
      "LvtAddMovingMass", "LvtAddFriction",  "LvtReversedSlider", "LvtNegativeDirection",
      "LvtCrossCoupled",  "AutoPositioning", "LvtCharPoint",      "MotCharPoint",
      "LvtCompPos",       "LvtCompPosInput"};
  ASSERT_EQ(Dict->GetCount(), static_cast<int>(Keys.size()));
  for (int I = 0; I < Dict->GetCount(); ++I)
    EXPECT_EQ(Dict->NameAtIndex(I), Keys[static_cast<size_t>(I)]);
  EXPECT_EQ(Dict->GetStrWithName("AutoPositioning"), "Absolute");
  EXPECT_EQ(Dict->GetStrWithName("LvtCharPoint"), "PosMax");
  EXPECT_EQ(Dict->GetStrWithName("MotCharPoint"), "ExtMin");

  std::vector<std::string> Warnings;
  const TWarningSink Warn = [&](const std::string& AText) { Warnings.push_back(AText); };
  TLvtConfig Read;
  Read.ReadFromDict(*Dict, Catalog().GetFiles().GetLvtData(), Warn);
  EXPECT_TRUE(Warnings.empty());
  EXPECT_EQ(Read.LvtData, &Lvt());
  EXPECT_EQ(Read.Count, 4);
  EXPECT_FALSE(Read.Enabled);
  EXPECT_EQ(Read.RefPos, 0.125);
  EXPECT_EQ(Read.SysOffset, -0.01);
  EXPECT_EQ(Read.OffsetMode, 3);
  EXPECT_EQ(Read.PriOffset, 0.02);
  EXPECT_EQ(Read.SecOffset, 0.03);
  EXPECT_FALSE(Read.AddMovingMass);
  EXPECT_TRUE(Read.AddFriction);
  EXPECT_TRUE(Read.ReversedSlider);
  EXPECT_FALSE(Read.NegativeDirection);
  EXPECT_TRUE(Read.CrossCoupled);
  EXPECT_EQ(Read.AutoPositioning, lvtApAbsolute);
  EXPECT_EQ(Read.LvtCharPoint, lvcPosMax);
  EXPECT_EQ(Read.MotCharPoint, mcpExtMin);
  EXPECT_EQ(Read.CompPos, 0.5);
  EXPECT_TRUE(Read.CompPosInput);

  // Nothing is written without a Levitor.
  const auto Empty = MakeRef<TSLDictionary>();
  TLvtConfig().WriteToDict(*Empty);
  EXPECT_EQ(Empty->GetCount(), 0);
}

// Keys missing from the dictionary fall back to Count 1, Enabled true, manual positioning, the
// negative symmetric point, the standard symmetric motor point and no component position input.
// Manual is the fallback here, unlike the gravity mode that Clear sets.
TEST_F(LvtConfigTest, ReadingFillsDefaultsAndReportsUnknownLevitors) {
  std::vector<std::string> Warnings;
  const TWarningSink Warn = [&](const std::string& AText) { Warnings.push_back(AText); };
  const TLvtDataManager& Levitors = Catalog().GetFiles().GetLvtData();

  TLvtConfig Config = Chosen();
  const auto Minimal = MakeRef<TSLDictionary>();
  Minimal->SetStrWithName("LvtType", "KLV20-100-30");
  Config.ReadFromDict(*Minimal, Levitors, Warn);
  EXPECT_EQ(Config.LvtData, &Lvt());
  EXPECT_EQ(Config.Count, 1);
  EXPECT_TRUE(Config.Enabled);
  EXPECT_EQ(Config.AutoPositioning, lvtApManual);
  EXPECT_EQ(Config.LvtCharPoint, lvcNegSym);
  EXPECT_EQ(Config.MotCharPoint, mcpStdSym);
  EXPECT_FALSE(Config.CompPosInput);
  EXPECT_TRUE(Warnings.empty());

  const auto Unknown = MakeRef<TSLDictionary>();
  Unknown->SetStrWithName("LvtType", "KLV99");
  Unknown->SetIntWithName("LvtCount", 3);
  // An unknown type is reported through the sink and leaves no Levitor, and Count falls back to 1
  // even though the dictionary holds 3.
  Config.ReadFromDict(*Unknown, Levitors, Warn);
  EXPECT_EQ(Config.LvtData, nullptr);
  EXPECT_EQ(Config.Count, 1);
  EXPECT_EQ(Warnings,
            std::vector<std::string>{"Levitor KLV99 contained in this configuration is not found"});

  // "None" and a missing type mean no Levitor, silently.
  Warnings.clear();
  for (const bool WithType : {true, false}) {
    Config = Chosen();
    const auto NoLevitor = MakeRef<TSLDictionary>();
    if (WithType)
      NoLevitor->SetStrWithName("LvtType", "None");
    Config.ReadFromDict(*NoLevitor, Levitors, Warn);
    EXPECT_EQ(Config.LvtData, nullptr);
    EXPECT_FALSE(Config.Enabled);
  }
  EXPECT_TRUE(Warnings.empty());
  // Without a sink the unknown Levitor is still dropped.
  Config.ReadFromDict(*Unknown, Levitors, {});
  EXPECT_EQ(Config.LvtData, nullptr);

  const auto BadMode = MakeRef<TSLDictionary>();
  BadMode->SetStrWithName("LvtType", "KLV20-100-30");
  BadMode->SetStrWithName("AutoPositioning", "Up");
  // An unknown positioning identifier makes reading throw the same error as
  // LvtAutoPositioningFromIdent.
  EXPECT_ERROR_MSG(Config.ReadFromDict(*BadMode, Levitors, Warn),
                   "Invalid auto-positioning identifier: Up");
}

} // namespace
} // namespace strovia
