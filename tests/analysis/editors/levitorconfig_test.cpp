/*
 * Tests the Levitor configuration dialog model, its schematic and the context built from a design.
 * The model edits a copy of a TLvtConfig: SetConfig loads the copy with a dialog context, the
 * Choose, Set and Edit calls change it, and GetConfig writes it out. Fields, check boxes and
 * whether they are enabled follow the positioning mode and the offsets that are inputs. Most tests
 * compare the computed positions with what TLvtConfig::Update itself gives in the same context.
 * The last test builds the context from a full design session and checks that the dialog repeats
 * the cycle's placement.
 */
#include "analysis/editors/levitorconfigmodel.h"
#include "analysis/editors/levitorschematic.h"
#include "data/convertdatafactory.h"
#include "data/lvtdata.h"
#include "data/lvtdatamanager.h"
#include "data/lvttreenode.h"
#include "data/shipped_catalog.h"
#include "support/designsession.h"

#include <gtest/gtest.h>
#include <numbers>

namespace strovia {
namespace {

class LevitorConfigTest : public test::ShippedCatalogSuite {
protected:
  // Offset of each motor characteristic point in the context: -0.03 at the standard minimum, 0.03
  // at the standard maximum, 0 otherwise.
  static double MotPoint(TMotCharPoint APoint) {
    return APoint == mcpStdMin ? -0.03 : APoint == mcpStdMax ? 0.03 : 0;
  }

  // A vertical axis (gravity pulls towards negative positions), stroke
  // 0.1..0.3, motor coordinate 0 at 0.2.
  static TLevitorDialogContext Context(TMovingPart APart = mpSlider) {
    TLevitorDialogContext C;
    C.MotZeroPos = 0.01;
    C.MinStroke = 0.1;
    C.MaxStroke = 0.3;
    C.MountingAngle = -std::numbers::pi / 2;
    C.MotCharCenter = 0.2;
    C.MovingPart = APart;
    C.GetMotCharPointOffset = MotPoint;
    return C;
  }

  // What the configuration's own update makes of AConfig in that context.
  static TLvtConfig Updated(TLvtConfig AConfig, TMovingPart APart = mpSlider) {
    const TLevitorDialogContext C = Context(APart);
    AConfig.Update(C.MotZeroPos, C.MinStroke, C.MaxStroke, C.MountingAngle, C.MotCharCenter, APart,
                   C.GetMotCharPointOffset);
    return AConfig;
  }

  TLevitorConfigModel MakeModel() {
    // The model takes the catalogue's Levitor tree and default so it can choose one when the
    // configuration has none.
    return TLevitorConfigModel(Units, Catalog().GetFiles().GetLvtTree(),
                               Catalog().GetFiles().GetLvtData().GetDefault());
  }

