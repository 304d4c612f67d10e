/*
 * Tests the global-values list: rows grouped into captioned sections. Row visibility depends on
 * the motor mode and the cooling type. Segment results follow the selected segment, and some
 * results read "not valid" beyond the motor's stroke band. Lines, copy text, row actions and
 * display units are checked as well. The helpers find rows and sections by caption and throw when
 * one is missing, so a renamed caption fails with its name.
 */
#include "data/convertunitid.h"
#include "data/segmentdata.h"
#include "workspace/globalvalues.h"
#include "workspacetestsupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Throwing instead of returning null makes a missing caption fail the test with a message that
// names it.
const TGlobalValueRow& Row(const TDesignWorkspace& AWorkspace, const std::string& ACaption) {
  const TGlobalValueRow* Found = AWorkspace.GetGlobalValues().FindRow(ACaption);
  if (Found == nullptr)
    throw std::runtime_error("no row " + ACaption);
  return *Found;
}

// A linear search over the sections by caption.
int SectionIndex(const TGlobalValuesList& AList, const std::string& ACaption) {
  for (int S = 0; S < AList.GetSectionCount(); ++S)
    if (AList.GetSection(S).GetCaption() == ACaption)
      return S;
  throw std::runtime_error("no section " + ACaption);
}

// The captions of the rows listed under a section.
std::vector<std::string> ListedRows(const TGlobalValuesList& AList, const std::string& ASection) {
  // The rows come from GetLines, which leaves out hidden sections and invisible rows and lists
  // rows only under expanded sections. Callers expand a section before listing it.
  std::vector<std::string> Captions;
  const int Section = SectionIndex(AList, ASection);
  for (const TGlobalValueLine& Line : AList.GetLines())
    if (Line.Section == Section && !Line.IsSection())
      Captions.push_back(AList.GetRow(Line).GetCaption());
  return Captions;
}

// The segment is copied, its stroke changed and the copy written back through EditSegment, so the
// workspace takes the change as an edit.
void StretchSegment(TDesignWorkspace& AWorkspace, int AIndex, double AStroke) {
  TSegmentData Data;
  Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(AIndex));
  Data.SetDeltaStroke(AStroke);
  AWorkspace.EditSegment(AIndex, Data);
}

// A linear design shows 17 Motor Setup rows and the force rows. After NewDesign(gmodRotary), one
// wcMode change is sent, the linear-only rows are hidden and the torque row appears.
TEST(GlobalValues, ModeSwitchReplacesTheRowsOfTheMode) {
  TWorkspaceTest T;
  const TGlobalValuesList& List = T.Workspace.GetGlobalValues();
  const std::vector<std::string> LinearOnly = {"Stator Type", "Slider Type",
                                               "Guide Type",  "Slider Mounting",
                                               "Moving Part", "Reference Position"};
  EXPECT_EQ(ListedRows(List, "Motor Setup").size(), 17u) << "linear, no custom drive or kit";
  for (const std::string& Caption : LinearOnly)
    EXPECT_TRUE(Row(T.Workspace, Caption).IsVisible()) << Caption;
  EXPECT_TRUE(Row(T.Workspace, "Max Force").IsVisible());
  EXPECT_FALSE(Row(T.Workspace, "Max Torque").IsVisible());

  T.Observer.Changes.clear();
  ASSERT_TRUE(T.Workspace.NewDesign(gmodRotary));
  ASSERT_EQ(T.Observer.Changes.size(), 1u);
  EXPECT_NE(T.Observer.Changes[0] & wcMode, 0u);
  for (const std::string& Caption : LinearOnly)
    EXPECT_FALSE(Row(T.Workspace, Caption).IsVisible()) << Caption;
  EXPECT_FALSE(Row(T.Workspace, "Max Force").IsVisible());
  EXPECT_TRUE(Row(T.Workspace, "Max Torque").IsVisible());
  // The torque row shows the same stored motor maximum as the force row, formatted in torque
  // units.
  EXPECT_EQ(
      Row(T.Workspace, "Max Torque").GetValueText(),
      T.Workspace.GetUnits().ToDefaultStr(uidTorque, T.Workspace.GetGlobData().GetMotorForceMax()));
  const std::vector<std::string> Setup = ListedRows(List, "Motor Setup");
  // Hidden rows are dropped from the listed lines, not just left blank.
  EXPECT_EQ(std::find(Setup.begin(), Setup.end(), "Stator Type"), Setup.end());
}

