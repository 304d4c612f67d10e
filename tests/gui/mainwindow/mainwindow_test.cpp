// The main window driven through its real widgets: the tabs of each mode,
// the segment list's commands, keys and context menu, undo and redo from
// the menu, files, and the errors a command shows.

#include "analysis/editors/segmenteditorsetup.h"
#include "analysis/settings/settingsfields.h"
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "gui/about/aboutdialog.h"
#include "gui/about/bomdialog.h"
#include "gui/mainwindow/globalvaluesmodel.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/segmentlistmodel.h"
#include "gui/mainwindow/segmentlistview.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "gui/segmenteditor/segmenteditordialog.h"
#include "gui/settings/globalsettingsdialog.h"
#include "motion/segmentfactory.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <fstream>

namespace strovia::test {
namespace {

// Collects the tab bar's captions in display order, with the mnemonic ampersands, so one
// expectation can check both which tabs exist and their order.
QStringList TabCaptions(const TMainWindow& AWindow) {
  QStringList Captions;
  for (int Index = 0; Index < AWindow.GetTabBar().count(); ++Index)
    Captions << AWindow.GetTabBar().tabText(Index);
  return Captions;
}

// Caption of the selected tab, ampersands included, which is why the expectations below spell the
// captions with them.
QString CurrentTab(const TMainWindow& AWindow) {
  return AWindow.GetTabBar().tabText(AWindow.GetTabBar().currentIndex());
}

// The segment captions as the list shows them, without the new-segment row.
QStringList SegmentCaptions(const TMainWindow& AWindow) {
  QStringList Captions;
  const TSegmentListModel& Model = AWindow.GetSegmentListModel();
  // Walks every model row and skips those the model marks as the add row, so the count matches the
  // factory's segment count rather than rowCount().
  for (int Row = 0; Row < Model.rowCount(); ++Row)
    if (!Model.IsAddRow(Row))
      Captions << Model.data(Model.index(Row, 0), Qt::DisplayRole).toString();
  return Captions;
}

// Linear mode starts with eight tabs and opens on the S/F limits; the efficiency command toggles a
// ninth tab on and off; switching to rotary swaps the tab set, disables the linear-only commands
// and returns to the first limits tab.
TEST(MainWindowTabs, EachModeHasItsViewsAndTheEfficiencyTabComesOnRequest) {
  TWindowSession S;
  // The linear tab set in its order; the efficiency tab is expected at the end of it, not inserted
  // between.
  const QStringList Linear{QStringLiteral("&Configurations"), QStringLiteral("Limits &S/F"),
                           QStringLiteral("Limits &P/T"),     QStringLiteral("&Kinematics"),
                           QStringLiteral("&Regeneration"),   QStringLiteral("S&upply"),
                           QStringLiteral("&Diagram"),        QStringLiteral("&Layout")};
  EXPECT_EQ(TabCaptions(S.M()), Linear);
  // The window opens on the second tab, not on Configurations.
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F"));
  EXPECT_TRUE(S.M().GetAction(TMainCommand::Centering)->isEnabled());

  QAction* Efficiency = S.M().GetAction(TMainCommand::Efficiency);
  ASSERT_TRUE(Efficiency->isEnabled());
  // The first trigger adds the efficiency tab and selects it; the second removes it again and the
  // selection falls back to Limits S/F.
  Efficiency->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear + QStringList{QStringLiteral("&Efficiency")});
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("&Efficiency"));
  Efficiency->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear);
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F"));

  // Index 3 is Kinematics, so the check after the switch shows that the mode switch resets the
  // current tab instead of keeping its index.
  S.M().GetTabBar().setCurrentIndex(3);
  S.M().GetAction(TMainCommand::NewRotary)->trigger();
  // The rotary set has seven tabs: no Configurations, no Layout and no Efficiency, with Limits S/V
  // in second place.
  EXPECT_EQ(TabCaptions(S.M()),
            (QStringList{QStringLiteral("Limits &S/F"), QStringLiteral("Limits &S/V"),
                         QStringLiteral("Limits &P/T"), QStringLiteral("&Kinematics"),
                         QStringLiteral("&Regeneration"), QStringLiteral("S&upply"),
                         QStringLiteral("&Diagram")}));
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F")) << "a mode switch starts there";
  // Both commands are expected to be off in rotary mode.
  EXPECT_FALSE(Efficiency->isEnabled());
  EXPECT_FALSE(S.M().GetAction(TMainCommand::Centering)->isEnabled());

  // Back in linear mode the plain eight tabs return, since the efficiency tab was toggled off
  // before the switch.
  S.M().GetAction(TMainCommand::NewLinear)->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear) << "the efficiency tab is hidden again";
}

