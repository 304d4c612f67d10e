// The warnings panel and the status bar: the summary, the severity icons,
// collapsing, a message's diagram and segment, the measurement system
// panel and the function menu.

#include "data/segmentdata.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/warningspanel.h"
#include "motion/segmentfactory.h"
#include "windowfixture.h"

#include <QListView>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace strovia::test {
namespace {

void StretchSegment(TDesignWorkspace& AWorkspace, int AIndex, double AStroke) {
  TSegmentData Data;
  Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(AIndex));
  Data.SetDeltaStroke(AStroke);
  AWorkspace.EditSegment(AIndex, Data);
}

TEST(WarningsPanel, MessagesComeAndGoWithTheDesign) {
  TWindowSession S;
  TWarningsPanel& Panel = S.M().GetWarningsPanel();
  // The default design produces no messages: the summary reads "OK - no messages", the model is
  // empty, the list is hidden and the status bar reads "OK".
  EXPECT_EQ(Panel.GetSummaryButton().text(), QStringLiteral("OK - no messages"));
  EXPECT_EQ(Panel.GetModel().rowCount(), 0);
  EXPECT_FALSE(Panel.IsListShown()) << "no message hides the list";
  EXPECT_EQ(S.M().GetStatusBar().GetWarningPanel().GetText(), QStringLiteral("OK"));

  // Segment 2 runs out of the stroke range and never comes back.
  StretchSegment(S.W(), 1, 2.0);
  ASSERT_GT(Panel.GetModel().rowCount(), 0);
  EXPECT_TRUE(Panel.IsListShown()) << "messages after none open the list";
  const QModelIndex First = Panel.GetModel().index(0, 0);
  // The row shows the short text "S - Stroke". The longer explanation is its tool tip.
  EXPECT_EQ(First.data(Qt::DisplayRole).toString(), QStringLiteral("S - Stroke"));
  EXPECT_EQ(First.data(Qt::ToolTipRole).toString(),
            QStringLiteral("The stroke limit of the motor is exeeded"));
  EXPECT_FALSE(First.data(Qt::DecorationRole).value<QIcon>().isNull());
  // For the same state the summary names an error while the status bar panel reads "Warning".
  EXPECT_TRUE(Panel.GetSummaryButton().text().contains(QStringLiteral("Error")))
      << Panel.GetSummaryButton().text().toStdString();
  EXPECT_EQ(S.M().GetStatusBar().GetWarningPanel().GetText(), QStringLiteral("Warning"));

  // The summary line collapses and opens the list; the user's choice stays
  // across refreshes.
  QTest::mouseClick(&Panel.GetSummaryButton(), Qt::LeftButton);
  // Clicking the summary collapses the panel to at most 2 px above its collapsed height.
  EXPECT_FALSE(Panel.IsListShown());
  EXPECT_LE(Panel.height(), Panel.CollapsedHeight() + 2);
  // A refresh rebuilds the messages but keeps the user's collapsed choice. Only the ShowMessages
  // action opens the list again.
  S.W().Refresh();
  EXPECT_FALSE(Panel.IsListShown());
  S.M().GetAction(TMainCommand::ShowMessages)->trigger();
  EXPECT_TRUE(Panel.IsListShown());

  // Undoing the stretch clears every message and hides the list again.
  S.W().Undo();
  EXPECT_EQ(Panel.GetModel().rowCount(), 0);
  EXPECT_FALSE(Panel.IsListShown());
}

TEST(WarningsPanel, AMessageShowsItsDiagramAndItsSegment) {
  TWindowSession S;
  // Without centering the cycle stays where it starts, so the message
  // belongs to a later segment than the first (centered, every segment
  // would carry it).
  ASSERT_TRUE(S.W().GetGlobData().GetAutoCentering());
  S.W().ToggleAutoCentering();
  StretchSegment(S.W(), 1, 2.0);
  int FirstOut = -1;
  // The loop walks down from the last segment, so FirstOut ends as the lowest index whose flags
  // contain wfStroke. For example, flags on 2, 3 and 5 give 2.
  for (int Index = S.W().GetFactory().GetSegmentCount() - 1; Index >= 0; --Index)
    if (S.W().GetFactory().GetSegment(Index).GetWarnFlags().Contains(TWarnFlag::wfStroke))
      FirstOut = Index;
  ASSERT_GT(FirstOut, 0);
  // Clears the selection, so the selection checked at the end can only come from the message.
  S.W().SetSelectedSegment(-1);
  TWarningsPanel& Panel = S.M().GetWarningsPanel();
  QListView& List = Panel.GetListView();
  List.setFocus();
  List.setCurrentIndex(Panel.GetModel().index(0, 0));
  // Return on the current first row activates that message.
  QTest::keyClick(&List, Qt::Key_Return);
  ASSERT_NE(S.M().GetCurrentView(), nullptr);
  EXPECT_EQ(S.M().GetCurrentView()->Name, "diagram");
  const TCustomGraph& Graph = S.M().GetCustomGraph();
  // Activating the message also sets the custom graph's X, Y, Upper and Lower fields to these
  // values.
  EXPECT_EQ((std::vector<int>{Graph.X, Graph.Y, Graph.Upper, Graph.Lower}),
            (std::vector<int>{0, 1, 26, 28}));
  EXPECT_EQ(S.M().SelectedSegment(), FirstOut) << "the first segment beyond the stroke range";
}

TEST(StatusBar, TheMeasurementSystemSwitchesOnADoubleClick) {
  TWindowSession S;
  QLabel& Panel = S.M().GetStatusBar().GetMeasurementPanel();
  EXPECT_EQ(Panel.text(), QStringLiteral("Metric"));
  // A double click switches the units from Metric to English. It is recorded as an edit with the
  // caption "Measurement System" and marks the design modified.
  QTest::mouseDClick(&Panel, Qt::LeftButton);
  EXPECT_EQ(Panel.text(), QStringLiteral("English"));
  EXPECT_TRUE(S.W().GetModified());
  EXPECT_EQ(S.W().GetUndoCaption(), "Measurement System");
}

TEST(StatusBar, CtrlShiftPressOpensTheFunctionMenu) {
  TWindowSession S;
  TMainStatusBar& Bar = S.M().GetStatusBar();
  // The press lands 40 px in from the bar's right edge with both Ctrl and Shift held.
  QTest::mousePress(&Bar, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                    QPoint(Bar.width() - 40, Bar.height() / 2));
  QMenu& Menu = S.M().GetFunctionMenu();
  EXPECT_TRUE(Menu.isVisible());
  // Hides the popup. Its actions can still be triggered directly.
  Menu.hide();
  QAction* Thermal = nullptr;
  // If several actions match, the last one whose text starts with "Thermal Load [" is kept.
  for (QAction* Action : Menu.actions())
    if (Action->text().startsWith(QStringLiteral("Thermal Load [")))
      Thermal = Action;
  ASSERT_NE(Thermal, nullptr);
  // Triggering the action switches to the diagram with Y set to 52 and Upper set to -1.
  Thermal->trigger();
  EXPECT_EQ(S.M().GetCurrentView()->Name, "diagram");
  EXPECT_EQ(S.M().GetCustomGraph().Y, 52);
  EXPECT_EQ(S.M().GetCustomGraph().Upper, -1);

  // A press without both keys opens nothing.
  QTest::mousePress(&Bar, Qt::LeftButton, Qt::ControlModifier, QPoint(Bar.width() - 40, 5));
  EXPECT_FALSE(Menu.isVisible());
}

} // namespace
} // namespace strovia::test
