/*
 * Tests the workspace's edit bracket. Each user edit, whether a workspace command or Edit with a
 * caption, must run one full refresh in a fixed step order and send one notification carrying the
 * design and undo flags. It must also leave one undo step under its caption, whose undo and redo
 * restore the design text, the analysis figures and the length unit exactly. RecordSteps installs
 * a refresh-step observer only while its work runs. Further tests cover the modified flag across
 * saving, empty and failing edits, a step started from an earlier captured state, commands
 * rejected inside an edit, nested edits, and the segment list's rules and selection.
 */
#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/elodatamanager.h"
#include "data/lvtconfig.h"
#include "data/lvtdatamanager.h"
#include "data/segmentdata.h"
#include "selection/motorfiltermanager.h"
#include "support/expect_error.h"
#include "workspacetestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Records the name of each refresh step the workspace reports while AWork runs.
std::vector<std::string> RecordSteps(TDesignWorkspace& AWorkspace,
                                     const std::function<void()>& AWork) {
  std::vector<std::string> Steps;
  AWorkspace.SetRefreshStepObserver(
      [&Steps](TRefreshStep AStep) { Steps.push_back(RefreshStepName(AStep)); });
  AWork();
  // The observer captures the local Steps by reference, so it is removed before Steps goes out of
  // scope.
  AWorkspace.SetRefreshStepObserver({});
  return Steps;
}

// The refresh order of a linear design: the cycle is updated again after the motor configuration,
// and the motor finder comes last.
const std::vector<std::string> kLinearRefresh = {
    "DesignUpdate",  "CycleUpdate", "MotorConfigUpdate", "CycleUpdateAgain",
    "DesignUpdate2", "ModeCheck",   "MotorCalcErrors",   "SelectionClamp",
    "GlobalValues",  "Warnings",    "MotorFinder"};

TEST(EditBracket, RefreshRunsItsStepsInOrder) {
  TWorkspaceTest T(true);
  EXPECT_EQ(RecordSteps(T.Workspace, [&] { T.Workspace.Refresh(); }), kLinearRefresh);
  // Rotary designs have no configuration finder step.
  T.Workspace.NewDesign(gmodRotary);
  // A rotary refresh is the linear sequence without its final MotorFinder step.
  std::vector<std::string> Rotary = kLinearRefresh;
  Rotary.pop_back();
  EXPECT_EQ(RecordSteps(T.Workspace, [&] { T.Workspace.Refresh(); }), Rotary);
}

// One kind of edit, done on the linear template.
struct TEditCase {
  const char* Caption;
  std::function<void(TWorkspaceTest&)> Edit;
  // False for the layout and moving-part selectors, whose steps can be undone but leave the design
  // unmodified.
  bool Modifies = true;
};

// Copies a segment's data out of the factory, so a case can change the copy and hand it back.
TSegmentData SegmentCopy(TDesignWorkspace& AWorkspace, int AIndex) {
  TSegmentData Data;
  Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(AIndex));
  return Data;
}

