/*
 * Drives the segment editor dialog directly. Open fills a context with fixed load and custom force
 * texts, sets the dialog up for a segment in the given mode, and waits until the window is exposed
 * and active so that key clicks reach it. Ok, Problems and ChooseLaw read the OK button and the
 * problem list, and pick a motion law by its combo text. The tests cover validation feedback, a
 * law that computes its duration, page switching blocked by failures, rotary labels, the
 * data-points button with its Ctrl variant, and keyboard access across modes, laws and pages.
 */
#include "analysis/editors/segmenteditorsetup.h"
#include "data/convertdatafactory.h"
#include "gui/customforce/datapointsdialog.h"
#include "gui/editors/dialogtestsupport.h"
#include "gui/segmenteditor/segmenteditordialog.h"
#include "motion/curveregistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace strovia {
namespace {

class SegmentEditorDialogTest : public testing::Test {
protected:
  void Open(TGlobalMode AMode = gmodLinear, TSegmentData AData = TSegmentData()) {
    Context.Mode = AMode;
    Context.LoadMassText = "12 kg";
    Context.Spring1Text = "not defined";
    Context.Spring2Text = "not defined";
    // Custom force 1 is enabled and force 2 is not; the rotary test ticks force 2 to raise its
    // problem line.
    Context.CustomForce[0] = {true, 1, "0..100 N @ [0..20 mm] *"};
    Context.CustomForce[1] = {false, 2, "None"};
    Dialog.SetUp(AData, false, Context);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  }

  QPushButton* Ok() const {
    // findChild with no name returns the dialog's first button box.
    return Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }
  QStringList Problems() const {
    QStringList Texts;
    const auto* List = Dialog.findChild<QListWidget*>(QStringLiteral("ProblemList"));
    for (int I = 0; I < List->count(); ++I)
      Texts << List->item(I)->text();
    return Texts;
  }
  void ChooseLaw(const char* AName) {
    auto* Combo = Dialog.findChild<QComboBox*>(QStringLiteral("LawCombo"));
    const int Index = Combo->findText(QString::fromLatin1(AName));
    ASSERT_GE(Index, 0) << AName;
    Combo->setCurrentIndex(Index);
    // Emitted by hand because setCurrentIndex does not send activated.
    emit Combo->activated(Index);
  }

  TConvertDataFactory Units;
  std::vector<TCurveType2> Registry = CreateCurveRegistry();
  TSegmentEditorContext Context;
  // Declared after Units and Registry, so both are constructed before the dialog is built from
  // them.
  TSegmentEditorDialog Dialog{Units, Registry};
};

TEST_F(SegmentEditorDialogTest, OkIsDisabledWhileAFieldFailsAndEnterTakesTheSegment) {
  Open();
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Edit Segment"));
  EXPECT_TRUE(Ok()->isEnabled());
  // The trailing "x" is not a known unit, so the value fails.
  test::TypeInto(Dialog.GetEdit(sefDuration), QStringLiteral("0.2 x"));
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_EQ(Problems(), QStringList{QStringLiteral("Duration (invalid value)")});
  // A failing field is shown in red text.
  EXPECT_EQ(Dialog.GetEdit(sefDuration)->palette().color(QPalette::Text), QColor(Qt::red));
  // Enter does not close the dialog while OK is disabled.
  QTest::keyClick(Dialog.GetEdit(sefDuration), Qt::Key_Return);
  EXPECT_TRUE(Dialog.isVisible());

  // "200" in the default time unit is 0.2 s; the stroke is typed with an explicit "m".
  test::TypeInto(Dialog.GetEdit(sefDuration), QStringLiteral("200"));
  test::TypeInto(Dialog.GetEdit(sefStroke), QStringLiteral("0.1 m"));
  EXPECT_TRUE(Ok()->isEnabled());
  EXPECT_TRUE(Problems().isEmpty());
  // The Sine law's results show at once in its disabled edits.
  EXPECT_FALSE(Dialog.GetEdit(sefSpeed)->isEnabled());
  // With 0.1 m over 0.2 s the mean speed is 0.5 m/s, and the expected peak 0.785398... is pi/2
  // times that.
  EXPECT_EQ(Dialog.GetEdit(sefSpeed)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidVelocity, 0.7853981633974483)));
  // With OK enabled, Return now accepts.
  QTest::keyClick(Dialog.GetEdit(sefStroke), Qt::Key_Return);
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Dialog.GetResult().GetDeltaTime(), 0.2);
  EXPECT_DOUBLE_EQ(Dialog.GetResult().GetDeltaStroke(), 0.1);
}

