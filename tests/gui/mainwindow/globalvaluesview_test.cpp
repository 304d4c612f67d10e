// The global values list as the user sees and works it: what the view
// lists per mode and design, its keys, mouse, tooltips, copy and the
// double-click actions.

#include "data/segmentdata.h"
#include "gui/mainwindow/globalvaluesmodel.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/segmentlistview.h"
#include "motion/segmentfactory.h"
#include "windowfixture.h"
#include "workspace/globalvalues.h"

#include <QClipboard>
#include <QTabBar>
#include <QTest>

namespace strovia::test {
namespace {

// Caption and value of every line the view shows; sections as "[caption]".
std::vector<std::pair<QString, QString>> Shown(const TGlobalValuesView& AView) {
  std::vector<std::pair<QString, QString>> Lines;
  const QAbstractItemModel& Model = *AView.model();
  for (int Row = 0; Row < Model.rowCount(); ++Row) {
    QString Caption = Model.data(Model.index(Row, 0), Qt::DisplayRole).toString();
    // Section lines are bracketed, so a section can be told apart from a row with the same
    // caption, as in "[2nd Motor Setup]". Row indices of the view's model and of GetModel() are
    // taken to match.
    if (AView.GetModel().GetLine(Row).IsSection())
      Caption = QStringLiteral("[") + Caption + QStringLiteral("]");
    Lines.emplace_back(Caption, Model.data(Model.index(Row, 1), Qt::DisplayRole).toString());
  }
  return Lines;
}

// Section captions must be passed with their brackets to match.
bool Lists(const TGlobalValuesView& AView, const QString& ACaption) {
  for (const auto& [Caption, Value] : Shown(AView))
    if (Caption == ACaption)
      return true;
  return false;
}

// Returns the value of the first matching line.
QString ValueOf(const TGlobalValuesView& AView, const QString& ACaption) {
  for (const auto& [Caption, Value] : Shown(AView))
    if (Caption == ACaption)
      return Value;
  // A missing caption is a non-fatal failure, and the empty result is then not mistaken for an
  // empty value.
  ADD_FAILURE() << "not listed: " << ACaption.toStdString();
  return {};
}

// Finds the section by its caption in the workspace's list, because section indices are not fixed
// here.
int SectionOf(const TDesignWorkspace& AWorkspace, const std::string& ACaption) {
  const TGlobalValuesList& List = AWorkspace.GetGlobalValues();
  for (int Section = 0; Section < List.GetSectionCount(); ++Section)
    if (List.GetSection(Section).GetCaption() == ACaption)
      return Section;
  // Returns -1 after a non-fatal failure, so the caller carries on.
  ADD_FAILURE() << "no section " << ACaption;
  return -1;
}

// Copies the segment, changes only its stroke and applies it through the workspace, as an editor
// would.
void StretchSegment(TDesignWorkspace& AWorkspace, int AIndex, double AStroke) {
  TSegmentData Data;
  Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(AIndex));
  Data.SetDeltaStroke(AStroke);
  AWorkspace.EditSegment(AIndex, Data);
}

struct TValuesSession : TWindowSession {
  TGlobalValuesView& V() { return M().GetGlobalValuesView(); }
  // Collapsed sections list no rows, so the tests expand the sections they read.
  void Expand(const std::string& ASection) { V().SetExpanded(SectionOf(W(), ASection), true); }
};

TEST(GlobalValuesView, AModeSwitchReplacesTheRowsOfTheMode) {
  TValuesSession S;
  S.Expand("Motor Data");
  const QStringList LinearOnly{QStringLiteral("Stator Type"), QStringLiteral("Slider Type"),
                               QStringLiteral("Guide Type"),  QStringLiteral("Slider Mounting"),
                               QStringLiteral("Moving Part"), QStringLiteral("Reference Position")};
  for (const QString& Caption : LinearOnly)
    EXPECT_TRUE(Lists(S.V(), Caption)) << Caption.toStdString();
  EXPECT_TRUE(Lists(S.V(), QStringLiteral("Max Force")));
  EXPECT_FALSE(Lists(S.V(), QStringLiteral("Max Torque")));

  // The NewRotary action replaces the design with a rotary one, and the list follows.
  S.M().GetAction(TMainCommand::NewRotary)->trigger();
  for (const QString& Caption : LinearOnly)
    EXPECT_FALSE(Lists(S.V(), Caption)) << Caption.toStdString();
  EXPECT_FALSE(Lists(S.V(), QStringLiteral("Max Force")));
  EXPECT_TRUE(Lists(S.V(), QStringLiteral("Max Torque")));
  EXPECT_FALSE(ValueOf(S.V(), QStringLiteral("Max Torque")).isEmpty());
}

TEST(GlobalValuesView, SegmentResultsFollowTheSelectedRow) {
  TValuesSession S;
  S.Expand("Segment Results");
  // -1 clears the selection, which leaves the segment result values empty.
  S.W().SetSelectedSegment(-1);
  EXPECT_EQ(ValueOf(S.V(), QStringLiteral("Segment Stroke")), QString()) << "no selection";
  EXPECT_EQ(ValueOf(S.V(), QStringLiteral("Peak Force")), QString());

  // Clicking a segment in the list fills them.
  TSegmentListView& List = S.M().GetSegmentListView();
  const QRect Row0 = List.visualRect(List.model()->index(0, 0));
  // A click at the centre of the first row in the viewport selects that segment.
  QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, Row0.center());
  EXPECT_EQ(S.M().SelectedSegment(), 0);
  EXPECT_FALSE(ValueOf(S.V(), QStringLiteral("Segment Stroke")).isEmpty());
  EXPECT_FALSE(ValueOf(S.V(), QStringLiteral("Peak Force")).isEmpty());
}