// Only DesignUpdate steps are counted, so other steps the observer reports during the tab change
// don't disturb the expectation of exactly one refresh.
TEST(MainWindowTabs, ATabChangeRefreshesTheDesignOnce) {
  TWindowSession S;
  int Refreshes = 0;
  S.W().SetRefreshStepObserver([&](TRefreshStep AStep) {
    if (AStep == TRefreshStep::DesignUpdate)
      ++Refreshes;
  });
  // Index 3 of the linear tab set is Kinematics, as the view name check below confirms.
  S.M().GetTabBar().setCurrentIndex(3);
  EXPECT_EQ(Refreshes, 1);
  EXPECT_EQ(S.M().GetCurrentView()->Name, "kinematics");
  EXPECT_FALSE(S.W().GetModified()) << "showing a view is no edit";
}

// Deleting asks for confirmation, whether by the Delete key or by the command; the test deletes
// down to one segment, then checks that the last one is refused with an information and no
// question, and that the new-segment row can't be deleted.
TEST(MainWindowSegments, DeletingAsksAndTheLastSegmentStays) {
  TWindowSession S;
  TSegmentListView& List = S.M().GetSegmentListView();
  const int Count = S.W().GetFactory().GetSegmentCount();
  // At least two segments are needed so the deletion loop below has something to delete.
  ASSERT_GT(Count, 1);
  List.setFocus();
  List.SelectRow(0);
  // Both the list row and the selected segment are set, so the key and the command act on segment
  // 0.
  S.W().SetSelectedSegment(0);

  // One queued No answer for the confirmation the key press asks.
  S.User.YesNo = {false};
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.User.Questions.back(), "Delete the selected segment?");
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), Count) << "No keeps the segment";

  // Each pass queues one Yes and deletes the selected segment; Count - 1 passes leave exactly one,
  // e.g. four segments give three deletions.
  for (int Left = Count; Left > 1; --Left) {
    S.User.YesNo = {true};
    S.M().GetAction(TMainCommand::DeleteSegment)->trigger();
  }
  ASSERT_EQ(S.W().GetFactory().GetSegmentCount(), 1);
  EXPECT_EQ(SegmentCaptions(S.M()).size(), 1);
  // rowCount includes the add row, so one segment gives two rows.
  EXPECT_EQ(S.M().GetSegmentListModel().rowCount(), 2) << "the segment and the new-segment row";
  EXPECT_TRUE(S.W().GetModified());
  // Remembered so the refusal below can be shown to ask no further question.
  const std::size_t Questions = S.User.Questions.size();

  S.W().SetSelectedSegment(0);
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.User.Informations, (std::vector<std::string>{"The last segment cannot be deleted"}));
  EXPECT_EQ(S.User.Questions.size(), Questions) << "nothing to confirm";
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), 1);

  // With one segment left, index 1 is the add row, where the command is disabled and the key
  // deletes nothing.
  S.W().SetSelectedSegment(1);
  EXPECT_FALSE(S.M().GetAction(TMainCommand::DeleteSegment)->isEnabled())
      << "the new-segment row is no segment";
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), 1);
}