TEST_F(SegmentEditorDialogTest, PointToPointComputesTheDurationWhileTyping) {
  Open();
  ChooseLaw("Point to Point");
  // Before stroke, speed and ramps are given, the law cannot compute a duration, so OK is off and
  // the duration edit is read-only.
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_FALSE(Dialog.GetEdit(sefDuration)->isEnabled());
  test::TypeInto(Dialog.GetEdit(sefStroke), QStringLiteral("100"));
  test::TypeInto(Dialog.GetEdit(sefSpeed), QStringLiteral("0.5"));
  test::TypeInto(Dialog.GetEdit(sefAcceleration), QStringLiteral("10"));
  test::TypeInto(Dialog.GetEdit(sefDeceleration), QStringLiteral("10"));
  EXPECT_TRUE(Ok()->isEnabled());
  // With 100 mm, 0.5 m/s and 10 m/s² each ramp takes 0.05 s over 12.5 mm, and the remaining 75 mm
  // at 0.5 m/s take 0.15 s, so 0.05 + 0.15 + 0.05 = 0.25 s.
  EXPECT_EQ(Dialog.GetEdit(sefDuration)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidTime, 0.25)));
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("EndTimeLabel"))->text(),
            QString::fromStdString(Units.ToDefaultStr(uidTime, 0.25)));
}