  TConvertDataFactory Units;
};

TEST_F(LevitorConfigTest, WithoutLevitorTheCataloguesFirstIsChosenAndOkEnablesIt) {
  TLevitorConfigModel Model = MakeModel();
  TLvtConfig Design; // no Levitor, disabled
  Model.SetConfig(Design, Context());
  const TLvtData* First = Catalog().GetFiles().GetLvtData().GetDefault();
  ASSERT_NE(First, nullptr);
  // With no Levitor in the configuration, the catalogue's default is chosen, and the family and
  // type lists point at it.
  EXPECT_EQ(Model.GetWorkingCopy().LvtData, First);
  ASSERT_GE(Model.GetFamilyIndex(), 0);
  ASSERT_GE(Model.GetTypeIndex(), 0);
  EXPECT_EQ(Model.GetTypes()[static_cast<std::size_t>(Model.GetTypeIndex())].Node->GetItem(),
            First);
  // The type list is enabled only when the family has more than one type to choose from.
  EXPECT_EQ(Model.IsTypeListEnabled(), Model.GetTypes().size() > 1);
  EXPECT_EQ(Design.LvtData, nullptr); // the dialog edits a copy

  TLvtConfig Result;
  // GetConfig writes the Levitor out and also switches it on, although the configuration that was
  // passed in was disabled.
  Model.GetConfig(Result);
  EXPECT_EQ(Result.LvtData, First);
  EXPECT_TRUE(Result.Enabled);
  EXPECT_TRUE(Result.IsEnabled());
}

TEST_F(LevitorConfigTest, ChoosingAFamilyTakesItsFirstLevitor) {
  TLevitorConfigModel Model = MakeModel();
  Model.SetConfig(TLvtConfig(), Context());
  const int Last = static_cast<int>(Model.GetFamilies().size()) - 1;
  Model.ChooseFamily(Last);
  EXPECT_EQ(Model.GetFamilyIndex(), Last);
  ASSERT_FALSE(Model.GetTypes().empty());
  EXPECT_EQ(Model.GetTypeIndex(), 0);
  EXPECT_EQ(Model.GetWorkingCopy().LvtData, Model.GetTypes()[0].Node->GetItem());
  // The box captions state the chosen type's moving mass, and its friction multiplied by the
  // count.
  EXPECT_EQ(Model.GetBoxCaption(lbAddMovingMass),
            "Add Levitor Moving Mass: " +
                Units.ToDefaultStr(uidMass, Model.GetWorkingCopy().LvtData->GetSdMass()));
  Model.SetCount(3);
  EXPECT_EQ(
      Model.GetBoxCaption(lbAddFriction),
      "Add Levitor Friction: " +
          Units.ToDefaultStr(uidForce, 3 * Model.GetWorkingCopy().LvtData->GetFricForceMax()));
  Model.SetCount(9);
  // A count of 9 is held to 4.
  EXPECT_EQ(Model.GetWorkingCopy().Count, 4);
}

TEST_F(LevitorConfigTest, AutomaticModesComputeThePositionsAndShowThem) {
  for (TLvtAutoPositioning Mode : {lvtApGravity, lvtApNegative, lvtApPositive}) {
    SCOPED_TRACE(Mode);
    TLevitorConfigModel Model = MakeModel();
    TLvtConfig Config;
    Config.AutoPositioning = Mode;
    // Any reference position is replaced when an automatic mode is used.
    Config.RefPos = 5; // overwritten by the positioning
    Model.SetConfig(Config, Context());
    // In every automatic mode the characteristic point, the reference position, the element offset
    // and the component position are computed, so none of them can be edited.
    EXPECT_FALSE(Model.IsLvtCharPointEnabled());
    EXPECT_FALSE(Model.GetField(lfRefPos).Enabled);
    EXPECT_FALSE(Model.GetField(lfSysOffset).Enabled);
    EXPECT_FALSE(Model.GetField(lfCompPos).Enabled);
    EXPECT_FALSE(Model.IsBoxEnabled(lbCompPosInput));
    EXPECT_FALSE(Model.IsAdvancedView());

    Config.LvtData = Catalog().GetFiles().GetLvtData().GetDefault();
    Config.Enabled = true;
    // Before comparing with Update, the reference copy is given the Levitor and Enabled flag that
    // SetConfig supplied.
    const TLvtConfig Expected = Updated(Config);
    const TLvtConfig& Got = Model.GetWorkingCopy();
    // The middle of the 0.1..0.3 stroke.
    EXPECT_DOUBLE_EQ(Got.RefPos, 0.2); // middle of the stroke
    EXPECT_DOUBLE_EQ(Got.RefPos, Expected.RefPos);
    EXPECT_DOUBLE_EQ(Got.SysOffset, Expected.SysOffset);
    EXPECT_DOUBLE_EQ(Got.SecOffset, Expected.SecOffset);
    // The positive mode chooses the positive symmetric point, and gravity and negative choose the
    // negative one; this context has gravity pulling towards negative positions.
    EXPECT_EQ(Got.LvtCharPoint, Mode == lvtApPositive ? lvcPosSym : lvcNegSym);
    EXPECT_EQ(Model.GetLvtCharPoint(), Got.LvtCharPoint);
    EXPECT_EQ(Model.GetField(lfRefPos).Text, Units.ToDefaultStr(uidLength, Expected.RefPos));
    EXPECT_EQ(Model.GetField(lfSysOffset).Text, Units.ToDefaultStr(uidLength, Expected.SysOffset));
  }
}

TEST_F(LevitorConfigTest, OffsetInputBoxes) {
  TLevitorConfigModel Model = MakeModel();
  Model.SetConfig(TLvtConfig(), Context());
  // Outside manual mode only one offset can be an input.
  Model.SetChecked(lbStatorInput, true);
  EXPECT_TRUE(Model.IsChecked(lbStatorInput));
  EXPECT_FALSE(Model.IsBoxEnabled(lbSliderInput));
  EXPECT_TRUE(Model.GetField(lfPriOffset).Enabled);
  EXPECT_FALSE(Model.GetField(lfSecOffset).Enabled);
  EXPECT_EQ(Model.GetWorkingCopy().OffsetMode, 1);
  EXPECT_TRUE(Model.IsAdvancedView()); // an offset is an input

  // Manual mode allows both; then the element offset is computed.
  Model.SetPositioningMode(lvtApManual);
  EXPECT_TRUE(Model.IsBoxEnabled(lbSliderInput));
  EXPECT_TRUE(Model.GetField(lfSysOffset).Enabled);
  Model.SetChecked(lbSliderInput, true);
  EXPECT_EQ(Model.GetWorkingCopy().OffsetMode, 3);
  EXPECT_FALSE(Model.GetField(lfSysOffset).Enabled);
  EXPECT_TRUE(Model.IsLvtCharPointEnabled());
  Model.EditField(lfPriOffset, "4");
  // "4" is read in millimetres. The computed element offset field is updated to the new value at
  // once.
  Model.LeaveField(lfPriOffset);
  EXPECT_DOUBLE_EQ(Model.GetWorkingCopy().PriOffset, 0.004);
  EXPECT_EQ(Model.GetField(lfSysOffset).Text,
            Units.ToDefaultStr(uidLength, Model.GetWorkingCopy().SysOffset));

  // Back to an automatic mode with both checked: the slider box is cleared.
  Model.SetPositioningMode(lvtApNegative);
  EXPECT_TRUE(Model.IsChecked(lbStatorInput));
  EXPECT_FALSE(Model.IsChecked(lbSliderInput));
  EXPECT_EQ(Model.GetWorkingCopy().OffsetMode, 1);
}

TEST_F(LevitorConfigTest, AbsoluteModeWithComponentPosition) {
  // The test runs once with the slider moving and once with the stator moving, since the locked
  // box depends on which part moves.
  for (TMovingPart Part : {mpSlider, mpStator}) {
    SCOPED_TRACE(Part);
    TLevitorConfigModel Model = MakeModel();
    Model.SetConfig(TLvtConfig(), Context(Part));
    Model.SetPositioningMode(lvtApAbsolute);
    EXPECT_TRUE(Model.IsBoxEnabled(lbCompPosInput));
    EXPECT_TRUE(Model.GetField(lfRefPos).Enabled);
    // The component position becomes an input only in absolute mode, after its box is checked.
    Model.SetChecked(lbCompPosInput, true);
    ASSERT_TRUE(Model.GetWorkingCopy().CompPosInput);
    EXPECT_TRUE(Model.GetField(lfCompPos).Enabled);
    // The moving part's counterpart offset is cleared and locked.
    const TLevitorBox Locked = Part == mpSlider ? lbStatorInput : lbSliderInput;
    const TLevitorBox Free = Part == mpSlider ? lbSliderInput : lbStatorInput;
    EXPECT_FALSE(Model.IsChecked(Locked));
    EXPECT_FALSE(Model.IsBoxEnabled(Locked));
    EXPECT_TRUE(Model.IsBoxEnabled(Free));
    // With the free offset entered the element position is computed.
    EXPECT_TRUE(Model.GetField(lfRefPos).Enabled);
    // Once the free offset is an input too, the reference position is computed and its field is
    // disabled.
    Model.SetChecked(Free, true);
    EXPECT_FALSE(Model.GetField(lfRefPos).Enabled);
    // "250" mm becomes 0.25 m.
    Model.EditField(lfCompPos, "250");
    Model.LeaveField(lfCompPos);
    TLvtConfig Expected;
    Model.GetConfig(Expected);
    EXPECT_DOUBLE_EQ(Expected.CompPos, 0.25);
    // Running Update again on the written configuration gives the same reference position, so the
    // dialog and Update agree.
    const TLvtConfig Again = Updated(Expected, Part);
    EXPECT_DOUBLE_EQ(Expected.RefPos, Again.RefPos);
    EXPECT_EQ(Model.GetField(lfRefPos).Text, Units.ToDefaultStr(uidLength, Expected.RefPos));
    // Leaving absolute mode drops the component position input.
    Model.SetPositioningMode(lvtApManual);
    EXPECT_FALSE(Model.IsChecked(lbCompPosInput));
    EXPECT_FALSE(Model.GetField(lfCompPos).Enabled);
  }
}

TEST_F(LevitorConfigTest, AdvancedViewStaysWhileItIsNeeded) {
  TLevitorConfigModel Model = MakeModel();
  Model.SetConfig(TLvtConfig(), Context());
  EXPECT_FALSE(Model.IsAdvancedView());
  // The advanced view can be switched on by hand.
  Model.SetChecked(lbShowAdvanced, true);
  EXPECT_TRUE(Model.IsAdvancedView());
  Model.SetPositioningMode(lvtApManual);
  // Manual mode keeps the advanced view even after the box is unchecked. Going back to an
  // automatic mode hides it again.
  Model.SetChecked(lbShowAdvanced, false);
  EXPECT_TRUE(Model.IsAdvancedView());
  Model.SetPositioningMode(lvtApPositive);
  EXPECT_FALSE(Model.IsAdvancedView());
  // The mounting options are shown only.
  Model.SetChecked(lbReversedSlider, true);
  EXPECT_FALSE(Model.IsChecked(lbReversedSlider));
}

TEST_F(LevitorConfigTest, BadPositionsStayRedAndHoldOkBack) {
  TLevitorConfigModel Model = MakeModel();
  Model.SetConfig(TLvtConfig(), Context());
  Model.SetPositioningMode(lvtApManual);
  const double Before = Model.GetWorkingCopy().SysOffset;
  // A mass unit in a length field fails. The text stays as typed and the stored offset keeps its
  // previous value.
  Model.EditField(lfSysOffset, "12 kg");
  EXPECT_TRUE(Model.GetField(lfSysOffset).Failed);
  EXPECT_FALSE(Model.IsOkEnabled());
  Model.LeaveField(lfSysOffset);
  EXPECT_EQ(Model.GetField(lfSysOffset).Text, "12 kg");
  EXPECT_EQ(Model.GetWorkingCopy().SysOffset, Before);
  ASSERT_EQ(Model.GetProblems().size(), 1u);
  EXPECT_EQ(Model.GetProblems()[0].Text, "Element Offset (invalid value)");
  // An empty field counts as zero and enables OK again.
  Model.EditField(lfSysOffset, "");
  Model.LeaveField(lfSysOffset);
  EXPECT_TRUE(Model.IsOkEnabled());
  EXPECT_EQ(Model.GetWorkingCopy().SysOffset, 0);
}

TEST(LevitorSchematic, ChosenPointsAreJoinedByTheElementOffset) {
  TLevitorSchematicInput In;
  In.MotCharPoint = mcpStdMax;
  In.LvtCharPoint = lvcNegSym;
  const TSketch S = MakeLevitorSchematic(In);
  // The schematic is drawn on a fixed 440 by 620 surface.
  EXPECT_EQ(S.Width, 440);
  EXPECT_EQ(S.Height, 620);
  const TSketchPoint M = MotCharPointAt(mcpStdMax);
  const TSketchPoint L = LvtCharPointAt(lvcNegSym);
  // The Levitor profile is negative at its negative points.
  EXPECT_GT(L.Y, LvtCharPointAt(lvcTotSym).Y);
  EXPECT_LT(LvtCharPointAt(lvcPosSym).Y, LvtCharPointAt(lvcTotSym).Y);
  const TSketchItem* Offset = S.FindText("Element Offset");
  ASSERT_NE(Offset, nullptr);
  // The element offset label sits halfway between the chosen motor point and the chosen Levitor
  // point, and the position label sits 8 pixels right of the Levitor point.
  EXPECT_DOUBLE_EQ(Offset->Points[0].X, (M.X + L.X) / 2);
  const TSketchItem* Position = S.FindText("Element Position");
  ASSERT_NE(Position, nullptr);
  EXPECT_DOUBLE_EQ(Position->Points[0].X, L.X + 8);
  for (const char* Text : {"Max Motor/Module Force", "Levitor Force", "Slider Offset",
                           "Stator Offset", "Component Position"})
    EXPECT_NE(S.FindText(Text), nullptr) << Text;
  // Without pictures plain bars stand in for the four components.
  EXPECT_TRUE(S.ItemsOf(TSketchItem::skImage).empty());
  // A picture for the motor stator adds exactly one image item to the sketch.
  In.MotStator = {true, 400, 100, 30, 50};
  EXPECT_EQ(MakeLevitorSchematic(In).ItemsOf(TSketchItem::skImage).size(), 1u);
  // Everything stays on the surface.
  for (const TSketchItem& I : S.Items)
    for (const TSketchPoint& P : I.Points) {
      EXPECT_GE(P.X, 0);
      EXPECT_LE(P.X, 440);
      EXPECT_GE(P.Y, 0);
      EXPECT_LE(P.Y, 620);
    }
}

} // namespace
} // namespace strovia