// Moving the first segment left or the last one right is disabled, and executing the command
// anyway changes neither the order, the undo history nor the modified flag.
TEST(MainWindowSegments, TheFirstDoesNotMoveLeftNorTheLastRight) {
  TWindowSession S;
  const int Count = S.W().GetFactory().GetSegmentCount();
  ASSERT_GE(Count, 3);
  const QStringList Before = SegmentCaptions(S.M());
  QAction* Left = S.M().GetAction(TMainCommand::MoveSegmentLeft);
  QAction* Right = S.M().GetAction(TMainCommand::MoveSegmentRight);

  S.W().SetSelectedSegment(0);
  EXPECT_FALSE(Left->isEnabled());
  // Execute is called directly, past the disabled action, so the command itself must refuse.
  S.M().Execute(TMainCommand::MoveSegmentLeft);
  S.W().SetSelectedSegment(Count - 1);
  EXPECT_FALSE(Right->isEnabled());
  S.M().Execute(TMainCommand::MoveSegmentRight);
  EXPECT_EQ(SegmentCaptions(S.M()), Before);
  EXPECT_FALSE(S.W().CanUndo());
  EXPECT_FALSE(S.W().GetModified());

  // A move elsewhere keeps the moved segment selected.
  S.W().SetSelectedSegment(1);
  ASSERT_TRUE(Right->isEnabled());
  Right->trigger();
  // Moving segment 1 right swaps it with segment 2; the selection and the list row both follow it
  // to index 2.
  EXPECT_EQ(S.M().SelectedSegment(), 2);
  EXPECT_EQ(S.M().GetSegmentListView().SelectedRow(), 2);
  EXPECT_TRUE(S.W().GetModified());
}

// Down, End, Up and Home move the selection row by row and to both ends, End reaching the
// new-segment row; Return on a segment opens its editor.
TEST(MainWindowSegments, TheKeyboardMovesTheSelectionThroughTheList) {
  TWindowSession S;
  TSegmentListView& List = S.M().GetSegmentListView();
  const int Rows = S.M().GetSegmentListModel().rowCount();
  List.setFocus();
  // Setting the view's current index must also update the selected segment.
  List.setCurrentIndex(List.model()->index(0, 0));
  EXPECT_EQ(S.M().SelectedSegment(), 0);
  QTest::keyClick(&List, Qt::Key_Down);
  EXPECT_EQ(S.M().SelectedSegment(), 1);
  QTest::keyClick(&List, Qt::Key_End);
  // The add row is a selectable row, so End lands on rowCount() - 1.
  EXPECT_EQ(S.M().SelectedSegment(), Rows - 1) << "down to the new-segment row";
  EXPECT_TRUE(S.M().GetSegmentListModel().IsAddRow(Rows - 1));
  // Copy is off on the add row, which holds no segment.
  EXPECT_FALSE(S.M().GetAction(TMainCommand::CopySegment)->isEnabled());
  QTest::keyClick(&List, Qt::Key_Up);
  // Up from the add row reaches the last real segment, at rowCount() - 2.
  EXPECT_EQ(S.M().SelectedSegment(), Rows - 2);
  QTest::keyClick(&List, Qt::Key_Home);
  EXPECT_EQ(S.M().SelectedSegment(), 0);
  // Enter on a segment opens its editor; cancelled, nothing changes.
  bool Opened = false;
  // The handler is registered before the key press that opens the modal editor, which would
  // otherwise block the test; rejecting closes it without an edit.
  WhenModal<TSegmentEditorDialog>([&](TSegmentEditorDialog& ADialog) {
    Opened = true;
    ADialog.reject();
  });
  QTest::keyClick(&List, Qt::Key_Return);
  EXPECT_TRUE(Opened);
  EXPECT_FALSE(S.W().GetModified());
}

