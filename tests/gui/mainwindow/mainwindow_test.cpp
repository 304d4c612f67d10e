// The main window driven through its real widgets: the tabs of each mode,
// the segment list's commands, keys and context menu, undo and redo from
// the menu, files, and the errors a command shows.

#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/segmentlistmodel.h"
#include "gui/mainwindow/segmentlistview.h"
#include "motion/segmentfactory.h"
#include "windowfixture.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <fstream>

namespace strovia::test {
namespace {

QStringList TabCaptions(const TMainWindow& AWindow) {
  QStringList Captions;
  for (int Index = 0; Index < AWindow.GetTabBar().count(); ++Index)
    Captions << AWindow.GetTabBar().tabText(Index);
  return Captions;
}

QString CurrentTab(const TMainWindow& AWindow) {
  return AWindow.GetTabBar().tabText(AWindow.GetTabBar().currentIndex());
}

// The segment captions as the list shows them, without the new-segment row.
QStringList SegmentCaptions(const TMainWindow& AWindow) {
  QStringList Captions;
  const TSegmentListModel& Model = AWindow.GetSegmentListModel();
  for (int Row = 0; Row < Model.rowCount(); ++Row)
    if (!Model.IsAddRow(Row))
      Captions << Model.data(Model.index(Row, 0), Qt::DisplayRole).toString();
  return Captions;
}

TEST(MainWindowTabs, EachModeHasItsViewsAndTheEfficiencyTabComesOnRequest) {
  TWindowSession S;
  const QStringList Linear{QStringLiteral("&Configurations"), QStringLiteral("Limits &S/F"),
                           QStringLiteral("Limits &P/T"),     QStringLiteral("&Kinematics"),
                           QStringLiteral("&Regeneration"),   QStringLiteral("S&upply"),
                           QStringLiteral("&Diagram"),        QStringLiteral("&Layout")};
  EXPECT_EQ(TabCaptions(S.M()), Linear);
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F"));
  EXPECT_TRUE(S.M().GetAction(TMainCommand::Centering)->isEnabled());

  QAction* Efficiency = S.M().GetAction(TMainCommand::Efficiency);
  ASSERT_TRUE(Efficiency->isEnabled());
  Efficiency->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear + QStringList{QStringLiteral("&Efficiency")});
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("&Efficiency"));
  Efficiency->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear);
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F"));

  S.M().GetTabBar().setCurrentIndex(3);
  S.M().GetAction(TMainCommand::NewRotary)->trigger();
  EXPECT_EQ(TabCaptions(S.M()),
            (QStringList{QStringLiteral("Limits &S/F"), QStringLiteral("Limits &S/V"),
                         QStringLiteral("Limits &P/T"), QStringLiteral("&Kinematics"),
                         QStringLiteral("&Regeneration"), QStringLiteral("S&upply"),
                         QStringLiteral("&Diagram")}));
  EXPECT_EQ(CurrentTab(S.M()), QStringLiteral("Limits &S/F")) << "a mode switch starts there";
  EXPECT_FALSE(Efficiency->isEnabled());
  EXPECT_FALSE(S.M().GetAction(TMainCommand::Centering)->isEnabled());

  S.M().GetAction(TMainCommand::NewLinear)->trigger();
  EXPECT_EQ(TabCaptions(S.M()), Linear) << "the efficiency tab is hidden again";
}

TEST(MainWindowTabs, ATabChangeRefreshesTheDesignOnce) {
  TWindowSession S;
  int Refreshes = 0;
  S.W().SetRefreshStepObserver([&](TRefreshStep AStep) {
    if (AStep == TRefreshStep::DesignUpdate)
      ++Refreshes;
  });
  S.M().GetTabBar().setCurrentIndex(3);
  EXPECT_EQ(Refreshes, 1);
  EXPECT_EQ(S.M().GetCurrentView()->Name, "kinematics");
  EXPECT_FALSE(S.W().GetModified()) << "showing a view is no edit";
}

TEST(MainWindowSegments, DeletingAsksAndTheLastSegmentStays) {
  TWindowSession S;
  TSegmentListView& List = S.M().GetSegmentListView();
  const int Count = S.W().GetFactory().GetSegmentCount();
  ASSERT_GT(Count, 1);
  List.setFocus();
  List.SelectRow(0);
  S.W().SetSelectedSegment(0);

  S.User.YesNo = {false};
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.User.Questions.back(), "Delete the selected segment?");
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), Count) << "No keeps the segment";

  for (int Left = Count; Left > 1; --Left) {
    S.User.YesNo = {true};
    S.M().GetAction(TMainCommand::DeleteSegment)->trigger();
  }
  ASSERT_EQ(S.W().GetFactory().GetSegmentCount(), 1);
  EXPECT_EQ(SegmentCaptions(S.M()).size(), 1);
  EXPECT_EQ(S.M().GetSegmentListModel().rowCount(), 2) << "the segment and the new-segment row";
  EXPECT_TRUE(S.W().GetModified());
  const std::size_t Questions = S.User.Questions.size();

  S.W().SetSelectedSegment(0);
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.User.Informations, (std::vector<std::string>{"The last segment cannot be deleted"}));
  EXPECT_EQ(S.User.Questions.size(), Questions) << "nothing to confirm";
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), 1);

  S.W().SetSelectedSegment(1);
  EXPECT_FALSE(S.M().GetAction(TMainCommand::DeleteSegment)->isEnabled())
      << "the new-segment row is no segment";
  QTest::keyClick(&List, Qt::Key_Delete);
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), 1);
}

