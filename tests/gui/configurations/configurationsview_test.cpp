/*
 * Exercises the configurations view through real mouse and keyboard input on a shown window,
 * checking that widgets and the filter engine stay in step. The fixture builds a finder session,
 * shows the view at a fixed size and offers shortcuts to the engine, the view manager, the result
 * model and its tree view, plus helpers that click rows and headers at their on-screen rectangles.
 * Each test acts on the widgets, then compares labels, row counts and the selected object with
 * what the engine reports. Some tests also watch the delayed list refresh, the modal reset
 * question, the wait notice and the workspace's notifications and undo.
 */
#include "data/coolingdata.h"
#include "data/globdata.h"
#include "data/referenceentry.h"
#include "drawing/textcodec.h"
#include "finderfixture.h"
#include "gui/configurations/clicklabel.h"
#include "gui/configurations/configurationsview.h"
#include "gui/configurations/filtertopicview.h"
#include "gui/configurations/filterviewmanager.h"
#include "gui/configurations/rangeslider.h"
#include "gui/configurations/resultlistmodel.h"
#include "gui/configurations/viewcontrol.h"
#include "selection/minmaxfilter.h"
#include "selection/motorpropertyentries.h"
#include "selection/propertyfilter.h"
#include "selection/systemdata.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// The number in brackets at the end of a line or label ("K25 (12)").
int CountIn(const QString& AText) {
  // "K25 (12)" gives 12; text without bracketed digits at its very end gives -1, which compares
  // below any real count.
  const QRegularExpressionMatch Match =
      QRegularExpression(QStringLiteral("\\((\\d+)\\)$")).match(AText);
  return Match.hasMatch() ? Match.captured(1).toInt() : -1;
}

int ItemsIn(const QLabel& ALabel) {
  // The text before the first space is read as the number, so "42 Items" gives 42; toInt yields 0
  // when that part is not a number.
  return ALabel.text().section(QLatin1Char(' '), 0, 0).toInt();
}

class ConfigurationsViewTest : public ::testing::Test {
protected:
  // View is built from Session.Workspace; Session is declared first, so it exists before the view
  // and is destroyed after it.
  ConfigurationsViewTest() : View(Session.Workspace) {
    View.resize(1400, 900);
    View.show();
    // Making the view the active window lets focus and the key clicks of the tests reach its
    // widgets.
    QApplication::setActiveWindow(&View);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
  }

  TFilterModelManager& Engine() { return Session.Finder.GetFilterModelManager(); }
  TFilterViewManager& Manager() { return View.GetFilterViewManager(); }
  TResultListModel& Model() { return Manager().GetResultListModel(); }
  QTreeView& List() { return Manager().GetDataListView(); }
  // Clicking the caption toggles the topic, so it is clicked only when collapsed; an unconditional
  // click would close an open topic.
  TFilterTopicView& ExpandedTopic(int AFilter) {
    TFilterTopicView& Topic = Manager().GetTopic(AFilter);
    if (!Topic.GetFilterModel().IsExpanded())
      QTest::mouseClick(&Topic.GetCaptionLabel(), Qt::LeftButton);
    EXPECT_TRUE(Topic.GetFilterModel().IsExpanded());
    return Topic;
  }
  void ClickRow(int ARow) {
    // The click lands at the centre of the row's column-0 cell, in viewport coordinates, as the
    // tree view expects.
    const QRect Rect = List().visualRect(Model().index(ARow, 0));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, Rect.center());
  }
  void DoubleClickRow(int ARow) {
    const QRect Rect = List().visualRect(Model().index(ARow, 0));
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, Rect.center());
  }
  void ClickHeader(int AColumn) {
    QHeaderView& Header = *List().header();
    // Five pixels into the section so the click falls inside it rather than on the border with the
    // previous column.
    QTest::mouseClick(Header.viewport(), Qt::LeftButton, {},
                      QPoint(Header.sectionViewportPosition(AColumn) + 5, Header.height() / 2));
  }
  // The first row holding a configuration, expanding a group when needed.
  int FirstConfigurationRow() {
    // In the flat list row 0 already holds a configuration and is returned at once.
    for (int Row = 0; Row < Model().rowCount(); ++Row) {
      if (Model().ObjectAt(Row) != nullptr)
        return Row;
    }
    // Reached only when no visible row holds a configuration, i.e. a grouped list with every group
    // closed; opening group 0 puts its first configuration at row 1, otherwise -1.
    ClickRow(0); // a group row: opens it
    return Model().ObjectAt(1) != nullptr ? 1 : -1;
  }

  TFinderSession Session;
  TConfigurationsView View;
};