TEST_F(SegmentEditorDialogTest, EscapeCancelsAndPagesSwitchOnlyWithoutFailures) {
  Open();
  auto* Pages = Dialog.findChild<QTabWidget*>(QStringLiteral("Pages"));
  // While a field fails, the page change is refused and the first page stays current.
  test::TypeInto(Dialog.GetEdit(sefStroke), QStringLiteral("?"));
  Pages->setCurrentIndex(1);
  EXPECT_EQ(Pages->currentIndex(), 0);
  test::TypeInto(Dialog.GetEdit(sefStroke), QStringLiteral("5"));
  Pages->setCurrentIndex(1);
  EXPECT_EQ(Pages->currentIndex(), 1);

  // A problem on the load page is reached by double-clicking its line.
  test::TypeInto(Dialog.GetEdit(sefMass), QStringLiteral("-2"));
  // A negative mass is reported with its own reason.
  EXPECT_EQ(Problems(), QStringList{QStringLiteral("Mass (negative value not allowed)")});
  // The failure on the load page now blocks leaving it.
  Pages->setCurrentIndex(0);
  EXPECT_EQ(Pages->currentIndex(), 1);
  // FocusProblem(0) focuses the edit behind the first problem line, which is on the current page.
  Dialog.FocusProblem(0);
  EXPECT_EQ(Pages->currentIndex(), 1);
  EXPECT_TRUE(Dialog.GetEdit(sefMass)->hasFocus());

  // Escape rejects the dialog and hides it.
  QTest::keyClick(&Dialog, Qt::Key_Escape);
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(SegmentEditorDialogTest, RotaryModeAndTheLoadPage) {
  Open(gmodRotary);
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("MassLabel"))->text(),
            QStringLiteral("&Moment of Intertia:"));
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("ForceLabel"))->text(),
            QStringLiteral("&External Torque:"));
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("GlobalMassLabel"))->text(),
            QStringLiteral("Global: 12 kg"));
  auto* Box = Dialog.findChild<QCheckBox*>(QStringLiteral("CustomForce2Box"));
  EXPECT_EQ(Box->text(), QStringLiteral("Custom Force #&2: None"));
  // Ticking force 2, which is off, adds a problem line, yet OK stays enabled, so this problem does
  // not block taking the segment.
  Box->click();
  EXPECT_EQ(Problems(),
            QStringList{QStringLiteral("Custom Force #2 not enabled or not in segment mode")});
  EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(SegmentEditorDialogTest, DataButtonEditsPositionsOrWithCtrlTheExtraForces) {
  Open();
  auto* DataButton = Dialog.findChild<QPushButton*>(QStringLiteral("DataButton"));
  // The data button appears only for the Custom law.
  EXPECT_FALSE(DataButton->isVisible());
  ChooseLaw("Custom");
  EXPECT_TRUE(DataButton->isVisible());

  QString Warning;
  QString Text;
  bool Ctrl = false;
  // These hooks replace the Ctrl key state and the running of the data-points dialog, so no modal
  // window opens and the test sets the memo text itself.
  Dialog.IsCtrlHeld = [&Ctrl] { return Ctrl; };
  Dialog.RunDataPoints = [&](TDataPointsDlg& D) {
    D.ShowWarning = [&Warning](const QString& AText) { Warning = AText; };
    // Without Ctrl the memo holds the 101 default positions; with Ctrl it holds an empty list,
    // which still counts as one line.
    EXPECT_EQ(D.GetMemo()->toPlainText().count(QLatin1Char('\n')) + 1,
              Ctrl ? 1 : 101); // the defaults, or an empty list
    D.GetMemo()->setPlainText(Text);
    // Whatever CheckClose returns decides whether the dialog's points are taken.
    return D.CheckClose();
  };
  QStringList Lines;
  // 19 values, 0 to 18, are one short of the minimum of 20, so a warning is shown and the 101
  // defaults stay.
  for (int I = 0; I < 19; ++I)
    Lines << QString::number(I);
  Text = Lines.join(QLatin1Char('\n'));
  DataButton->click();
  EXPECT_EQ(Warning, QStringLiteral("A minimum of 20 sample points is required"));
  EXPECT_EQ(Dialog.GetModel().GetDataPoints(false).size(), 101u);

  Lines << QStringLiteral("19");
  Text = Lines.join(QLatin1Char('\n'));
  DataButton->click();
  // With 20 values, 0 to 19, the points are taken, and the stroke becomes 19 mm: the last value,
  // and also its distance from the first.
  EXPECT_EQ(Dialog.GetModel().GetDataPoints(false).size(), 20u);
  EXPECT_EQ(Dialog.GetEdit(sefStroke)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidLength, 0.019)));

  // Ctrl switches the button to the extra-force list.
  Ctrl = true;
  Text = QString();
  Warning.clear();
  DataButton->click();
  EXPECT_TRUE(Warning.isEmpty()); // an empty extra-force list is accepted
  EXPECT_TRUE(Dialog.GetModel().GetDataPoints(true).empty());
}

TEST_F(SegmentEditorDialogTest, EveryControlHasKeyboardAccessAndNoTextIsClipped) {
  for (TGlobalMode Mode : {gmodLinear, gmodRotary}) {
    Open(Mode);
    for (const char* Law : {"Limited Jerk", "Custom"}) {
      ChooseLaw(Law);
      auto* Pages = Dialog.findChild<QTabWidget*>(QStringLiteral("Pages"));
      for (int Page = 0; Page < 2; ++Page) {
        Pages->setCurrentIndex(Page);
        // qWait lets pending events run after the page switch, before the widgets are measured.
        QTest::qWait(1);
        EXPECT_EQ(test::ControlsWithoutKeyboardAccess(&Dialog), std::vector<std::string>{}) << Law;
        EXPECT_EQ(test::ClippedTexts(&Dialog), std::vector<std::string>{}) << Law;
        if (std::string(Law) == "Custom")
          test::SaveScreenshot(&Dialog, QStringLiteral("segment-editor-%1-page%2")
                                            .arg(Mode == gmodRotary ? QStringLiteral("rotary")
                                                                    : QStringLiteral("linear"))
                                            .arg(Page + 1));
      }
      // Each law or mode starts again from the first page.
      Pages->setCurrentIndex(0);
    }
  }
}

} // namespace
} // namespace strovia