// Each check first builds the segment context menu, so the states read are the ones the menu shows
// for the selected row.
TEST(MainWindowSegments, TheContextMenuFollowsTheSelectedRow) {
  TWindowSession S;
  const int Count = S.W().GetFactory().GetSegmentCount();
  auto Enabled = [&](TMainCommand ACommand) {
    S.M().GetSegmentContextMenu();
    return S.M().GetAction(ACommand)->isEnabled();
  };
  S.W().SetSelectedSegment(0);
  EXPECT_TRUE(Enabled(TMainCommand::DeleteSegment));
  EXPECT_TRUE(Enabled(TMainCommand::CopySegment));
  EXPECT_FALSE(Enabled(TMainCommand::PasteSegment)) << "nothing copied yet";
  // Index Count is the add row and -1 means no selection; neither row can be deleted or copied.
  S.W().SetSelectedSegment(Count);
  EXPECT_FALSE(Enabled(TMainCommand::DeleteSegment));
  EXPECT_FALSE(Enabled(TMainCommand::CopySegment));
  S.W().SetSelectedSegment(-1);
  EXPECT_FALSE(Enabled(TMainCommand::DeleteSegment));

  // Copy on one row, paste at another: one more segment, one undo step.
  S.W().SetSelectedSegment(1);
  S.M().GetSegmentListView().setFocus();
  // Ctrl+C copies segment 1; Ctrl+V on the add row then inserts the copy at index Count.
  QTest::keyClick(&S.M().GetSegmentListView(), Qt::Key_C, Qt::ControlModifier);
  S.W().SetSelectedSegment(Count);
  ASSERT_TRUE(Enabled(TMainCommand::PasteSegment));
  QTest::keyClick(&S.M().GetSegmentListView(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), Count + 1);
  EXPECT_EQ(S.M().SelectedSegment(), Count) << "the pasted segment is selected";
  // The undo caption numbers segments from one, so a paste at index Count reads Paste Segment
  // Count + 1, e.g. index 5 gives Paste Segment 6.
  EXPECT_EQ(S.W().GetUndoCaption(), "Paste Segment " + std::to_string(Count + 1));
}

// Every text of a model, row by row and depth first.
QStringList ModelTexts(const QAbstractItemModel& AModel, const QModelIndex& AParent = {}) {
  QStringList Texts;
  for (int Row = 0; Row < AModel.rowCount(AParent); ++Row)
    for (int Column = 0; Column < AModel.columnCount(AParent); ++Column) {
      const QModelIndex Index = AModel.index(Row, Column, AParent);
      Texts << AModel.data(Index).toString();
      if (Column == 0)
        Texts << ModelTexts(AModel, Index);
    }
  return Texts;
}