// The cases run in this order on one workspace, and each is undone before the next, so every case
// starts from the template; each caption is also the expected undo caption.
std::vector<TEditCase> EditCases() {
  return {
      {"Insert Segment 2",
       [](TWorkspaceTest& T) {
         TSegmentData Data = SegmentCopy(T.Workspace, 0);
         Data.SetCaption("Inserted");
         Data.SetDeltaStroke(0.02);
         T.Workspace.InsertSegment(1, Data);
       }},
      {"Edit Segment 3",
       [](TWorkspaceTest& T) {
         TSegmentData Data = SegmentCopy(T.Workspace, 2);
         Data.SetDeltaTime(0.2);
         Data.SetComment("slower back");
         T.Workspace.EditSegment(2, Data);
       }},
      {"Delete Segment 4",
       [](TWorkspaceTest& T) {
         // DeleteSegment asks the user first; the queued Yes lets the deletion go ahead.
         T.User.YesNo.push_back(true);
         EXPECT_TRUE(T.Workspace.DeleteSegment(3));
       }},
      {"Move Segment 3 Left",
       [](TWorkspaceTest& T) { EXPECT_TRUE(T.Workspace.MoveSegmentLeft(2)); }},
      {"Move Segment 1 Right",
       [](TWorkspaceTest& T) { EXPECT_TRUE(T.Workspace.MoveSegmentRight(0)); }},
      {"Paste Segment 5",
       [](TWorkspaceTest& T) {
         // Paste needs something copied first; the first segment is pasted at index 4, after the
         // last of the four segments.
         T.Workspace.CopySegment(0);
         EXPECT_TRUE(T.Workspace.PasteSegment(4));
       }},
      {EditCaption::GlobalSettings,
       [](TWorkspaceTest& T) {
         // Everything changed inside the lambda becomes one undo step with this caption.
         T.Workspace.Edit(EditCaption::GlobalSettings, [&] {
           TGlobData& G = T.Workspace.GetGlobData();
           G.SetLoadMass(G.GetLoadMass() + 2.5);
           G.SetLoadExtForce(-15);
           G.SetInfoTitle("Heavier tool");
         });
       }},
      {EditCaption::Levitor,
       [](TWorkspaceTest& T) {
         T.Workspace.Edit(EditCaption::Levitor, [&] {
           TLvtConfig& Lvt = T.Workspace.GetGlobData().GetLvtConfig();
           Lvt.LvtData = T.Workspace.GetCatalog().GetFiles().GetLvtData().GetDefault();
           Lvt.Count = 1;
           Lvt.Enabled = true;
         });
       }},
      {EditCaption::CustomForce1,
       [](TWorkspaceTest& T) {
         T.Workspace.Edit(EditCaption::CustomForce1, [&] {
           TCustomForceData& Force = T.Workspace.GetGlobData().GetCustomForce1();
           Force.SetEnabled(true);
           Force.SetSampleCount(3);
           Force.SetDataPoint(0, 5);
           Force.SetDataPoint(1, 20);
           Force.SetDataPoint(2, -5);
           Force.SetDataRange(0.1);
         });
       }},
      {EditCaption::MeasurementSettings,
       [](TWorkspaceTest& T) {
         T.Workspace.Edit(EditCaption::MeasurementSettings, [&] {
           TConvertDataFactory& Units = T.Workspace.GetUnits();
           // Switches the default length unit to inches; the loop below accepts a changed unit
           // string as the edit's visible change.
           Units.SetDefault(uidLength, Units.GetUnitIndex(uidLength, "in"));
           Units.SetDecimalPlaces(5);
           T.Workspace.GetSettings().SetCurrency(TCurrency::currencyUSD);
           T.Workspace.GetSettings().SetCostFactor(TCostFactor::cfCompressedAir,
                                                   TCurrency::currencyUSD, 0.05);
         });
       }},
      {EditCaption::ChooseMotor,
       [](TWorkspaceTest& T) {
         TMotorFilterManager& Finder = *T.Workspace.GetMotorFinder();
         const std::string Before = T.Workspace.GetGlobData().GetMotName();
         const int Rows = Finder.GetFilterModelManager().GetResultItemCount();
         // Selects rows until one holds a motor other than the current one, so choosing it is a
         // real change.
         for (int Row = 0; Row < Rows; ++Row) {
           Finder.SelectResultRow(Row);
           if (Finder.GetSelectedMotor() != nullptr &&
               Finder.GetSelectedMotor()->GetName() != Before)
             break;
         }
         // Commits the finder's selected row as the design's motor.
         ASSERT_TRUE(T.Workspace.MotorFilterManagerChoose());
         EXPECT_NE(T.Workspace.GetGlobData().GetMotName(), Before);
       }},
      {EditCaption::AutoCentering, [](TWorkspaceTest& T) { T.Workspace.ToggleAutoCentering(); }},
      {EditCaption::MeasurementSystem,
       [](TWorkspaceTest& T) { T.Workspace.ToggleMeasurementSystem(); }},
      {EditCaption::Layout,
       [](TWorkspaceTest& T) {
         // Picks whichever of layouts 0 and 1 is not current.
         const int Other = T.Workspace.GetGlobData().GetMotorConfig().LayoutIndex == 0 ? 1 : 0;
         EXPECT_TRUE(T.Workspace.SetLayoutIndex(Other));
       },
       false},
      {EditCaption::MovingPart,
       [](TWorkspaceTest& T) {
         EXPECT_TRUE(T.Workspace.SetMovingPart(
             T.Workspace.GetGlobData().GetMotorConfig().MovingPart == mpSlider ? mpStator
                                                                               : mpSlider));
       },
       false},
  };
}