TEST_F(ConfigurationsViewTest, ANewViewShowsTheDefaultFiltersAndTheResultCount) {
  // One topic per motor filter; a new view has three filters active.
  EXPECT_EQ(Manager().GetTopicCount(), MotorFilterCount);
  EXPECT_EQ(Manager().GetActiveFilterCount(), 3);
  EXPECT_FALSE(Manager().GetSummaryEmptyLabel().isVisible());
  // A topic shows its summary only while its filter is active, so an active default topic shows it
  // and the drive topic does not.
  EXPECT_TRUE(Manager().GetTopic(mfiDefaultSupply).GetSummaryLabel().isVisible());
  EXPECT_FALSE(Manager().GetTopic(mfiDrive).GetSummaryLabel().isVisible());
  EXPECT_EQ(ItemsIn(Manager().GetResultCountLabel()), Engine().GetFilteredObjectCount());
  EXPECT_GT(Engine().GetFilteredObjectCount(), 0);
  // Grouped by motor: one row per motor with passing configurations.
  EXPECT_TRUE(Manager().GetStructViewAction().isChecked());
  // Grouped, every row is a motor group, so the row count equals the engine's result item count.
  EXPECT_EQ(Model().rowCount(), Engine().GetResultItemCount());
  EXPECT_TRUE(Model().GetSnapshot().GetRow(0).IsGroup());
  EXPECT_FALSE(Manager().GetSelectButton().isEnabled());

  // With every filter cleared the summary says so.
  Engine().Reset(false);
  // After Reset(false) no filter is active and the count falls back to every enabled object.
  EXPECT_TRUE(Manager().GetSummaryEmptyLabel().isVisible());
  EXPECT_EQ(ItemsIn(Manager().GetResultCountLabel()), Engine().GetEnabledObjectCount());
}

TEST_F(ConfigurationsViewTest, CheckingALineNarrowsTheCountsAndTheList) {
  TFilterTopicView& Topic = ExpandedTopic(mfiDrive);
  auto& Body = dynamic_cast<TPropertyFilterView&>(Topic.GetFilterView());
  // The drive with most configurations left.
  int Entry = -1;
  // Only visible lines are considered; the line with the largest bracketed count wins, the first
  // one on a tie.
  for (int I = 0; I < Body.GetPropertyFilter().GetPropertyCount(); ++I) {
    if (Body.GetLine(I).isVisible() &&
        (Entry < 0 || CountIn(Body.GetLine(I).GetText()) > CountIn(Body.GetLine(Entry).GetText())))
      Entry = I;
  }
  ASSERT_GE(Entry, 0);
  TViewControl& Line = Body.GetLine(Entry);
  const int Expected = CountIn(Line.GetText());
  ASSERT_GT(Expected, 0);
  // The count must be below the current total, otherwise ticking the line would not show any
  // narrowing.
  ASSERT_LT(Expected, Engine().GetFilteredObjectCount());

  // The select element starts at GetPosX(veSelect); 7 pixels in and halfway down the line hits it.
  QTest::mouseClick(&Line, Qt::LeftButton, {},
                    QPoint(Line.GetLayout().GetPosX(veSelect) + 7, TViewControlLayout::Height / 2));
  EXPECT_EQ(Line.GetState(veSelect), 1);
  EXPECT_EQ(Engine().GetFilteredObjectCount(), Expected);
  EXPECT_EQ(ItemsIn(Manager().GetResultCountLabel()), Expected);
  EXPECT_TRUE(Topic.GetResetLabel().isVisible());
  EXPECT_TRUE(Topic.GetSummaryLabel().isVisible());
  // Ticking the drive adds a fourth active filter to the three defaults.
  EXPECT_EQ(Manager().GetActiveFilterCount(), 4);
  // The flat list holds exactly the passing configurations, all of that drive.
  Manager().GetStructViewAction().trigger();
  // The structure action switched the list to flat, so there is one row per passing configuration.
  ASSERT_EQ(Model().rowCount(), Expected);
  const auto& Drive =
      dynamic_cast<const TDrivePropertyEntry&>(Body.GetPropertyFilter().GetPropertyEntry(Entry))
          .GetDrive();
  for (int Row = 0; Row < Model().rowCount(); ++Row)
    ASSERT_EQ(&ItemAs<TSystemData>(Model().ObjectAt(Row)->GetItem()).GetDrive(), &Drive);

  // Space on the focused line takes it back.
  Line.setFocus();
  QTest::keyClick(&Line, Qt::Key_Space);
  EXPECT_EQ(Line.GetState(veSelect), 0);
  // With the tick taken back the filter no longer narrows, so more rows are listed than before.
  EXPECT_GT(Model().rowCount(), Expected);
  EXPECT_FALSE(Topic.GetSummaryLabel().isVisible());
}