// The undo and redo texts carry the step caption, the window-modified flag clears once undo
// returns to the template state, and Ctrl+Y, Ctrl+Z and Ctrl+Shift+Z reach the same actions.
TEST(MainWindowUndo, TheEditMenuUndoesAndRedoesWithTheStepCaption) {
  TWindowSession S;
  QAction* Undo = S.M().GetAction(TMainCommand::Undo);
  QAction* Redo = S.M().GetAction(TMainCommand::Redo);
  EXPECT_FALSE(Undo->isEnabled());
  // Without a step, the text is the bare caption.
  EXPECT_EQ(Undo->text(), QStringLiteral("&Undo"));
  const QStringList Before = SegmentCaptions(S.M());

  S.W().SetSelectedSegment(0);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  const QStringList Moved = SegmentCaptions(S.M());
  ASSERT_NE(Moved, Before);
  EXPECT_TRUE(Undo->isEnabled());
  // The caption counts from one: moving index 0 reads Segment 1.
  EXPECT_EQ(Undo->text(), QStringLiteral("&Undo Move Segment 1 Right"));
  EXPECT_TRUE(S.M().isWindowModified());

  Undo->trigger();
  EXPECT_EQ(SegmentCaptions(S.M()), Before);
  EXPECT_FALSE(S.M().isWindowModified()) << "back at the state of the template";
  EXPECT_EQ(Redo->text(), QStringLiteral("&Redo Move Segment 1 Right"));
  EXPECT_FALSE(Undo->isEnabled());

  // The standard keys reach the same actions, and the global values list
  // follows every step.
  QTest::keyClick(&S.M(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(SegmentCaptions(S.M()), Moved);
  QTest::keyClick(&S.M(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SegmentCaptions(S.M()), Before);
  // Ctrl+Shift+Z is a second redo key besides Ctrl+Y.
  QTest::keyClick(&S.M(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SegmentCaptions(S.M()), Moved);

  // A longer first move changes the results: the values list follows undo
  // and redo.
  const QStringList ValuesBefore = ModelTexts(S.M().GetGlobalValuesView().GetModel());
  TSegmentData Data;
  Data.CopyFrom(S.W().GetFactory().GetSegmentData(1));
  // A stroke of 0.1 becomes 0.15; the ASSERT_NE below makes sure the edit really changed the
  // values list before undo and redo are checked against it.
  Data.SetDeltaStroke(Data.GetDeltaStroke() * 1.5);
  S.W().EditSegment(1, Data);
  const QStringList ValuesEdited = ModelTexts(S.M().GetGlobalValuesView().GetModel());
  ASSERT_NE(ValuesEdited, ValuesBefore);
  QTest::keyClick(&S.M(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ModelTexts(S.M().GetGlobalValuesView().GetModel()), ValuesBefore);
  QTest::keyClick(&S.M(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(ModelTexts(S.M().GetGlobalValuesView().GetModel()), ValuesEdited);
}

// Saving a new design asks for a name once and later saves write without asking; a broken or
// missing file on Open shows an error and leaves segments, title and file name as they were.
TEST(MainWindowFiles, SaveOpenAndAFailedOpenThatChangesNothing) {
  TWindowSession S;
  S.W().SetSelectedSegment(0);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  const std::string Saved = S.File("moved.qxc");
  S.User.SaveNames = {Saved};
  QTest::keySequence(&S.M(), QKeySequence::Save);
  // The single recorded preset is empty, since the design had no file name yet.
  EXPECT_EQ(S.User.DialogPresets, (std::vector<std::string>{""})) << "a new design asks";
  ASSERT_TRUE(std::filesystem::is_regular_file(Saved));
  EXPECT_FALSE(S.M().isWindowModified());
  // The title ends with the mode, the file name and the [*] placeholder Qt uses for the modified
  // mark.
  EXPECT_TRUE(S.M().windowTitle().endsWith(QStringLiteral(" - LIN - moved.qxc[*]")))
      << S.M().windowTitle().toStdString();

  // Ctrl+S on a design with a file writes it without asking.
  S.W().SetSelectedSegment(1);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  QTest::keySequence(&S.M(), QKeySequence::Save);
  // Still one preset: the second save asked for no name.
  EXPECT_EQ(S.User.DialogPresets.size(), 1u);
  EXPECT_FALSE(S.M().isWindowModified());

  const std::string Broken = S.File("broken.qxc");
  // A truncated file whose brackets are never closed, so reading fails part way through.
  std::ofstream(Broken) << "[D /FileVersion 10 /SegmentDataArray [A [D /Name ";
  const QStringList Captions = SegmentCaptions(S.M());
  const QString Title = S.M().windowTitle();
  S.User.OpenNames = {Broken};
  S.M().GetAction(TMainCommand::Open)->trigger();
  ASSERT_EQ(S.User.Errors.size(), 1u);
  EXPECT_FALSE(S.User.Errors[0].empty());
  EXPECT_EQ(SegmentCaptions(S.M()), Captions);
  EXPECT_EQ(S.M().windowTitle(), Title);
  // The file name stays that of the earlier save.
  EXPECT_EQ(S.W().GetFileName(), Saved);

  S.User.OpenNames = {S.File("missing.qxc")};
  S.M().GetAction(TMainCommand::Open)->trigger();
  // A missing file gives an error text naming the path.
  EXPECT_EQ(S.User.Errors.back(), "File Not Found: " + S.File("missing.qxc"));
}

// Two dropped files open in order; the last stays open, both enter the recent list newest first,
// and the recent menu has one action per file.
TEST(MainWindowFiles, DroppedFilesOpenOneAfterTheOther) {
  TWindowSession S;
  QMimeData Data;
  Data.setUrls(
      {QUrl::fromLocalFile(QString::fromStdString(ExampleFile("pick_and_place.qxc"))),
       QUrl::fromLocalFile(QString::fromStdString(ExampleFile("rotary_indexing_table.qxc")))});
  S.M().OpenDroppedFiles(Data);
  EXPECT_EQ(S.W().GetFileName(), ExampleFile("rotary_indexing_table.qxc"));
  // The rotary mode shows that the second file's design replaced the first.
  EXPECT_EQ(S.W().GetGlobData().GetMode(), gmodRotary);
  EXPECT_EQ(S.W().GetRecentFiles(),
            (std::vector<std::string>{ExampleFile("rotary_indexing_table.qxc"),
                                      ExampleFile("pick_and_place.qxc")}));
  EXPECT_TRUE(S.User.Errors.empty());
  EXPECT_EQ(S.M().GetRecentMenu().actions().size(), 2);
}

// Export writes a script of more than 1000 bytes; Tutorial asks once for the PDF, and when that
// file is absent the error names it.
TEST(MainWindowFiles, ExportAndTutorial) {
  TWindowSession S;
  const std::string Script = S.File("results.m");
  S.User.ExportNames = {Script};
  S.M().GetAction(TMainCommand::ExportResults)->trigger();
  ASSERT_TRUE(std::filesystem::is_regular_file(Script));
  EXPECT_GT(std::filesystem::file_size(Script), 1000u);

  S.M().GetAction(TMainCommand::Tutorial)->trigger();
  ASSERT_EQ(S.User.Documents.size(), 1u);
  EXPECT_TRUE(S.User.Documents[0].ends_with("/Tutorial/Tutorial.pdf"));
  // The document may be absent from the build tree, so the error is expected only then.
  if (!std::filesystem::is_regular_file(S.User.Documents[0])) {
    EXPECT_EQ(S.User.Errors, (std::vector<std::string>{"Can't open file " + S.User.Documents[0]}));
  }
}

// Report commands are on in any view, diagram commands only where a diagram is shown; a set
// handler runs instead of the command, its exception becomes an error box, and an accepted view
// page is shown on its tab.
TEST(MainWindowCommands, ReportAndDiagramCommandsFollowTheViewAndAHandlerReplacesACommand) {
  TWindowSession S;
  QAction* Print = S.M().GetAction(TMainCommand::Print);
  EXPECT_TRUE(Print->isEnabled());
  EXPECT_TRUE(S.M().GetAction(TMainCommand::PrintPreview)->isEnabled());
  EXPECT_TRUE(S.M().GetAction(TMainCommand::ExportReport)->isEnabled());

  // Copying and exporting a diagram need a diagram on screen.
  ASSERT_TRUE(S.M().SelectView("kinematics"));
  EXPECT_TRUE(S.M().GetAction(TMainCommand::CopyDiagram)->isEnabled());
  EXPECT_TRUE(S.M().GetAction(TMainCommand::ExportDiagram)->isEnabled());
  // The layout view has no diagram, so both diagram commands turn off.
  ASSERT_TRUE(S.M().SelectView("layout"));
  EXPECT_FALSE(S.M().GetAction(TMainCommand::CopyDiagram)->isEnabled());
  EXPECT_FALSE(S.M().GetAction(TMainCommand::ExportDiagram)->isEnabled());

  int Runs = 0;
  // The handler replaces the Print command, so the trigger only counts the run.
  S.M().SetCommandHandler(TMainCommand::Print, [&] { ++Runs; });
  Print->trigger();
  EXPECT_EQ(Runs, 1);

  // A handler's failure is the user's error box, and the window stays.
  S.M().SetCommandHandler(TMainCommand::Print, [] { throw std::runtime_error("No printer"); });
  // The exception's message becomes the error text unchanged.
  Print->trigger();
  EXPECT_EQ(S.User.Errors, (std::vector<std::string>{"No printer"}));

  // The efficiency view accepts a replacement page while limits-sf refuses one; the accepted page
  // becomes visible once the efficiency command shows its tab.
  auto* Page = new QLabel(QStringLiteral("efficiency page"));
  EXPECT_TRUE(S.M().SetViewPage("efficiency", Page));
  EXPECT_FALSE(S.M().SetViewPage("limits-sf", new QLabel(&S.M())));
  S.M().GetAction(TMainCommand::Efficiency)->trigger();
  EXPECT_EQ(S.M().GetCurrentView()->Name, "efficiency");
  EXPECT_TRUE(Page->isVisible());
}

// Accepting the editor with a new stroke changes segment 0 as one undo step captioned Edit Segment
// 1; cancelling the editor that Append opens adds no segment and no step.
TEST(MainWindowDialogs, TheSegmentEditorChangesTheDesignAsOneStepAndCancelChangesNothing) {
  TWindowSession S;
  S.W().SetSelectedSegment(0);
  const double Stroke = S.W().GetFactory().GetSegmentData(0).GetDeltaStroke();
  WhenModal<TSegmentEditorDialog>([](TSegmentEditorDialog& ADialog) {
    QLineEdit* Edit = ADialog.GetEdit(sefStroke);
    ASSERT_NE(Edit, nullptr);
    // selectAll makes the typed 12 replace the field's text instead of being added to it.
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("12"));
    ADialog.accept();
  });
  S.M().GetAction(TMainCommand::EditSegment)->trigger();
  EXPECT_NE(S.W().GetFactory().GetSegmentData(0).GetDeltaStroke(), Stroke);
  EXPECT_EQ(S.W().GetUndoCaption(), "Edit Segment 1");
  EXPECT_EQ(S.M().GetAction(TMainCommand::Undo)->text(), QStringLiteral("&Undo Edit Segment 1"));

  const int Count = S.W().GetFactory().GetSegmentCount();
  // Append opens the same editor; rejecting it leaves both the count and the undo caption
  // unchanged.
  WhenModal<TSegmentEditorDialog>([](TSegmentEditorDialog& ADialog) { ADialog.reject(); });
  S.M().GetAction(TMainCommand::AppendSegment)->trigger();
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), Count);
  EXPECT_EQ(S.W().GetUndoCaption(), "Edit Segment 1");
}

// An accepted measurement dialog records one undo step with its caption; a rejected global
// settings dialog leaves the last caption in place and shows no error.
TEST(MainWindowDialogs, SettingsDialogsApplyThroughTheWorkspaceAndCancelLeavesNoStep) {
  TWindowSession S;
  WhenModal<TMeasurementSettingsDialog>([](TMeasurementSettingsDialog& ADialog) {
    auto* Digits = ADialog.findChild<QSpinBox*>(QStringLiteral("spinDigits"));
    ASSERT_NE(Digits, nullptr);
    // Stepping down, or up when already at the minimum, always changes the digits, so accepting
    // makes a real edit that records a step.
    Digits->setValue(Digits->value() == Digits->minimum() ? Digits->value() + 1
                                                          : Digits->value() - 1);
    ADialog.accept();
  });
  S.M().GetAction(TMainCommand::MeasurementSettings)->trigger();
  EXPECT_EQ(S.W().GetUndoCaption(), "Measurement Settings");

  // The global settings open on the design; Cancel leaves no step.
  bool Opened = false;
  WhenModal<TGlobalSettingsDialog>([&](TGlobalSettingsDialog& ADialog) {
    Opened = true;
    ADialog.reject();
  });
  S.M().GetAction(TMainCommand::GlobalSettings)->trigger();
  EXPECT_TRUE(Opened);
  EXPECT_EQ(S.W().GetUndoCaption(), "Measurement Settings");
  EXPECT_TRUE(S.User.Errors.empty());
}

// Opening the About and bill of materials dialogs and closing them shows no error and leaves the
// design unmodified.
TEST(MainWindowDialogs, AboutAndBillOfMaterialsShowTheDesign) {
  TWindowSession S;
  bool Shown = false;
  WhenModal<TAboutDialog>([&](TAboutDialog& ADialog) {
    Shown = true;
    ADialog.reject();
  });
  S.M().GetAction(TMainCommand::About)->trigger();
  EXPECT_TRUE(Shown);
  Shown = false;
  WhenModal<TBomDialog>([&](TBomDialog& ADialog) {
    Shown = true;
    ADialog.reject();
  });
  S.M().GetAction(TMainCommand::Bom)->trigger();
  EXPECT_TRUE(Shown);
  EXPECT_TRUE(S.User.Errors.empty());
  EXPECT_FALSE(S.W().GetModified()) << "looking is no edit";
}

// Each linear diagram view must have a visible tab with drawing on it, layout has none; the
// diagram's signals reach the list selection and the status bar, and showing a result's graph
// switches to the diagram view.
TEST(MainWindowDiagrams, EveryDiagramViewOfTheModeHasItsPaintedTab) {
  TWindowSession S;
  const QTabBar& Tabs = S.M().GetTabBar();
  EXPECT_TRUE(Tabs.isVisible());
  // The tab bar must get at least its preferred height; the message prints the geometry of a
  // failing layout.
  EXPECT_GE(Tabs.height(), Tabs.sizeHint().height())
      << "tab bar " << Tabs.geometry().y() << "+" << Tabs.height() << " hint "
      << Tabs.sizeHint().height() << " parent " << Tabs.parentWidget()->height();
  for (const TViewEntry* View : ViewsOfMode(gmodLinear, true)) {
    ASSERT_TRUE(S.M().SelectView(View->Name));
    TDiagramTab* Tab = S.M().GetDiagramTab(View->Id);
    ASSERT_NE(Tab, nullptr) << View->Name;
    EXPECT_TRUE(Tab->isVisible()) << View->Name;
    // Drawn, not blank: some pixels are neither white nor the background.
    const QImage Image = Tab->grab().toImage();
    int Dark = 0;
    // Every third pixel in both directions is sampled; a gray below 128 counts as dark, and more
    // than 50 dark samples show that something was drawn.
    for (int Y = 0; Y < Image.height(); Y += 3)
      for (int X = 0; X < Image.width(); X += 3)
        if (qGray(Image.pixel(X, Y)) < 128)
          ++Dark;
    EXPECT_GT(Dark, 50) << View->Name;
  }
  // Layout is no diagram view, so no diagram tab exists for it.
  EXPECT_EQ(S.M().GetDiagramTab(FindView("layout")->Id), nullptr);

  // The diagram's segment click selects in the list; its read-out is shown
  // in the status bar.
  TDiagramTab* Kinematics = S.M().GetDiagramTab(FindView("kinematics")->Id);
  // Emitting the tab's signals directly takes the place of a click and a mouse move on the
  // diagram.
  emit Kinematics->SegmentClicked(2);
  EXPECT_EQ(S.W().GetSelectedSegment(), 2);
  EXPECT_EQ(S.M().GetSegmentListView().currentIndex().row(), 2);
  emit Kinematics->ReadoutChanged(QStringLiteral("t = 0.1 s"));
  EXPECT_EQ(S.M().GetStatusBar().GetReadoutPanel().text(), QStringLiteral("t = 0.1 s"));

  // A result's double click shows its functions on the "&Diagram" tab.
  S.M().ShowGenericGraph(0, 2, -1, -1);
  // The graph call switches to the diagram view, whose custom graph takes the second argument as
  // its Y.
  EXPECT_EQ(S.M().GetCurrentView()->Name, "diagram");
  EXPECT_EQ(S.M().GetDiagramTab(FindView("diagram")->Id)->GetCustomGraph().Y, 2);
}

} // namespace
} // namespace strovia::test