TEST(EditBracket, EveryEditIsOneRefreshOneNotificationAndOneUndoStep) {
  TWorkspaceTest T(true);
  // The finder lists configurations without motor groups.
  T.Workspace.GetMotorFinder()->GetFilterModelManager().SetCurrentResultGroup(0);
  for (const TEditCase& Case : EditCases()) {
    SCOPED_TRACE(Case.Caption);
    // Snapshots before the edit, compared again after undo: design text, analysis figures and
    // length unit.
    const std::string Design0 = T.DesignText();
    const std::vector<double> Figures0 = AnalyzeFigures(T.Workspace.GetFactory());
    const std::string Length0 = T.Workspace.GetUnits().GetUnitString(uidLength);
    // Cleared so the size check below sees only this edit's notifications.
    T.Observer.Changes.clear();

    const std::vector<std::string> Steps = RecordSteps(T.Workspace, [&] { Case.Edit(T); });
    EXPECT_EQ(Steps, kLinearRefresh) << "exactly one full refresh";
    ASSERT_EQ(T.Observer.Changes.size(), 1u) << "exactly one notification";
    // The single notification must carry both the design flag and the undo flag.
    EXPECT_NE(T.Observer.Changes[0] & wcDesign, 0u);
    EXPECT_NE(T.Observer.Changes[0] & wcUndo, 0u);
    ASSERT_TRUE(T.Workspace.CanUndo());
    EXPECT_EQ(T.Workspace.GetUndoCaption(), Case.Caption);
    EXPECT_EQ(T.Workspace.GetModified(), Case.Modifies);
    const std::string Design1 = T.DesignText();
    const std::vector<double> Figures1 = AnalyzeFigures(T.Workspace.GetFactory());
    const std::string Length1 = T.Workspace.GetUnits().GetUnitString(uidLength);
    // An edit that changes nothing leaves no step, so each case must change either the design text
    // or the length unit.
    EXPECT_TRUE(Design1 != Design0 || Length1 != Length0) << "the edit changed something";

    // Undo must restore the figures exactly, not only the text, and clear the modified flag.
    T.Workspace.Undo();
    EXPECT_EQ(T.DesignText(), Design0);
    EXPECT_EQ(AnalyzeFigures(T.Workspace.GetFactory()), Figures0);
    EXPECT_EQ(T.Workspace.GetUnits().GetUnitString(uidLength), Length0);
    EXPECT_FALSE(T.Workspace.GetModified());
    EXPECT_EQ(T.Workspace.GetRedoCaption(), Case.Caption);

    T.Workspace.Redo();
    EXPECT_EQ(T.DesignText(), Design1);
    EXPECT_EQ(AnalyzeFigures(T.Workspace.GetFactory()), Figures1);
    EXPECT_EQ(T.Workspace.GetUnits().GetUnitString(uidLength), Length1);
    EXPECT_EQ(T.Workspace.GetModified(), Case.Modifies);

    // Undone once more so the next case starts from the same template.
    T.Workspace.Undo();
    EXPECT_EQ(T.DesignText(), Design0);
  }
}

TEST(EditBracket, ModifiedFlagFollowsSaveUndoAndRedo) {
  TWorkspaceTest T;
  const std::string File = T.Folder.File("axis.qxc");
  EXPECT_FALSE(T.Workspace.GetModified());
  T.Workspace.Edit(EditCaption::GlobalSettings, [&] { T.Workspace.GetGlobData().SetLoadMass(3); });
  EXPECT_TRUE(T.Workspace.GetModified());
  // Saving records the file name and makes the saved design the unmodified one.
  T.Workspace.SaveToFile(File);
  EXPECT_FALSE(T.Workspace.GetModified());
  EXPECT_EQ(T.Workspace.GetFileName(), File);
  // Modified is measured against the saved design: undoing past the save sets it, and redoing back
  // clears it.
  T.Workspace.Undo();
  EXPECT_TRUE(T.Workspace.GetModified()) << "the saved file has the edit";
  T.Workspace.Redo();
  EXPECT_FALSE(T.Workspace.GetModified()) << "back at the saved design";
  T.Observer.Changes.clear();
  // The layout selector sends a notification without the file flag and leaves the design
  // unmodified.
  T.Workspace.SetLayoutIndex(1);
  EXPECT_FALSE(T.Workspace.GetModified()) << "the layout selector marks nothing";
  EXPECT_EQ(T.Observer.Changes.back() & wcFile, 0u);
  T.Workspace.Edit(EditCaption::GlobalSettings, [&] { T.Workspace.GetGlobData().SetLoadMass(4); });
  EXPECT_NE(T.Observer.Changes.back() & wcFile, 0u) << "the title shows the change";
}