TEST_F(ConfigurationsViewTest, KeysMoveARangeHandleAndTheEditsCountsAndListFollow) {
  TFilterTopicView& Topic = ExpandedTopic(mfiMaxForce);
  auto& Body = dynamic_cast<TMinMaxFilterView&>(Topic.GetFilterView());
  TMinMaxFilter& Filter = Body.GetMinMaxFilter();
  TRangeSlider& Slider = Body.GetRangeSlider();
  Manager().GetStructViewAction().trigger(); // flat: rows are configurations
  // Flat row count before any limit, used to show the list shrinks only after the delay.
  const int Before = Model().rowCount();

  Slider.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Slider.hasFocus());
  // The expected limit is 20 % of the range above its minimum after two presses, within two
  // resolution steps; for a range of 0 to 500 it lands near 100.
  QTest::keyClick(&Slider, Qt::Key_PageUp);
  QTest::keyClick(&Slider, Qt::Key_PageUp);
  EXPECT_TRUE(Filter.IsMinLimited());
  EXPECT_FALSE(Filter.IsMaxLimited());
  EXPECT_NEAR(Filter.GetMinLimit() - Filter.GetMinValue(),
              0.2 * (Filter.GetMaxValue() - Filter.GetMinValue()), 2 * Filter.GetResolution());
  // The edit shows the limit formatted by the filter's own value-to-text function, so the
  // comparison uses the same formatting.
  EXPECT_EQ(Body.GetMinEdit().text(), ToQString(Filter.GetValToStr()(Filter.GetMinLimit())));
  EXPECT_EQ(Body.GetSmallerLabel().text(), QStringLiteral("(%1)").arg(Filter.GetSmallerCount()));
  EXPECT_EQ(Body.GetMatchLabel().text(), QStringLiteral("(%1)").arg(Filter.GetMatchCount()));
  EXPECT_GT(Filter.GetSmallerCount(), 0);
  EXPECT_EQ(ItemsIn(Manager().GetResultCountLabel()), Engine().GetFilteredObjectCount());
  EXPECT_TRUE(Body.GetMinSummaryLabel().isVisible());
  EXPECT_FALSE(Body.GetMaxSummaryLabel().isVisible());
  // The list waits for the keys to pause, then shows the new result.
  EXPECT_TRUE(Manager().IsResultListPending());
  EXPECT_EQ(Model().rowCount(), Before);
  // qWaitFor runs the event loop until the delayed list refresh has happened, for at most five
  // seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Manager().IsResultListPending(); }, 5000));
  EXPECT_EQ(Model().rowCount(), Engine().GetFilteredObjectCount());
  EXPECT_LT(Model().rowCount(), Before);

  // Tab passes to the maximum handle, which a hundredth step moves down.
  QTest::keyClick(&Slider, Qt::Key_Tab);
  EXPECT_TRUE(Slider.hasFocus());
  // Tab stays inside the slider and moves the focus from the minimum handle to the maximum handle.
  EXPECT_EQ(Slider.GetModel().GetFocusedHandle(), TRangeHandle::rhMax);
  QTest::keyClick(&Slider, Qt::Key_Left);
  EXPECT_TRUE(Filter.IsMaxLimited());
  EXPECT_TRUE(Body.GetMaxSummaryLabel().isVisible());
  EXPECT_EQ(Body.GetMaxEdit().text(), ToQString(Filter.GetValToStr()(Filter.GetMaxLimit())));

  // The maximum's "[x]" restores that side only.
  QTest::mouseClick(&Body.GetMaxSummaryLabel(), Qt::LeftButton);
  EXPECT_FALSE(Filter.IsMaxLimited());
  EXPECT_TRUE(Filter.IsMinLimited());
  // Home takes the minimum back to its end: the filter is off.
  QTest::keyClick(&Slider, Qt::Key_Backtab);
  // Backtab moves the focus back to the minimum handle; Home takes it to the range start, and with
  // the maximum already restored neither side is limited, so the filter turns off.
  QTest::keyClick(&Slider, Qt::Key_Home);
  EXPECT_FALSE(Filter.IsEnabled());
}

