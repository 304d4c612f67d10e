/*
 * Drives the motor list frame through its widgets as a user would, with no finder in the
 * workspace. The fixture fills the frame from the catalogue's motor data and shows the linear
 * mode. Each test then compares the list model with counts taken straight from that motor data.
 * Filters are ticked through their list items, sorting comes from a header click, and modal
 * dialogs are driven by zero-delay timers queued before the blocking call, so the clicks land once
 * the dialog's event loop runs.
 */
#include "data/convertunitid.h"
#include "data/datafilemanager.h"
#include "data/motdatamanager.h"
#include "data/motordata.h"
#include "drawing/textcodec.h"
#include "finderfixture.h"
#include "gui/configurations/filterdatadisplay.h"
#include "gui/configurations/framedialog.h"
#include "gui/configurations/motorframe.h"
#include "selection/motorlist/motorfilterentries.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace strovia::test {
namespace {

class MotorFrameTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so Settings, User and Workspace exist before Frame
  // reads the workspace's units and catalogue files. Init loads the motor data before Update picks
  // which mode's motors are listed.
  MotorFrameTest()
      : Workspace(User, WithoutFinder()),
        Frame(Workspace.GetUnits(), TUserGroupTexts::Of(Workspace.GetCatalog().GetFiles()),
              &Owner) {
    Frame.Init(Motors());
    Frame.Update(gmodLinear);
  }
  const TMotDataManager& Motors() { return Workspace.GetCatalog().GetMotData(); }
  QAbstractItemModel& Rows() { return *Frame.GetListView().model(); }

  // The same options as the finder session, but with the motor finder switched off, since the
  // frame needs only the catalogue's motor data.
  TWorkspaceOptions WithoutFinder() {
    TWorkspaceOptions Options = FinderOptions(Settings.path().toStdString());
    Options.MotorFinder = false;
    return Options;
  }

  // Declared first because WithoutFinder reads its path while Workspace is being initialised.
  QTemporaryDir Settings;
  TQuietUser User;
  TDesignWorkspace Workspace;
  // Parent of the frame; the dialog test checks that the frame is handed back to it.
  QWidget Owner;
  TMotorFrame Frame;
};

TEST_F(MotorFrameTest, ListsTheMotorsOfTheModeAndNarrowsThemByTheTickedFamily) {
  EXPECT_EQ(Rows().rowCount(), Motors().LinearMotorCount());
  EXPECT_EQ(Frame.GetCurrentMotor(), Motors().GetDefaultLinearMotor());
  EXPECT_EQ(Frame.GetMotorLabel().text(), ToQString(Motors().GetDefaultLinearMotor()->GetName()));

  QListWidget& Families = Frame.GetFilterDisplay().GetBox(TMotorFrameModel::fcFamily);
  ASSERT_GT(Families.count(), 1);
  EXPECT_EQ(Frame.GetFilterDisplay().GetTitle(TMotorFrameModel::fcFamily).text(),
            QStringLiteral("Motor family"));
  // Ticking a family narrows the list at once. The expected count compares the family pointer of
  // every linear motor with that of the first motor still listed.
  Families.item(0)->setCheckState(Qt::Checked);
  const TReferenceEntry* Family = Frame.GetModel().GetMotor(0)->GetMotorFamily();
  int OfFamily = 0;
  for (int I = 0; I < Motors().LinearMotorCount(); ++I)
    OfFamily += Motors().GetLinearMotorAtIndex(I)->GetMotorFamily() == Family ? 1 : 0;
  EXPECT_EQ(Rows().rowCount(), OfFamily);
  // Guards against a family that holds every motor, which would let the count check pass without
  // any filtering.
  EXPECT_LT(OfFamily, Motors().LinearMotorCount());
  EXPECT_EQ(Rows().data(Rows().index(0, 0)).toString(),
            ToQString(Frame.GetModel().GetMotor(0)->GetName()));

  QTest::mouseClick(&Frame.GetResetButton(), Qt::LeftButton);
  EXPECT_EQ(Rows().rowCount(), Motors().LinearMotorCount());
  EXPECT_EQ(Families.item(0)->checkState(), Qt::Unchecked);

  // In rotary mode the short-stroke column holds "N/A" rather than a number.
  Frame.Update(gmodRotary);
  EXPECT_EQ(Rows().rowCount(), Motors().RotMotCount());
  EXPECT_EQ(Rows().data(Rows().index(0, TMotorFrameModel::mcShortStroke)).toString(),
            QStringLiteral("N/A"));
}

TEST_F(MotorFrameTest, AHeaderClickSortsByThatColumn) {
  QHeaderView& Header = *Frame.GetListView().header();
  // The header must be shown and laid out for sectionViewportPosition to give a real pixel; the +5
  // keeps the click off the section's left edge.
  Owner.resize(1200, 600);
  Frame.resize(1200, 600);
  Owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Owner));
  QTest::mouseClick(Header.viewport(), Qt::LeftButton, {},
                    QPoint(Header.sectionViewportPosition(TMotorFrameModel::mcMaxForce) + 5,
                           Header.height() / 2));
  EXPECT_EQ(Frame.GetModel().GetSortColumn(), TMotorFrameModel::mcMaxForce);
  EXPECT_EQ(Header.sortIndicatorSection(), TMotorFrameModel::mcMaxForce);
  // Ascending order, where the factor 1 + 1e-12 lets equal forces that differ only in their last
  // bits pass.
  for (int Row = 1; Row < Frame.GetModel().GetMotorCount(); ++Row)
    EXPECT_LE(Frame.GetModel().GetMotor(Row - 1)->CalcForceMaxAt25C(),
              Frame.GetModel().GetMotor(Row)->CalcForceMaxAt25C() * (1 + 1e-12));
}