TEST(EditBracket, AnEditThatChangesNothingLeavesNoStep) {
  TWorkspaceTest T;
  // Work that changes nothing records no step and leaves the design unmodified.
  T.Workspace.Edit(EditCaption::GlobalSettings, [] {});
  EXPECT_FALSE(T.Workspace.CanUndo());
  EXPECT_FALSE(T.Workspace.GetModified());
}

TEST(EditBracket, AFailingEditLeavesTheDesignAsItWas) {
  TWorkspaceTest T;
  const std::string Before = T.DesignText();
  // The work changes global data and the segment list and then raises; Edit passes the error on
  // and must roll both changes back.
  EXPECT_ERROR_MSG(T.Workspace.Edit(EditCaption::GlobalSettings,
                                    [&] {
                                      T.Workspace.GetGlobData().SetLoadMass(99);
                                      TSegmentData Data = SegmentCopy(T.Workspace, 0);
                                      T.Workspace.GetFactory().InsertSegment(0, &Data);
                                      RaiseError("dialog failed");
                                    }),
                   "dialog failed");
  EXPECT_EQ(T.DesignText(), Before);
  EXPECT_FALSE(T.Workspace.CanUndo());
  EXPECT_FALSE(T.Workspace.GetModified());
  // The bracket is closed again: the next edit refreshes normally.
  T.Workspace.Edit(EditCaption::GlobalSettings, [&] { T.Workspace.GetGlobData().SetLoadMass(3); });
  EXPECT_TRUE(T.Workspace.CanUndo());
}

TEST(EditBracket, AStepCanStartWhereALiveDialogOpened) {
  TWorkspaceTest T;
  TElecData& Custom = *T.Workspace.GetCatalog().GetEloData().GetCustomDrive();
  const double Current = Custom.GetEloPhCurMax();
  const std::string Opened = T.DesignText();
  // Captured before the dialog's live write, then given to Edit as the state the step starts from.
  const TDesignState Start = T.Workspace.CaptureState();
  // The dialog writes the custom drive while it is open, then OK applies
  // the rest.
  Custom.SetEloPhCurMax(Current + 7);
  // Starting the step at Start lets undo also revert the custom drive change made before Edit was
  // called, not only the load mass.
  T.Workspace.Edit(
      EditCaption::GlobalSettings, [&] { T.Workspace.GetGlobData().SetLoadMass(4); },
      TModifiedMark::Set, &Start);
  T.Workspace.Undo();
  EXPECT_EQ(Custom.GetEloPhCurMax(), Current);
  EXPECT_EQ(T.DesignText(), Opened);
  T.Workspace.Redo();
  EXPECT_EQ(Custom.GetEloPhCurMax(), Current + 7);
}

TEST(EditBracket, CommandsThatWouldSplitAnEditFailInsideIt) {
  TWorkspaceTest T;
  T.Workspace.Edit(EditCaption::GlobalSettings, [&] { T.Workspace.GetGlobData().SetLoadMass(5); });
  const std::string Before = T.DesignText();
  // Each of these would refresh, step back, save or replace the design in the middle of the
  // bracket.
  const std::function<void()> Inside[] = {
      [&] { T.Workspace.Refresh(); },
      [&] { T.Workspace.Undo(); },
      [&] { T.Workspace.SaveToFile(T.Folder.File("mid.qxc")); },
      [&] { T.Workspace.NewDesign(gmodRotary); },
  };
  for (const auto& Command : Inside) {
    EXPECT_ERROR_MSG(T.Workspace.Edit(EditCaption::GlobalSettings,
                                      [&] {
                                        T.Workspace.GetGlobData().SetLoadMass(8);
                                        Command();
                                      }),
                     "The design cannot be changed while it is edited or recomputed");
    EXPECT_EQ(T.DesignText(), Before);
  }
  // The rejected save wrote no file.
  EXPECT_FALSE(std::filesystem::exists(T.Folder.File("mid.qxc")));
}