TEST_F(ConfigurationsViewTest, DraggingAHandleCountsLiveAndListsWhenLetGo) {
  TFilterTopicView& Topic = ExpandedTopic(mfiMaxForce);
  auto& Body = dynamic_cast<TMinMaxFilterView&>(Topic.GetFilterView());
  TMinMaxFilter& Filter = Body.GetMinMaxFilter();
  TRangeSlider& Slider = Body.GetRangeSlider();
  Manager().GetStructViewAction().trigger();
  const int Before = Model().rowCount();

  // The drag starts on the minimum handle's pixel position at the slider's base line, so the press
  // grabs that handle.
  const int Start = Slider.GetModel().GetPosMinLimit();
  const int Base = TRangeSliderModel::BaseLine;
  // The pointer is moved onto the handle before the press, as in a real drag.
  QTest::mouseMove(&Slider, QPoint(Start, Base));
  QTest::mousePress(&Slider, Qt::LeftButton, {}, QPoint(Start, Base));
  ASSERT_EQ(Slider.GetModel().GetState(), rssMinDragging);
  // Drags a third of the slider's width to the right while the button is held.
  QTest::mouseMove(&Slider, QPoint(Start + Slider.width() / 3, Base));
  // The counts follow the handle at once; the list waits.
  EXPECT_TRUE(Filter.IsMinLimited());
  EXPECT_EQ(Body.GetSmallerLabel().text(), QStringLiteral("(%1)").arg(Filter.GetSmallerCount()));
  EXPECT_EQ(ItemsIn(Manager().GetResultCountLabel()), Engine().GetFilteredObjectCount());
  // The filtered count drops at once during the drag, while the list still shows the old row
  // count.
  EXPECT_LT(Engine().GetFilteredObjectCount(), Before);
  EXPECT_TRUE(Manager().IsResultListPending());
  EXPECT_EQ(Model().rowCount(), Before);

  // Let go: the limit is the value under the handle and the list follows.
  QTest::mouseRelease(&Slider, Qt::LeftButton, {}, QPoint(Start + Slider.width() / 3, Base));
  EXPECT_EQ(Slider.GetModel().GetState(), rssIdle);
  // The limit is the value mapped back from the handle's final pixel position, so it matches what
  // the handle shows rather than the raw mouse position.
  EXPECT_DOUBLE_EQ(Filter.GetMinLimit(),
                   Slider.GetModel().PosToValue(Slider.GetModel().GetPosMinLimit()));
  // Releasing the button applies the list straight away instead of waiting for the delay.
  EXPECT_FALSE(Manager().IsResultListPending());
  EXPECT_EQ(Model().rowCount(), Engine().GetFilteredObjectCount());
}