TEST(GlobalValues, SegmentResultsFollowTheSelection) {
  TWorkspaceTest T;
  TGlobalValuesList& List = T.Workspace.GetGlobalValues();
  // The section is expanded first, so ListedRows can see its rows.
  List.SetExpanded(SectionIndex(List, "Segment Results"), true);
  const std::vector<std::string> Captions = ListedRows(List, "Segment Results");
  ASSERT_EQ(Captions.size(), 6u);
  for (const std::string& Caption : Captions)
    EXPECT_EQ(Row(T.Workspace, Caption).GetValueText(), "") << "no segment selected: " << Caption;

  // Segment 0's stroke of 0.1 is shown in the default length unit.
  T.Workspace.SetSelectedSegment(0);
  EXPECT_EQ(Row(T.Workspace, "Segment Stroke").GetValueText(),
            T.Workspace.GetUnits().ToDefaultStr(uidLength, 0.1));
  EXPECT_NE(Row(T.Workspace, "Peak Force").GetValueText(), "");

  // The index equal to the segment count is the add row, which has no segment results.
  T.Workspace.SetSelectedSegment(T.Workspace.GetFactory().GetSegmentCount());
  EXPECT_EQ(Row(T.Workspace, "Segment Stroke").GetValueText(), "")
      << "the new-segment row is no segment";
}

TEST(GlobalValues, ResultsBeyondTheMotorsStrokeAreNotValid) {
  TWorkspaceTest T;
  const std::vector<std::string> Ruled = {"Peak Supply",        "Mean Supply",
                                          "Mean Braking Power", "Max Braking Pulse",
                                          "Min Link Voltage",   "Actual"};
  for (const std::string& Caption : Ruled)
    EXPECT_NE(Row(T.Workspace, Caption).GetValueText(), TGlobalValueRow::NotValidText) << Caption;

  // Out by 2 m and back.
  StretchSegment(T.Workspace, 0, 2.0);
  StretchSegment(T.Workspace, 2, -2.0);
  // Segment 1 lies between the move out and the move back, so it stands at 2 m.
  T.Workspace.SetSelectedSegment(1);
  for (const std::string& Caption : Ruled) {
    EXPECT_FALSE(Row(T.Workspace, Caption).IsValid()) << Caption;
    EXPECT_EQ(Row(T.Workspace, Caption).GetValueText(), "not valid") << Caption;
  }
  // Peak Force is not covered by the stroke rule, so it keeps its value.
  EXPECT_NE(Row(T.Workspace, "Peak Force").GetValueText(), "not valid") << "no rule";
  // The standstill at 2 m lies beyond the band too.
  EXPECT_EQ(Row(T.Workspace, "Power Dissipation").GetValueText(), "not valid");

  // A rotary motor has no stroke band.
  T.User.YesNoCancel.push_back(IWorkspaceUser::TAnswer::No);
  ASSERT_TRUE(T.Workspace.NewDesign(gmodRotary));
  StretchSegment(T.Workspace, 0, 200.0);
  for (const std::string& Caption : Ruled)
    EXPECT_TRUE(Row(T.Workspace, Caption).IsValid()) << Caption;
}

// The 2nd Motor Setup section is hidden and has no lines until the cooling type changes. After
// that, its header line (row -1) and its rows appear.
TEST(GlobalValues, SecondMotorRowsNeedACoupledCooling) {
  TWorkspaceTest T;
  const TGlobalValuesList& List = T.Workspace.GetGlobalValues();
  const int Section = SectionIndex(List, "2nd Motor Setup");
  EXPECT_FALSE(List.GetSection(Section).IsVisible());
  EXPECT_FALSE(Row(T.Workspace, "2nd Motor Derating").IsVisible());
  for (const TGlobalValueLine& Line : List.GetLines())
    EXPECT_NE(Line.Section, Section);

  // The twin plate couples a second motor.
  T.Workspace.Edit(EditCaption::GlobalSettings,
                   [&] { T.Workspace.GetGlobData().SetCoolingType(6); });
  EXPECT_TRUE(List.GetSection(Section).IsVisible());
  EXPECT_TRUE(Row(T.Workspace, "2nd Motor Derating").IsVisible());
  EXPECT_TRUE(Row(T.Workspace, "Max. RMS Force").IsVisible());
  EXPECT_FALSE(Row(T.Workspace, "Max. RMS Torque").IsVisible());
  EXPECT_EQ(Row(T.Workspace, "Max. RMS Force").GetHint(),
            "Force corresponding to the configured power dissipation value");
  const std::vector<TGlobalValueLine> Lines = List.GetLines();
  // A line whose row is -1 is the section's own header line.
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), TGlobalValueLine{Section, -1}), Lines.end());
}