TEST(MainWindowSegments, TheFirstDoesNotMoveLeftNorTheLastRight) {
  TWindowSession S;
  const int Count = S.W().GetFactory().GetSegmentCount();
  ASSERT_GE(Count, 3);
  const QStringList Before = SegmentCaptions(S.M());
  QAction* Left = S.M().GetAction(TMainCommand::MoveSegmentLeft);
  QAction* Right = S.M().GetAction(TMainCommand::MoveSegmentRight);

  S.W().SetSelectedSegment(0);
  EXPECT_FALSE(Left->isEnabled());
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
  EXPECT_EQ(S.M().SelectedSegment(), 2);
  EXPECT_EQ(S.M().GetSegmentListView().SelectedRow(), 2);
  EXPECT_TRUE(S.W().GetModified());
}

TEST(MainWindowSegments, TheKeyboardMovesTheSelectionThroughTheList) {
  TWindowSession S;
  TSegmentListView& List = S.M().GetSegmentListView();
  const int Rows = S.M().GetSegmentListModel().rowCount();
  List.setFocus();
  List.setCurrentIndex(List.model()->index(0, 0));
  EXPECT_EQ(S.M().SelectedSegment(), 0);
  QTest::keyClick(&List, Qt::Key_Down);
  EXPECT_EQ(S.M().SelectedSegment(), 1);
  QTest::keyClick(&List, Qt::Key_End);
  EXPECT_EQ(S.M().SelectedSegment(), Rows - 1) << "down to the new-segment row";
  EXPECT_TRUE(S.M().GetSegmentListModel().IsAddRow(Rows - 1));
  EXPECT_FALSE(S.M().GetAction(TMainCommand::CopySegment)->isEnabled());
  QTest::keyClick(&List, Qt::Key_Up);
  EXPECT_EQ(S.M().SelectedSegment(), Rows - 2);
  QTest::keyClick(&List, Qt::Key_Home);
  EXPECT_EQ(S.M().SelectedSegment(), 0);
  // Enter on a segment edits it: the segment editor is the editors' work;
  // here it must not change the design.
  QTest::keyClick(&List, Qt::Key_Return);
  EXPECT_FALSE(S.W().GetModified());
}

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
  S.W().SetSelectedSegment(Count);
  EXPECT_FALSE(Enabled(TMainCommand::DeleteSegment));
  EXPECT_FALSE(Enabled(TMainCommand::CopySegment));
  S.W().SetSelectedSegment(-1);
  EXPECT_FALSE(Enabled(TMainCommand::DeleteSegment));

  // Copy on one row, paste at another: one more segment, one undo step.
  S.W().SetSelectedSegment(1);
  S.M().GetSegmentListView().setFocus();
  QTest::keyClick(&S.M().GetSegmentListView(), Qt::Key_C, Qt::ControlModifier);
  S.W().SetSelectedSegment(Count);
  ASSERT_TRUE(Enabled(TMainCommand::PasteSegment));
  QTest::keyClick(&S.M().GetSegmentListView(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S.W().GetFactory().GetSegmentCount(), Count + 1);
  EXPECT_EQ(S.M().SelectedSegment(), Count) << "the pasted segment is selected";
  EXPECT_EQ(S.W().GetUndoCaption(), "Paste Segment " + std::to_string(Count + 1));
}

TEST(MainWindowUndo, TheEditMenuUndoesAndRedoesWithTheStepCaption) {
  TWindowSession S;
  QAction* Undo = S.M().GetAction(TMainCommand::Undo);
  QAction* Redo = S.M().GetAction(TMainCommand::Redo);
  EXPECT_FALSE(Undo->isEnabled());
  EXPECT_EQ(Undo->text(), QStringLiteral("&Undo"));
  const QStringList Before = SegmentCaptions(S.M());

  S.W().SetSelectedSegment(0);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  const QStringList Moved = SegmentCaptions(S.M());
  ASSERT_NE(Moved, Before);
  EXPECT_TRUE(Undo->isEnabled());
  EXPECT_EQ(Undo->text(), QStringLiteral("&Undo Move Segment 1 Right"));
  EXPECT_TRUE(S.M().isWindowModified());

  Undo->trigger();
  EXPECT_EQ(SegmentCaptions(S.M()), Before);
  EXPECT_FALSE(S.M().isWindowModified()) << "back at the state of the template";
  EXPECT_EQ(Redo->text(), QStringLiteral("&Redo Move Segment 1 Right"));
  EXPECT_FALSE(Undo->isEnabled());

  // The standard keys reach the same actions.
  QTest::keySequence(&S.M(), QKeySequence::Redo);
  EXPECT_EQ(SegmentCaptions(S.M()), Moved);
  QTest::keySequence(&S.M(), QKeySequence::Undo);
  EXPECT_EQ(SegmentCaptions(S.M()), Before);
}