TEST_F(ConfigurationsViewTest, RangeEditsApplyOnEnterEvenUnchangedAndOnLeavingWhenChanged) {
  TFilterTopicView& Topic = ExpandedTopic(mfiMaxStroke);
  auto& Body = dynamic_cast<TMinMaxFilterView&>(Topic.GetFilterView());
  TMinMaxFilter& Filter = Body.GetMinMaxFilter();
  // The middle of the whole range, turned into text with the filter's formatting.
  const double Middle = (Filter.GetMinValue() + Filter.GetMaxValue()) / 2;
  const QString MiddleText = ToQString(Filter.GetValToStr()(Middle));

  // Set by the program, not typed: leaving the field applies nothing...
  QLineEdit& Edit = Body.GetMinEdit();
  Edit.setFocus();
  // setText changes the text without typing; moving the focus away after it must not apply the
  // value.
  Edit.setText(MiddleText);
  Body.GetMaxEdit().setFocus();
  EXPECT_FALSE(Filter.IsMinLimited());
  // ...but Enter does.
  Edit.setFocus();
  Edit.setText(MiddleText);
  // Enter applies the text even though it was set, not typed.
  QTest::keyClick(&Edit, Qt::Key_Return);
  EXPECT_TRUE(Filter.IsMinLimited());
  // Within one resolution step because the value went through its text form.
  EXPECT_NEAR(Filter.GetMinLimit(), Middle, Filter.GetResolution());

  // Typed and left: applied; a minimum above the maximum stops at it.
  QLineEdit& MaxEdit = Body.GetMaxEdit();
  MaxEdit.setFocus();
  MaxEdit.selectAll();
  // Types the range minimum into the maximum edit; that is below the minimum limit just set to the
  // middle.
  QTest::keyClicks(&MaxEdit, ToQString(Filter.GetValToStr()(Filter.GetMinValue())));
  Edit.setFocus();
  // Exactly equal: the maximum is clamped to the minimum limit instead of crossing it.
  EXPECT_EQ(Filter.GetMaxLimit(), Filter.GetMinLimit());
  EXPECT_TRUE(Filter.IsMaxLimited());
}

TEST_F(ConfigurationsViewTest, ResetAllAsksAndPutsEveryFilterBackToItsDefault) {
  ExpandedTopic(mfiMaxForce);
  auto& Range = dynamic_cast<TMinMaxFilter&>(Engine().GetFilter(mfiMaxForce));
  // The range limit is set through the engine, not through the widgets, to prepare the reset.
  Range.SetMinLimit((Range.GetMinValue() + Range.GetMaxValue()) / 2);
  // The active count stays at 3 with the range filter on, so this leaves one default filter off;
  // after the reset the same count comes from the defaults back on and the range filter off.
  dynamic_cast<TPropertyFilter&>(Engine().GetFilter(mfiDefaultSupply))
      .GetPropertyEntry(0)
      .SetSelected(false);
  EXPECT_EQ(Manager().GetActiveFilterCount(), 3);

  // The zero-delay timer fires once the modal box's own event loop runs, so Answer must be called
  // before trigger(), which blocks until the box closes.
  const auto Answer = [](QMessageBox::StandardButton AButton) {
    QTimer::singleShot(0, [AButton] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(Box, nullptr);
      EXPECT_EQ(Box->text(), QStringLiteral("Reset all filters?"));
      Box->button(AButton)->click();
    });
  };
  Answer(QMessageBox::Cancel);
  // Cancel leaves the filters as they were, so the range filter stays on.
  Manager().GetResetAllAction().trigger();
  EXPECT_TRUE(Range.IsEnabled());

  Answer(QMessageBox::Ok);
  Manager().GetResetAllAction().trigger();
  EXPECT_FALSE(Range.IsEnabled());
  EXPECT_TRUE(Engine().GetFilter(mfiDefaultSupply).IsEnabled());
  EXPECT_EQ(Manager().GetActiveFilterCount(), 3);
  // The reset also closes every topic's content panel.
  for (int I = 0; I < Manager().GetTopicCount(); ++I)
    EXPECT_FALSE(Manager().GetTopic(I).GetContentPanel().isVisible()) << I;
  EXPECT_FALSE(Manager().GetTopic(mfiMaxForce).GetSummaryLabel().isVisible());
}