TEST(EditBracket, NestedEditsJoinTheOuterStep) {
  TWorkspaceTest T;
  T.Observer.Changes.clear();
  // MoveSegmentRight, itself an edit command, runs inside the outer Edit and must fold into its
  // step.
  const std::vector<std::string> Steps = RecordSteps(T.Workspace, [&] {
    T.Workspace.Edit(EditCaption::GlobalSettings, [&] {
      T.Workspace.GetGlobData().SetLoadMass(1.5);
      T.Workspace.MoveSegmentRight(0);
    });
  });
  // A single DesignUpdate means one refresh covered both changes.
  EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "DesignUpdate"), 1);
  EXPECT_EQ(T.Observer.Changes.size(), 1u);
  EXPECT_EQ(T.Workspace.GetUndoCaption(), EditCaption::GlobalSettings);
  EXPECT_EQ(T.Workspace.GetHistory().GetStepCount(), 1);
}

TEST(SegmentCommands, RulesOfTheSegmentList) {
  TWorkspaceTest T;
  TDesignWorkspace& W = T.Workspace;
  // The template has four segments.
  const int Count = W.GetFactory().GetSegmentCount();
  ASSERT_EQ(Count, 4);
  const std::string Before = T.DesignText();
  T.Observer.Changes.clear();

  // Each rejected command returns false without refreshing, notifying or adding an undo step, as
  // the checks below confirm.
  EXPECT_FALSE(W.MoveSegmentLeft(0)) << "the first segment does not move left";
  EXPECT_FALSE(W.MoveSegmentRight(Count - 1)) << "the last segment does not move right";
  // Index Count is the extra row for a new segment.
  EXPECT_FALSE(W.DeleteSegment(Count)) << "the new-segment row is no segment";
  // A queued No makes the deletion ask and then decline, leaving exactly one question recorded.
  T.User.YesNo.push_back(false);
  EXPECT_FALSE(W.DeleteSegment(1)) << "answered No";
  EXPECT_EQ(T.User.Questions, std::vector<std::string>{"Delete the selected segment?"});
  EXPECT_FALSE(W.PasteSegment(0)) << "nothing copied yet";
  EXPECT_EQ(T.DesignText(), Before);
  EXPECT_TRUE(T.Observer.Changes.empty()) << "nothing refreshed";
  EXPECT_FALSE(W.CanUndo());

  // Down to one segment; that one stays.
  for (int I = 0; I < Count - 1; ++I) {
    // Deleting at index 0 three times leaves one segment.
    T.User.YesNo.push_back(true);
    ASSERT_TRUE(W.DeleteSegment(0));
  }
  const std::string One = T.DesignText();
  // Deleting the last segment is refused with an information message, not a question.
  EXPECT_FALSE(W.DeleteSegment(0));
  EXPECT_EQ(T.User.Informations, std::vector<std::string>{"The last segment cannot be deleted"});
  EXPECT_EQ(T.DesignText(), One);
}

TEST(SegmentCommands, SelectionFollowsTheCommandsAndIsClamped) {
  TWorkspaceTest T;
  TDesignWorkspace& W = T.Workspace;
  EXPECT_EQ(W.GetSelectedSegment(), -1);
  // Four segment rows plus the new-segment row, so selections range from 0 to 4.
  EXPECT_EQ(W.GetSegmentRowCount(), 5) << "four segments and the new-segment row";
  // Selecting 9 is clamped to the last row, 4.
  W.SetSelectedSegment(9);
  EXPECT_EQ(W.GetSelectedSegment(), 4);
  EXPECT_NE(T.Observer.Changes.back() & wcSelection, 0u);
  // Moving segment 2 left puts it at index 1, and the selection follows it.
  W.MoveSegmentLeft(2);
  EXPECT_EQ(W.GetSelectedSegment(), 1) << "the moved segment stays selected";
  W.SetSelectedSegment(4);
  T.User.YesNo.push_back(true);
  // With row 4 selected, deleting segment 3 leaves three segments and four rows, so the selection
  // clamps to 3.
  W.DeleteSegment(3);
  EXPECT_EQ(W.GetSelectedSegment(), 3) << "clamped to the new last row";
  // Undo restores the selection along with the deleted segment.
  W.Undo();
  EXPECT_EQ(W.GetSelectedSegment(), 4) << "undo brings the selection back";
}

} // namespace
} // namespace strovia::test