TEST_F(MotorFrameTest, TheHostDialogReturnsTheMotorAndHandsTheFrameBack) {
  TFrameDialog Dialog;
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Motor Selection"));
  const TMotorData* Third = Frame.GetModel().GetMotor(2);
  ASSERT_NE(Third, nullptr);
  // A double-click on a motor chooses it and closes the dialog with OK.
  QTimer::singleShot(0, [this, &Dialog] {
    if (!QTest::qWaitForWindowExposed(&Dialog)) {
      ADD_FAILURE() << "dialog not shown";
      Dialog.reject();
      return;
    }
    QTreeView& List = Frame.GetListView();
    const QPoint Where = List.visualRect(List.model()->index(2, 0)).center();
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, Where);
    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, Where);
    // Should the double-click not close it, fail instead of hanging.
    if (Dialog.isVisible())
      Dialog.done(-1);
  });
  EXPECT_EQ(Dialog.ShowModalWithFrame(Frame), QDialog::Accepted);
  EXPECT_EQ(Frame.GetCurrentMotor(), Third);
  EXPECT_EQ(Frame.GetMotorLabel().text(), ToQString(Third->GetName()));
  // After the modal call the frame is back under Owner and hidden, ready for the next showing.
  EXPECT_EQ(Frame.parentWidget(), &Owner);
  EXPECT_FALSE(Frame.isVisible());

  // Cancel closes it without OK; the motor picked before stays current.
  QTimer::singleShot(0, [this] { Frame.GetCancelButton().click(); });
  // The second and third showings start from the motor already chosen, so Cancel, and then OK with
  // no new pick, both leave Third current.
  EXPECT_EQ(Dialog.ShowModalWithFrame(Frame), QDialog::Rejected);
  EXPECT_EQ(Frame.parentWidget(), &Owner);
  QTimer::singleShot(0, [this] { Frame.GetOkButton().click(); });
  EXPECT_EQ(Dialog.ShowModalWithFrame(Frame), QDialog::Accepted);
  EXPECT_EQ(Frame.GetCurrentMotor(), Third);
}

TEST_F(MotorFrameTest, ADoubleClickedBoundAsksForItsValueInTheDisplayUnit) {
  Frame.resize(1200, 600);
  Owner.resize(1200, 600);
  Owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Owner));
  // Item 1 of the stroke box is taken to be entry 1 of the stroke filter container, the minimum
  // bound cast below.
  QListWidget& Stroke = Frame.GetFilterDisplay().GetBox(TMotorFrameModel::fcStroke);
  auto& MinStroke =
      dynamic_cast<TMotorMinMaxFilter&>(Frame.GetModel()
                                            .GetFilterManager()
                                            .GetFilterContainer(TMotorFrameModel::fcStroke)
                                            .GetFilterEntry(1));
  // 0.2 in base length units, written as text in the display unit; the filter must store it back
  // as 0.2.
  const QString Typed = ToQString(Workspace.GetUnits().ToDefaultStr(uidLength, 0.2));
  QString Prompt;
  // Queued before the double-click because the double-click opens a modal input dialog and blocks.
  // The by-reference captures stay valid because that dialog closes before this test body goes on.
  QTimer::singleShot(0, [&] {
    auto* Dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (Dialog == nullptr) {
      ADD_FAILURE() << "no input dialog";
      return;
    }
    Prompt = Dialog->labelText();
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Change filter value"));
    Dialog->setTextValue(Typed);
    Dialog->accept();
  });
  // The first click selects item 1 and the double-click on the same point opens the editor.
  const QPoint OnText = Stroke.visualItemRect(Stroke.item(1)).center();
  QTest::mouseClick(Stroke.viewport(), Qt::LeftButton, {}, OnText);
  QTest::mouseDClick(Stroke.viewport(), Qt::LeftButton, {}, OnText);
  EXPECT_TRUE(Prompt.startsWith(QStringLiteral("Min: ")));
  EXPECT_NEAR(MinStroke.GetFilterValue(), 0.2, 1e-9);
  EXPECT_EQ(Stroke.item(1)->text(), QStringLiteral("Min: %1 [edit]").arg(Typed));

  // Ticked, it lists only motors whose extended stroke reaches 0.2 m.
  Stroke.item(1)->setCheckState(Qt::Checked);
  // The ticked bound must keep some motors and drop others, so the per-row check below cannot pass
  // on an empty or unfiltered list.
  ASSERT_GT(Rows().rowCount(), 0);
  EXPECT_LT(Rows().rowCount(), Motors().LinearMotorCount());
  for (int Row = 0; Row < Frame.GetModel().GetMotorCount(); ++Row)
    EXPECT_GE(Frame.GetModel().GetMotor(Row)->CalcDefaultLongStroke(), 0.2);
}

} // namespace
} // namespace strovia::test