TEST_F(ConfigurationsViewTest, SwitchingBetweenGroupedAndFlatKeepsTheSelectedConfiguration) {
  const int Row = FirstConfigurationRow();
  // The list starts grouped with a group at row 0, so the first configuration is at row 1 or
  // later.
  ASSERT_GT(Row, 0);
  ClickRow(Row);
  TFilterObject* Selected = Model().ObjectAt(Row);
  ASSERT_NE(Selected, nullptr);
  EXPECT_TRUE(Manager().GetSelectButton().isEnabled());
  // The result label shows the finder's description of the selected configuration.
  EXPECT_EQ(Manager().GetResultTextLabel().text(), ToQString(Session.Finder.GetDescription()));
  EXPECT_EQ(Session.Finder.GetSelectedMotor(),
            &ItemAs<TSystemData>(Selected->GetItem()).GetMotor());

  Manager().GetStructViewAction().trigger();
  // Group index 0 is the flat list; the selection survives the switch.
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 0);
  EXPECT_EQ(Manager().GetSelectedObject(), Selected);

  // In the flat list take one from the far end; grouped again, its group
  // opens to show it.
  const int Last = Model().rowCount() - 1;
  // setCurrentIndex selects the last row by code rather than by click.
  List().setCurrentIndex(Model().index(Last, 0));
  TFilterObject* Far = Model().ObjectAt(Last);
  ASSERT_NE(Far, nullptr);
  Manager().GetStructViewAction().trigger();
  // Group index 1 is grouped again; the far selection is kept, its group opened.
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 1);
  EXPECT_EQ(Manager().GetSelectedObject(), Far);

  // Column 0 clicked as the sort column toggles the grouping; another
  // column makes the list flat and sorts by it.
  ClickHeader(0);
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 0);
  EXPECT_EQ(Manager().GetSelectedObject(), Far);
  ClickHeader(0);
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 1);
  // Column 7 is not the grouping column, so the list turns flat and is sorted by it.
  ClickHeader(7);
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 0);
  EXPECT_EQ(Engine().GetSortColumnIndex(), 7);
  EXPECT_EQ(List().header()->sortIndicatorSection(), 7);
  for (int I = 0; I < Engine().GetFilteredObjectCount(); ++I)
    ASSERT_EQ(Model().ObjectAt(I), &Engine().GetObject(I, true));
  EXPECT_EQ(Manager().GetSelectedObject(), Far);
}

TEST_F(ConfigurationsViewTest, GroupRowsOpenAndCloseByClickAndByKeys) {
  ASSERT_TRUE(Model().GetSnapshot().GetRow(0).IsGroup());
  const int Groups = Model().rowCount();
  TResultGroupItem* Group = Model().GroupAt(0);
  ClickRow(0);
  EXPECT_TRUE(Group->IsExpanded());
  // Opening a group inserts its filtered configurations below it, so the count grows by exactly
  // that number.
  EXPECT_EQ(Model().rowCount(), Groups + Group->GetFilteredCount());
  // Clicking the group row both opens it and makes it the selected row 0.
  EXPECT_EQ(Manager().GetSelectedIndex(), 0);
  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_Left);
  EXPECT_FALSE(Group->IsExpanded());
  EXPECT_EQ(Model().rowCount(), Groups);
  QTest::keyClick(&List(), Qt::Key_Right);
  EXPECT_TRUE(Group->IsExpanded());
  // A group row's texts: its count and motor, ". . ." where they differ.
  const QString Caption = Model().data(Model().index(0, 0)).toString();
  EXPECT_TRUE(Caption.startsWith(QStringLiteral("[%1] ").arg(Group->GetFilteredCount())));
  // Group captions are drawn in bold through the font role.
  EXPECT_EQ(Model().data(Model().index(0, 0), Qt::FontRole).value<QFont>().bold(), true);
}

