/*
 * Tests the tables and selectors around the design. These are the segment list rows, the warning
 * letters and their severity class, the curve texts for each motion law and mode, the warning rows
 * with their diagram, the message list, the function menu and the layout panel. Most expected
 * texts are built through the workspace's unit conversion, so they follow the display units in
 * use.
 */
#include "analysis/warningdisplay.h"
#include "data/convertunitid.h"
#include "data/layoutdata.h"
#include "data/motordata.h"
#include "data/segmentdata.h"
#include "workspace/layoutpanel.h"
#include "workspace/messagelist.h"
#include "workspace/segmentlist.h"
#include "workspacetestsupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// The segment is copied so a test can change it and write it back through EditSegment.
TSegmentData SegmentCopy(const TDesignWorkspace& AWorkspace, int AIndex) {
  TSegmentData Data;
  Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(AIndex));
  return Data;
}

// Segment 1 gets its own mass and a two-line comment. Its caption is marked with "*" and only the
// first comment line is shown. Four segments plus the add row give five rows.
TEST(SegmentList, RowsShowTheCycleInDisplayUnits) {
  TWorkspaceTest T;
  TSegmentData Data = SegmentCopy(T.Workspace, 1);
  Data.SetComment("first line\r\nsecond line");
  Data.SetMass(0.5);
  T.Workspace.EditSegment(1, Data);

  const std::vector<TSegmentListRow> Rows = SegmentListRows(T.Workspace);
  ASSERT_EQ(Rows.size(), 5u);
  EXPECT_EQ(Rows[0].Segment, "1:  Move out (Sine)");
  EXPECT_EQ(Rows[0].StartTime, "0 ms");
  EXPECT_EQ(Rows[0].Duration, "150 ms");
  EXPECT_EQ(Rows[0].Stroke, "100 mm");
  EXPECT_EQ(Rows[1].Segment, "2: * Wait (Standstill)") << "local settings are marked";
  EXPECT_EQ(Rows[1].StartPosition, "100 mm");
  EXPECT_EQ(Rows[1].Comment, "first line");
  EXPECT_TRUE(Rows.back().IsAddRow);
  EXPECT_EQ(Rows.back().Segment, "(Add new Segment)");

  // Beyond the motor's stroke: the letter and its class.
  TSegmentData Far = SegmentCopy(T.Workspace, 0);
  Far.SetDeltaStroke(2.0);
  T.Workspace.EditSegment(0, Far);
  // Row 1 is the standstill after segment 0, which now stands at 2 m. Its warning letters include
  // 'S' and its class is error.
  const TSegmentListRow Row = SegmentListRows(T.Workspace)[1];
  EXPECT_NE(Row.Warnings.find('S'), std::string::npos) << Row.Warnings;
  EXPECT_EQ(Row.WarningSeverity, wtError);
}

// An empty flag set has no class. Adding wfTemp2 to wfAccelMech raises hint to warning, and
// wfDrive on its own already gives error.
TEST(SegmentList, WarningLettersAndTheirClass) {
  struct TCase {
    std::vector<TWarnFlag> Flags;
    std::optional<TWarningType> Severity;
  };
  using enum TWarnFlag;
  const TCase Cases[] = {
      {{}, std::nullopt},
      {{wfAccelMech}, wtHint},
      {{wfAccelMech, wfTemp2}, wtWarning},
      {{wfForce, wfEndPos}, wtError},
      {{wfDrive}, wtError},
  };
  for (const TCase& Case : Cases) {
    TWarnFlagSet Set;
    for (const TWarnFlag Flag : Case.Flags)
      Set.Include(Flag);
    EXPECT_EQ(WarnFlagSeverity(Set), Case.Severity) << Set.GetBits();
  }
}