TEST(MainWindowFiles, SaveOpenAndAFailedOpenThatChangesNothing) {
  TWindowSession S;
  S.W().SetSelectedSegment(0);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  const std::string Saved = S.File("moved.qxc");
  S.User.SaveNames = {Saved};
  QTest::keySequence(&S.M(), QKeySequence::Save);
  EXPECT_EQ(S.User.DialogPresets, (std::vector<std::string>{""})) << "a new design asks";
  ASSERT_TRUE(std::filesystem::is_regular_file(Saved));
  EXPECT_FALSE(S.M().isWindowModified());
  EXPECT_TRUE(S.M().windowTitle().endsWith(QStringLiteral(" - LIN - moved.qxc[*]")))
      << S.M().windowTitle().toStdString();

  // Ctrl+S on a design with a file writes it without asking.
  S.W().SetSelectedSegment(1);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  QTest::keySequence(&S.M(), QKeySequence::Save);
  EXPECT_EQ(S.User.DialogPresets.size(), 1u);
  EXPECT_FALSE(S.M().isWindowModified());

  const std::string Broken = S.File("broken.qxc");
  std::ofstream(Broken) << "[D /FileVersion 10 /SegmentDataArray [A [D /Name ";
  const QStringList Captions = SegmentCaptions(S.M());
  const QString Title = S.M().windowTitle();
  S.User.OpenNames = {Broken};
  S.M().GetAction(TMainCommand::Open)->trigger();
  ASSERT_EQ(S.User.Errors.size(), 1u);
  EXPECT_FALSE(S.User.Errors[0].empty());
  EXPECT_EQ(SegmentCaptions(S.M()), Captions);
  EXPECT_EQ(S.M().windowTitle(), Title);
  EXPECT_EQ(S.W().GetFileName(), Saved);

  S.User.OpenNames = {S.File("missing.qxc")};
  S.M().GetAction(TMainCommand::Open)->trigger();
  EXPECT_EQ(S.User.Errors.back(), "File Not Found: " + S.File("missing.qxc"));
}

TEST(MainWindowFiles, DroppedFilesOpenOneAfterTheOther) {
  TWindowSession S;
  QMimeData Data;
  Data.setUrls(
      {QUrl::fromLocalFile(QString::fromStdString(ExampleFile("pick_and_place.qxc"))),
       QUrl::fromLocalFile(QString::fromStdString(ExampleFile("rotary_indexing_table.qxc")))});
  S.M().OpenDroppedFiles(Data);
  EXPECT_EQ(S.W().GetFileName(), ExampleFile("rotary_indexing_table.qxc"));
  EXPECT_EQ(S.W().GetGlobData().GetMode(), gmodRotary);
  EXPECT_EQ(S.W().GetRecentFiles(),
            (std::vector<std::string>{ExampleFile("rotary_indexing_table.qxc"),
                                      ExampleFile("pick_and_place.qxc")}));
  EXPECT_TRUE(S.User.Errors.empty());
  EXPECT_EQ(S.M().GetRecentMenu().actions().size(), 2);
}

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
  if (!std::filesystem::is_regular_file(S.User.Documents[0])) {
    EXPECT_EQ(S.User.Errors, (std::vector<std::string>{"Can't open file " + S.User.Documents[0]}));
  }
}

TEST(MainWindowCommands, CommandsWithoutTheirDialogSayWhy) {
  TWindowSession S;
  S.W().SetSelectedSegment(0);
  for (const TMainCommand Command :
       {TMainCommand::Print, TMainCommand::GlobalSettings, TMainCommand::MeasurementSettings,
        TMainCommand::EditSegment, TMainCommand::About, TMainCommand::Bom}) {
    QAction* Action = S.M().GetAction(Command);
    if (!Action->property("unavailable").toBool())
      continue;
    EXPECT_FALSE(Action->isEnabled()) << Action->text().toStdString();
    EXPECT_TRUE(Action->toolTip().contains(QStringLiteral("not available in this build"),
                                           Qt::CaseInsensitive));
  }
}

} // namespace
} // namespace strovia::test