TEST_F(ConfigurationsViewTest, ChoosingByButtonDoubleClickOrEnterReportsTheConfiguration) {
  std::vector<const TSystemData*> Chosen;
  QObject::connect(
      &View, &TConfigurationsView::configurationChosen,
      [&Chosen](const TSystemData& AConfiguration) { Chosen.push_back(&AConfiguration); });
  const int Row = FirstConfigurationRow();
  ASSERT_GT(Row, 0);
  const auto* Configuration = &ItemAs<TSystemData>(Model().ObjectAt(Row)->GetItem());

  // A group row's double-click chooses nothing.
  DoubleClickRow(0);
  // Double-clicking a group row, row 0 here, emits nothing.
  EXPECT_TRUE(Chosen.empty());
  ClickRow(Row);
  QTest::mouseClick(&Manager().GetSelectButton(), Qt::LeftButton);
  DoubleClickRow(Row);
  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_Return);
  // Button, double-click and Enter each report the configuration once, three entries in all.
  ASSERT_EQ(Chosen.size(), 3u);
  for (const TSystemData* C : Chosen)
    EXPECT_EQ(C, Configuration);
  // Choosing also sets the finder's drive and supply to those of the chosen configuration.
  EXPECT_EQ(Session.Finder.GetSelectedDrive(), &Configuration->GetDrive());
  EXPECT_EQ(Session.Finder.GetSelectedSupply(), &Configuration->GetSupply());
}

TEST_F(ConfigurationsViewTest, TheWaitNoticeGoesUpOnlyWhenTheRefreshBeforeWasSlow) {
  std::vector<bool> NoticeDuringRefresh;
  double Stroke = 0.1;
  // The source is called on every refresh, so recording the notice's visibility here shows whether
  // it was up during that refresh.
  Session.Finder.SetRequirementsSource([&] {
    NoticeDuringRefresh.push_back(View.GetNotice().isVisible());
    Stroke += 0.01; // a new cycle every time: the ranking runs
    return TApplicationRequirements{Stroke, 1.0, 10.0};
  });
  Session.Workspace.Refresh();
  Session.Workspace.Refresh();
  // Any refresh counts as slow now, the one before included: every further
  // refresh puts the notice up before it starts.
  View.SetSlowRefreshThreshold(0.0);
  Session.Workspace.Refresh();
  Session.Workspace.Refresh();
  // The first two refreshes run under the default threshold and show no notice; after the
  // threshold drops to zero both show it.
  EXPECT_EQ(NoticeDuringRefresh, (std::vector<bool>{false, false, true, true}));
  // The notice is hidden again once the refresh ends.
  EXPECT_FALSE(View.GetNotice().isVisible());
  EXPECT_EQ(View.GetNotice().text(),
            QStringLiteral("Updating the configuration list. Please wait..."));
}

// Counts the workspace's notifications.
class TCountingObserver final : public IWorkspaceObserver {
public:
  // Every notification counts once, whatever changes it reports.
  void WorkspaceChanged(TWorkspaceChanges) override { ++Count; }
  int Count = 0;
};