TEST(GlobalValuesView, AStrokeBeyondTheMotorShowsNotValid) {
  TValuesSession S;
  S.Expand("Supply/Regeneration");
  S.Expand("Power Dissipation");
  EXPECT_NE(ValueOf(S.V(), QStringLiteral("Peak Supply")), QStringLiteral("not valid"));
  // Segment 0 gets a stroke of 2.0 and segment 2 a stroke of -2.0, both through EditSegment.
  StretchSegment(S.W(), 0, 2.0);
  StretchSegment(S.W(), 2, -2.0);
  for (const QString& Caption :
       {QStringLiteral("Peak Supply"), QStringLiteral("Mean Supply"),
        QStringLiteral("Mean Braking Power"), QStringLiteral("Max Braking Pulse"),
        QStringLiteral("Min Link Voltage"), QStringLiteral("Actual")})
    EXPECT_EQ(ValueOf(S.V(), Caption), QStringLiteral("not valid")) << Caption.toStdString();
}

TEST(GlobalValuesView, TheSecondMotorSectionNeedsACoupledCooling) {
  TValuesSession S;
  S.Expand("Power Dissipation");
  EXPECT_FALSE(Lists(S.V(), QStringLiteral("[2nd Motor Setup]")));
  EXPECT_FALSE(Lists(S.V(), QStringLiteral("2nd Motor Derating")));
  // The twin plate couples a second motor.
  S.W().Edit(EditCaption::GlobalSettings, [&] { S.W().GetGlobData().SetCoolingType(6); });
  EXPECT_TRUE(Lists(S.V(), QStringLiteral("[2nd Motor Setup]")));
  EXPECT_TRUE(Lists(S.V(), QStringLiteral("2nd Motor Derating")));
}