namespace strovia {
namespace {

// The context is built from a real session instead of by hand: the linear template with the load
// hanging vertically and the catalogue's default Levitor.
TEST(LevitorDialogContext, TheDialogPlacesTheDesignsLevitorAsTheCycleDoes) {
  test::TDesignSession Session;
  Session.LoadLinearTemplate();
  TGlobData& G = *Session.Glob;
  G.SetLoadAngle(-std::numbers::pi / 2);
  TLvtConfig& Design = G.GetLvtConfig();
  Design.LvtData = Session.Catalog.GetFiles().GetLvtData().GetDefault();
  Design.Enabled = true;
  for (TLvtAutoPositioning Mode : {lvtApGravity, lvtApManual}) {
    SCOPED_TRACE(Mode);
    Design.AutoPositioning = Mode;
    Design.SysOffset = 0.004;
    // Refresh runs the design's own computation, and its placement is what the dialog must repeat
    // exactly.
    Session.Refresh();

    TLevitorConfigModel Model(Session.Units, Session.Catalog.GetFiles().GetLvtTree(),
                              Session.Catalog.GetFiles().GetLvtData().GetDefault());
    // The dialog loads the design's configuration in the context built from the design, and
    // GetConfig must give back the same positions, offsets and characteristic point.
    Model.SetConfig(Design, MakeLevitorDialogContext(G, Session.Factory));
    TLvtConfig Shown;
    Model.GetConfig(Shown);
    EXPECT_EQ(Shown.RefPos, Design.RefPos);
    EXPECT_EQ(Shown.SysOffset, Design.SysOffset);
    EXPECT_EQ(Shown.PriOffset, Design.PriOffset);
    EXPECT_EQ(Shown.SecOffset, Design.SecOffset);
    EXPECT_EQ(Shown.CompPos, Design.CompPos);
    EXPECT_EQ(Shown.LvtCharPoint, Design.LvtCharPoint);
  }
  // The automatic placement puts it in the middle of the cycle's stroke.
  Design.AutoPositioning = lvtApNegative;
  Session.Refresh();
  const TLevitorDialogContext C = MakeLevitorDialogContext(G, Session.Factory);
  EXPECT_DOUBLE_EQ(Design.RefPos, (C.MinStroke + C.MaxStroke) / 2);
  EXPECT_LT(C.MinStroke, C.MaxStroke);
}

} // namespace
} // namespace strovia