TEST_F(ConfigurationsViewTest, ChoosingAppliesTheConfigurationAsOneUndoStep) {
  // The design's five parts; the defaulted == compares the three pointers by address.
  struct TState {
    const TMotorData* Motor;
    const TElecData* Drive;
    const TSupplyData* Supply;
    int32_t Cooling;
    TMovingPart MovingPart;
    bool operator==(const TState&) const = default;
  };
  const TGlobData& Design = Session.Workspace.GetGlobData();
  const auto DesignState = [&Design] {
    return TState{Design.GetMotorData(), Design.GetActEloData(), Design.GetActSupData(),
                  Design.GetCoolingType(), Design.GetMotorConfig().MovingPart};
  };
  const auto StateOf = [](const TSystemData& AConfiguration) {
    const TReferenceEntry* Type = AConfiguration.GetCooling().GetCoolingType();
    // A configuration without a cooling type counts as cooling 0.
    return TState{&AConfiguration.GetMotor(), &AConfiguration.GetDrive(),
                  &AConfiguration.GetSupply(), Type != nullptr ? Type->GetRefId() : 0,
                  AConfiguration.GetMovingPart()};
  };
  const TState Before = DesignState();

  // A configuration that differs from the design in all five parts.
  Engine().Reset(false);
  // Every filter cleared and the list flat, so every enabled configuration is a row to search.
  Manager().GetStructViewAction().trigger();
  int Row = -1;
  // Stops at the first row whose configuration differs from the design in all five parts.
  for (int I = 0; I < Model().rowCount() && Row < 0; ++I) {
    const TState Candidate = StateOf(ItemAs<TSystemData>(Model().ObjectAt(I)->GetItem()));
    if (Candidate.Motor != Before.Motor && Candidate.Drive != Before.Drive &&
        Candidate.Supply != Before.Supply && Candidate.Cooling != Before.Cooling &&
        Candidate.MovingPart != Before.MovingPart)
      Row = I;
  }
  ASSERT_GE(Row, 0);
  const TState Chosen = StateOf(ItemAs<TSystemData>(Model().ObjectAt(Row)->GetItem()));
  // Scrolls the row into view so the clicks below hit its on-screen rectangle.
  List().scrollTo(Model().index(Row, 0));

  TCountingObserver Notifications;
  Session.Workspace.AddObserver(Notifications);
  int Refreshes = 0;
  // Only DesignUpdate steps are counted among the refresh steps.
  Session.Workspace.SetRefreshStepObserver([&Refreshes](TRefreshStep AStep) {
    Refreshes += AStep == TRefreshStep::DesignUpdate ? 1 : 0;
  });
  // The click selects the row; the double-click chooses it.
  ClickRow(Row);
  DoubleClickRow(Row);
  // Both observers are removed before the checks, so Notifications, a local, is not left
  // registered with the workspace.
  Session.Workspace.SetRefreshStepObserver({});
  Session.Workspace.RemoveObserver(Notifications);

  EXPECT_EQ(DesignState(), Chosen);
  // One design update and one notification: all five changes were applied together.
  EXPECT_EQ(Refreshes, 1);
  EXPECT_EQ(Notifications.Count, 1);
  EXPECT_EQ(Session.Workspace.GetUndoCaption(), "Choose Motor");
  EXPECT_TRUE(Session.Workspace.GetModified());

  Session.Workspace.Undo();
  EXPECT_EQ(DesignState(), Before);
  // A single undo restores the design and leaves nothing more to undo, so choosing was one step.
  EXPECT_FALSE(Session.Workspace.CanUndo());
}

TEST_F(ConfigurationsViewTest, CopyAllPutsTheCaptionsAndEveryRowOnTheClipboard) {
  // SkipEmptyParts drops empty pieces, so a trailing newline adds no line.
  const QStringList Lines = Manager().CopyAllText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A caption line plus one line per model row.
  ASSERT_EQ(Lines.size(), Model().rowCount() + 1);
  EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("Motor/Module\tMoving Part\tCooling")));
  EXPECT_EQ(Lines[1].section(QLatin1Char('\t'), 0, 0),
            Model().data(Model().index(0, 0)).toString());
  // Tab-separated, so each line has one tab fewer than there are columns.
  EXPECT_EQ(Lines[1].count(QLatin1Char('\t')), Engine().GetColumnCount() - 1);
}

} // namespace
} // namespace strovia::test