TEST(GlobalValuesView, CopyTakesTheValueOfARowAndNothingOfASection) {
  TValuesSession S;
  QClipboard& Clipboard = *QApplication::clipboard();
  S.V().setFocus();
  const int MotorSetup = SectionOf(S.W(), "Motor Setup");
  // A row of -1 selects the section's own line.
  S.V().SelectLine({MotorSetup, -1});
  // A known text, so the test can show that a copy on a section line writes nothing.
  Clipboard.setText(QStringLiteral("untouched"));
  QTest::keyClick(&S.V(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard.text(), QStringLiteral("untouched"));

  // Down moves to the next line, which the assertion below requires to be a row.
  QTest::keyClick(&S.V(), Qt::Key_Down);
  const std::optional<TGlobalValueLine> Line = S.V().SelectedLine();
  ASSERT_TRUE(Line && !Line->IsSection());
  QTest::keyClick(&S.V(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard.text().toStdString(), S.W().GetGlobalValues().GetRow(*Line).GetValueText());
  EXPECT_FALSE(Clipboard.text().isEmpty());
  // The copy goes only to the system clipboard and not to the segment clipboard.
  EXPECT_FALSE(S.W().CanPasteSegment()) << "the list's copy is no segment copy";
}

TEST(GlobalValuesView, KeysAndTheMouseOpenAndCloseSections) {
  TValuesSession S;
  const int Load = SectionOf(S.W(), "Load Setup");
  const TGlobalValuesList& List = S.W().GetGlobalValues();
  ASSERT_FALSE(List.GetSection(Load).IsExpanded());
  S.V().setFocus();
  S.V().SelectLine({Load, -1});
  // Right expands the section and Left collapses it; Return expands it again here.
  QTest::keyClick(&S.V(), Qt::Key_Right);
  EXPECT_TRUE(List.GetSection(Load).IsExpanded());
  EXPECT_TRUE(Lists(S.V(), QStringLiteral("Load Mass")));
  QTest::keyClick(&S.V(), Qt::Key_Left);
  EXPECT_FALSE(List.GetSection(Load).IsExpanded());
  QTest::keyClick(&S.V(), Qt::Key_Return);
  EXPECT_TRUE(List.GetSection(Load).IsExpanded());

  // Backspace on a row closes its section and selects the section line.
  QTest::keyClick(&S.V(), Qt::Key_Down);
  QTest::keyClick(&S.V(), Qt::Key_Down);
  // Two Downs from the section line reach a row of the same section.
  ASSERT_EQ(S.V().SelectedLine()->Section, Load);
  QTest::keyClick(&S.V(), Qt::Key_Backspace);
  EXPECT_FALSE(List.GetSection(Load).IsExpanded());
  // Backspace moves the selection back up to the section's own line.
  EXPECT_EQ(S.V().SelectedLine(), (TGlobalValueLine{Load, -1}));

  // A press on the section's picture toggles it; further right it only
  // selects, and a double click there toggles.
  const QRect Rect = S.V().visualRect(S.V().model()->index(S.V().GetModel().RowOf({Load, -1}), 0));
  QTest::mouseClick(S.V().viewport(), Qt::LeftButton, {},
                    QPoint(Rect.left() + 6, Rect.center().y()));
  EXPECT_TRUE(List.GetSection(Load).IsExpanded());
  QTest::mouseClick(S.V().viewport(), Qt::LeftButton, {},
                    QPoint(Rect.left() + 60, Rect.center().y()));
  EXPECT_TRUE(List.GetSection(Load).IsExpanded());
  QTest::mouseDClick(S.V().viewport(), Qt::LeftButton, {},
                     QPoint(Rect.left() + 60, Rect.center().y()));
  EXPECT_FALSE(List.GetSection(Load).IsExpanded());
}

TEST(GlobalValuesView, ADoubleClickOnAResultShowsItsDiagram) {
  TValuesSession S;
  S.Expand("Global Results");
  const TGlobalValuesModel& Model = S.V().GetModel();
  int Row = -1;
  // The loop keeps the last row with this caption; only one is expected.
  for (int R = 0; R < Model.rowCount(); ++R)
    if (Model.data(Model.index(R, 0), Qt::DisplayRole).toString() ==
        QStringLiteral("Peak Thermal Load"))
      Row = R;
  ASSERT_GE(Row, 0);
  EXPECT_TRUE(Model.data(Model.index(Row, 0), Qt::ToolTipRole)
                  .toString()
                  .contains(QStringLiteral("diagram")));
  const QRect Rect = S.V().visualRect(Model.index(Row, 1));
  // The double click lands on the value column of the result's row.
  QTest::mouseDClick(S.V().viewport(), Qt::LeftButton, {}, Rect.center());
  ASSERT_NE(S.M().GetCurrentView(), nullptr);
  EXPECT_EQ(S.M().GetCurrentView()->Name, "diagram");
  EXPECT_EQ(S.M().GetCustomGraph().X, 0);
  EXPECT_EQ(S.M().GetCustomGraph().Y, 52) << "Thermal Load";
  // Showing the diagram does not mark the design as modified.
  EXPECT_FALSE(S.W().GetModified());
}

} // namespace
} // namespace strovia::test