// Motor Setup starts expanded and Global Results starts collapsed.
TEST(GlobalValues, ExpansionCopyAndActions) {
  TWorkspaceTest T;
  TGlobalValuesList& List = T.Workspace.GetGlobalValues();
  const int Setup = SectionIndex(List, "Motor Setup");
  const int Results = SectionIndex(List, "Global Results");
  EXPECT_TRUE(List.GetSection(Setup).IsExpanded());
  EXPECT_FALSE(List.GetSection(Results).IsExpanded());
  EXPECT_TRUE(List.GetSection(SectionIndex(List, "Segment Results")).HasNoGlobValues());
  EXPECT_TRUE(List.GetSection(Results).StartsNewPrintColumn());

  // The lines are counted while Global Results is collapsed, so toggling it should add exactly its
  // rows.
  const std::size_t Collapsed = List.GetLines().size();
  List.ToggleExpanded(Results);
  const std::vector<TGlobalValueLine> Lines = List.GetLines();
  EXPECT_EQ(Lines.size(), Collapsed + ListedRows(List, "Global Results").size());

  // Ctrl+C: a row's value text; nothing on a section line.
  EXPECT_EQ(List.GetCopyText({Results, -1}), "");
  for (const TGlobalValueLine& Line : Lines)
    if (Line.Section == Results && !Line.IsSection()) {
      EXPECT_EQ(List.GetCopyText(Line), List.GetRow(Line).GetValueText());
      EXPECT_NE(List.GetCopyText(Line), "");
    }

  // Graph cases check the Y, upper and lower function indices, and every graph has X function 0.
  // EditField cases check only the settings control.
  struct TCase {
    const char* Caption;
    TGlobalValueAction::TKind Kind;
    int Y, Upper, Lower;
    TSettingsControl Control = TSettingsControl::MotorButton;
  };
  using enum TGlobalValueAction::TKind;
  const TCase Cases[] = {
      {"Peak Force", Graph, 25, -1, -1},
      {"Segment Stroke", Graph, 1, 26, 28},
      {"Mean Braking Power", Graph, 37, -1, -1},
      {"Load Mass", EditField, -1, -1, -1, TSettingsControl::LoadMass},
      {"Max Current", EditField, -1, -1, -1, TSettingsControl::MotorButton},
      {"Max. RMS Force", None, -1, -1, -1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Caption);
    const TGlobalValueAction& Action = Row(T.Workspace, Case.Caption).GetAction();
    EXPECT_EQ(Action.Kind, Case.Kind);
    if (Case.Kind == Graph) {
      EXPECT_EQ(Action.XFunction, 0);
      EXPECT_EQ(Action.YFunction, Case.Y);
      EXPECT_EQ(Action.UpperFunction, Case.Upper);
      EXPECT_EQ(Action.LowerFunction, Case.Lower);
    }
    if (Case.Kind == EditField) {
      EXPECT_EQ(Action.Control, Case.Control);
    }
  }
}

// Switching the measurement system changes the Max Stroke text. The new text must match the
// factory's formatted maximum for the same value.
TEST(GlobalValues, ValuesFollowTheDisplayUnits) {
  TWorkspaceTest T;
  const std::string Metric = Row(T.Workspace, "Max Stroke").GetValueText();
  T.Workspace.ToggleMeasurementSystem();
  const std::string English = Row(T.Workspace, "Max Stroke").GetValueText();
  EXPECT_NE(English, Metric);
  EXPECT_EQ(English, T.Workspace.GetFactory().GetCharValueStr(1, TCharValueType::cvtMax));
  // The ambient temperature row takes its caption from the global data, not a fixed string.
  EXPECT_EQ(Row(T.Workspace, "Ambient Temperature").GetCaption(),
            T.Workspace.GetGlobData().GetAmbTempCaption());
}

} // namespace
} // namespace strovia::test