// GetCurveText gives stroke and time, with the stroke shown as an angle in rotary mode.
// GetCurveText2 gives the law's own parameters, using Par1 to Par4 as a, d, v and j. Sine has
// none, PointToPoint shows a, d and v, and LimitedJerk adds j.
TEST(SegmentList, CurveTextsPerLawAndMode) {
  TWorkspaceTest T;
  const TConvertDataFactory& Units = T.Workspace.GetUnits();
  TSegmentData Data;
  Data.SetDeltaStroke(0.05);
  Data.SetDeltaTime(0.2);
  Data.SetPar1(10);
  Data.SetPar2(20);
  Data.SetPar3(1.5);
  Data.SetPar4(3000);
  EXPECT_EQ(GetCurveText(Data, gmodLinear, Units), "s=50 mm, t=200 ms");
  EXPECT_EQ(GetCurveText(Data, gmodRotary, Units),
            "s=" + Units.ToDefaultStr(uidAngle, 0.05) + ", t=200 ms");
  struct TCase {
    const char* Law;
    TGlobalMode Mode;
    std::string Expected;
  };
  const TCase Cases[] = {
      {"Sine", gmodLinear, ""},
      {"PointToPoint", gmodLinear,
       "a=" + Units.ToDefaultStr(uidAcceleration, 10) + ", d=" +
           Units.ToDefaultStr(uidAcceleration, 20) + ", v=" + Units.ToDefaultStr(uidVelocity, 1.5)},
      {"LimitedJerk", gmodRotary,
       "a=" + Units.ToDefaultStr(uidAngularAcceleration, 10) +
           ", d=" + Units.ToDefaultStr(uidAngularAcceleration, 20) +
           ", v=" + Units.ToDefaultStr(uidAngularVelocity, 1.5) +
           ", j=" + Units.ToDefaultStr(uidAngularJerk, 3000)},
  };
  for (const TCase& Case : Cases) {
    Data.SetCurveTypeIdentifier(Case.Law);
    EXPECT_EQ(GetCurveText2(Data, Case.Mode, Units), Case.Expected) << Case.Law;
  }
}

// Pushing segment 0 out by 2 m raises the stroke warning. Its row carries four diagram function
// indices. Running the first active config's list action passes the same four indices to the
// show-graph handler.
TEST(MessageRows, ActiveMessagesWithTheirDiagram) {
  TWorkspaceTest T;
  TSegmentData Far = SegmentCopy(T.Workspace, 0);
  Far.SetDeltaStroke(2.0);
  T.Workspace.EditSegment(0, Far);
  const std::vector<TWarningRow> Rows = WarningRows(T.Workspace.GetWarnings());
  ASSERT_FALSE(Rows.empty());
  EXPECT_EQ(Rows[0].Caption, "S - Stroke");
  EXPECT_EQ(Rows[0].Severity, wtError);
  EXPECT_EQ(Rows[0].ImageId, 16);
  EXPECT_EQ(Rows[0].Hint, "The stroke limit of the motor is exeeded");
  EXPECT_EQ((std::vector<int>{Rows[0].XFunction, Rows[0].YFunction, Rows[0].UpperFunction,
                              Rows[0].LowerFunction}),
            (std::vector<int>{0, 1, 26, 28}));

  std::vector<int> Shown;
  T.Workspace.SetShowGraphHandler([&](int AX, int AY, int AY2, int AY3) {
    Shown = {AX, AY, AY2, AY3};
  });
  T.Workspace.GetWarnings().GetActiveConfigs()[0]->GetListAction()->Execute();
  EXPECT_EQ(Shown, (std::vector<int>{0, 1, 26, 28}));
}

TEST(MessageRows, TheMessageListBesideTheLayout) {
  TMessageList List;
  // A new message list starts with three entries, and each row has three text columns.
  ASSERT_EQ(List.GetEntries().size(), 3u);
  EXPECT_EQ(List.GetRowTexts(1), (std::array<std::string, 3>{"Message2", "", ""}));
  List.Clear();
  List.Add({"Stroke too long", 1, 0});
  // The numeric fields come back as text in the second and third columns.
  EXPECT_EQ(List.GetRowTexts(0), (std::array<std::string, 3>{"Stroke too long", "1", "0"}));
  EXPECT_EQ(TMessageList::Columns[1].Caption, std::string("FunctionIndex"));
}

// Each entry shows its function's unit in brackets. Index 26 is offered only in linear mode, so
// the rotary list is shorter and its stroke entry uses the angle unit.
TEST(FunctionMenu, EnabledFunctionsWithTheirUnit) {
  TWorkspaceTest T;
  const std::vector<TFunctionMenuEntry> Linear =
      FunctionMenuEntries(T.Workspace.GetFactory(), T.Workspace.GetUnits());
  ASSERT_FALSE(Linear.empty());
  EXPECT_EQ(Linear[0].Text, "Time [ms]");
  EXPECT_EQ(Linear[1].Text, "Motor Stroke [mm]");
  const auto Has = [](const std::vector<TFunctionMenuEntry>& AEntries, int AIndex) {
    return std::any_of(
        AEntries.begin(), AEntries.end(),
        [AIndex](const TFunctionMenuEntry& AEntry) { return AEntry.FunctionIndex == AIndex; });
  };
  EXPECT_TRUE(Has(Linear, 26)) << "Pos Max Stroke exists in linear mode";

  ASSERT_TRUE(T.Workspace.NewDesign(gmodRotary));
  const std::vector<TFunctionMenuEntry> Rotary =
      FunctionMenuEntries(T.Workspace.GetFactory(), T.Workspace.GetUnits());
  EXPECT_FALSE(Has(Rotary, 26)) << "disabled in rotary mode";
  EXPECT_LT(Rotary.size(), Linear.size());
  EXPECT_EQ(Rotary[1].Text,
            "Motor Stroke [" + T.Workspace.GetUnits().GetUnitString(uidAngle) + "]");
}

// The panel lists the motor's layouts and moving parts and marks the selected ones. Selecting
// through SetLayoutIndex and SetMovingPart moves the marks without marking the design modified. A
// motor with one layout and one moving part disables both selectors and rejects mpStator.
TEST(LayoutPanel, SelectorsListWhatTheMotorOffers) {
  TWorkspaceTest T;
  TLayoutPanel Panel = LayoutPanelOf(T.Workspace);
  const TMotorData& Motor = *T.Workspace.GetGlobData().GetMotorData();
  ASSERT_EQ(Panel.Layouts.size(), 2u);
  EXPECT_TRUE(Panel.LayoutEnabled);
  EXPECT_EQ(Panel.SelectedLayout, 0);
  const TLayoutData& Second = *Motor.GetLayout(Panel.Layouts[1].LayoutIndex);
  // A layout's text is its primary connection type followed by its name suffix in parentheses.
  EXPECT_EQ(Panel.Layouts[1].Text,
            Second.GetPriConnectionType() + " (" + Second.GetPriNameSuffix() + ")");
  ASSERT_EQ(Panel.MovingParts.size(), 2u);
  EXPECT_EQ(Panel.MovingParts[0].Text, "Slider (fixed cable)");
  EXPECT_EQ(Panel.MovingParts[1].Text, "Stator (moving cable)");
  EXPECT_EQ(Panel.SelectedMovingPart, 0);
  EXPECT_FALSE(Panel.Title.empty());

  ASSERT_TRUE(T.Workspace.SetLayoutIndex(Panel.Layouts[1].LayoutIndex));
  ASSERT_TRUE(T.Workspace.SetMovingPart(mpStator));
  Panel = LayoutPanelOf(T.Workspace);
  EXPECT_EQ(Panel.SelectedLayout, 1);
  EXPECT_EQ(Panel.SelectedMovingPart, 1);
  EXPECT_FALSE(T.Workspace.GetModified());

  // A module with one layout that moves its slider only.
  T.Workspace.Edit(EditCaption::ChooseMotor,
                   [&] { T.Workspace.GetGlobData().SetMotor("KGM37-120-200"); });
  Panel = LayoutPanelOf(T.Workspace);
  EXPECT_EQ(Panel.Layouts.size(), 1u);
  EXPECT_FALSE(Panel.LayoutEnabled);
  EXPECT_EQ(Panel.MovingParts.size(), 1u);
  EXPECT_FALSE(Panel.MovingPartEnabled);
  EXPECT_FALSE(T.Workspace.SetMovingPart(mpStator)) << "not supported";
}

} // namespace
} // namespace strovia::test
