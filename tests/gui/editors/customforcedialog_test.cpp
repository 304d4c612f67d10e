/*
 * Widget tests of the custom force dialog, driven as a user drives it, against a fixture that
 * holds a unit factory, two segment records and one custom force element. The fixture numbers the
 * segments and gives the element an enumerator over them. Open sets the dialog up with a title,
 * the element, a global mode and a two-row segment list, then waits until the window is exposed
 * and active so that keystrokes reach it. The tests cover the empty-element message, fields filled
 * from pasted points, Escape leaving everything as it was, Execute writing accepted values into
 * the element and segment flags, and keyboard access in both modes.
 */
#include "data/convertdatafactory.h"
#include "data/segmentdata.h"
#include "gui/customforce/customforcedialog.h"
#include "gui/customforce/datapointsdialog.h"
#include "gui/editors/dialogtestsupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace strovia {
namespace {

class CustomForceDialogTest : public testing::Test {
protected:
  CustomForceDialogTest() {
    for (int I = 0; I < 2; ++I)
      Segments[I].SetSegmentIndex(I);
    // The element reaches the segment records only through this enumerator, so the tests can read
    // back the custom force flags the dialog writes into Segments.
    Element.SetSegmentDataEnumerator(Enumerator());
  }
  TSegmentDataEnumerator Enumerator() {
    // Captures this, so it visits the fixture's own array by reference rather than copies.
    return [this](const TSegmentDataVisitor& AVisit) {
      for (TSegmentData& S : Segments)
        AVisit(S);
    };
  }
  std::vector<TCustomForceSegment> List() const {
    // The tests expect row 0 to act on Segments[0] and row 1 on Segments[1].
    return {{"1:  Segment #1 (Sine)", false}, {"2:  Segment #2 (Sine)", false}};
  }
  void Open(TGlobalMode AMode = gmodLinear) {
    Dialog.SetUp(QStringLiteral("Custom Force #1 Configuration"), Element, AMode, List());
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    // Key clicks such as Escape act on the active window, so exposure alone is not enough.
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  }
  QPushButton* Ok() const {
    return Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }

  TConvertDataFactory Units;
  TSegmentData Segments[2];
  TCustomForceData Element{"CustomForce1", 1};
  // Declared after Units and Element, so both are constructed before the dialog and outlive it.
  TCustomForceDialog Dialog{Units};
};

TEST_F(CustomForceDialogTest, PastedColumnsDefineTheElementAndTheGraphAppears) {
  Open();
  auto* Stack = Dialog.findChild<QStackedWidget*>(QStringLiteral("GraphStack"));
  EXPECT_EQ(Stack->currentWidget()->objectName(), QStringLiteral("MessageLabel"));
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("MessageLabel"))->text(),
            QStringLiteral("Element undefined. Please define \"Force Data\" and \"Data Range\""));
  EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("DataLabel"))->text(),
            QStringLiteral("Force Data:"));

  QString Warning;
  // Called when Edit is pressed: it fills the data points dialog the way a paste would and returns
  // CheckClose's verdict, so no user has to close that dialog.
  Dialog.RunDataPoints = [&Warning](TDataPointsDlg& D) {
    D.ShowWarning = [&Warning](const QString& AText) { Warning = AText; };
    D.GetMemo()->setFocus();
    // As a spreadsheet puts two columns on the clipboard.
    D.GetMemo()->setPlainText(QStringLiteral("10\t0\n20\t100\n30\t40\n"));
    return D.CheckClose();
  };
  Dialog.findChild<QPushButton*>(QStringLiteral("EditButton"))->click();
  EXPECT_TRUE(Warning.isEmpty()) << Warning.toStdString();
  EXPECT_EQ(Stack->currentWidget()->objectName(), QStringLiteral("GraphPanel"));
  // Read in millimetres, the first column starts at 10, giving 0.01, and spans 30 - 10 = 20,
  // giving 0.02. The second column becomes the data points 0, 100 and 40.
  EXPECT_EQ(Dialog.GetEdit(cffPosition)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidLength, 0.01)));
  EXPECT_EQ(Dialog.GetEdit(cffRange)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidLength, 0.02)));
  EXPECT_EQ(Dialog.GetModel().GetWorkingCopy().GetDataPoints(), (std::vector<double>{0, 100, 40}));
  test::SaveScreenshot(&Dialog, QStringLiteral("custom-force-linear"));
}

TEST_F(CustomForceDialogTest, BadFieldsHoldOkBackAndCancelChangesNothing) {
  Element.SetSampleCount(2);
  Element.SetDataPoint(1, 5);
  Element.SetDataRange(0.01);
  // A defined element with known values, so the checks after Escape can see whether anything
  // changed.
  Element.Update(gmodLinear);
  Open();
  test::TypeInto(Dialog.GetEdit(cffRange), QStringLiteral("-3"));
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_EQ(Dialog.GetEdit(cffRange)->palette().color(QPalette::Text), QColor(Qt::red));
  QTest::keyClick(Dialog.GetEdit(cffRange), Qt::Key_Tab);
  // Leaving the field does not reset or correct the rejected text.
  EXPECT_EQ(Dialog.GetEdit(cffRange)->text(), QStringLiteral("-3"));
  test::TypeInto(Dialog.GetEdit(cffScale), QStringLiteral("50"));
  Dialog.findChild<QCheckBox*>(QStringLiteral("SegmentModeBox"))->click();
  Dialog.findChild<QListWidget*>(QStringLiteral("SegmentList"))
      ->item(1)
      ->setCheckState(Qt::Checked);
  // Escape must throw away every pending change: range, scale, segment mode and the checked row.
  QTest::keyClick(&Dialog, Qt::Key_Escape);
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Element.GetDataRange(), 0.01);
  EXPECT_EQ(Element.GetDataScale(), 1);
  EXPECT_FALSE(Element.GetSegmentMode());
  EXPECT_FALSE(Element.GetEnabled());
  EXPECT_EQ(Segments[1].GetCustomForceFlags(), 0);
}

TEST_F(CustomForceDialogTest, ExecuteAppliesOkToTheElementAndItsMarks) {
  Element.SetSampleCount(2);
  Element.SetDataPoint(1, 5);
  Element.SetDataRange(0.01);
  Element.Update(gmodLinear);
  // Runs once Execute's modal loop has started, so the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* D = qobject_cast<TCustomForceDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Custom Torque #2 Configuration"));
    test::TypeInto(D->GetEdit(cffScale), QStringLiteral("200"));
    D->findChild<QCheckBox*>(QStringLiteral("SegmentModeBox"))->click();
    D->findChild<QListWidget*>(QStringLiteral("SegmentList"))->item(0)->setCheckState(Qt::Checked);
    // Return in a line edit accepts the dialog, which makes Execute return true.
    QTest::keyClick(D->GetEdit(cffScale), Qt::Key_Return);
  });
  ASSERT_TRUE(TCustomForceDialog::Execute(nullptr, QStringLiteral("Custom Torque #2 Configuration"),
                                          Element, Units, gmodRotary, List(), Enumerator()));
  EXPECT_TRUE(Element.GetEnabled());
  // The scale is typed as 200 and stored as 2.
  EXPECT_DOUBLE_EQ(Element.GetDataScale(), 2);
  EXPECT_TRUE(Element.GetSegmentMode());
  // 0b10 equals 1 << 1, and 1 is Element's second constructor argument. Only the checked row's
  // segment is marked.
  EXPECT_EQ(Segments[0].GetCustomForceFlags(), 0b10);
  EXPECT_EQ(Segments[1].GetCustomForceFlags(), 0);
  // Rotary mode turns the force unit into torque.
  EXPECT_EQ(Element.GetForceUnitId(), uidTorque);
}

TEST_F(CustomForceDialogTest, EveryControlHasKeyboardAccessAndNoTextIsClipped) {
  Element.SetSampleCount(3);
  Element.SetDataPoint(0, 20);
  Element.SetDataPoint(1, 80);
  Element.SetDataPoint(2, 60);
  Element.SetDataRange(0.05);
  Element.SetExtendRangeLeft(rxtConst);
  Element.Update(gmodLinear);
  for (TGlobalMode Mode : {gmodLinear, gmodRotary}) {
    Open(Mode);
    Dialog.findChild<QCheckBox*>(QStringLiteral("SegmentModeBox"))->setChecked(true);
    // setChecked does not emit clicked, so the signal is emitted by hand to run the dialog's click
    // handling.
    emit Dialog.findChild<QCheckBox*>(QStringLiteral("SegmentModeBox"))->clicked(true);
    EXPECT_EQ(test::ControlsWithoutKeyboardAccess(&Dialog), std::vector<std::string>{});
    EXPECT_EQ(test::ClippedTexts(&Dialog), std::vector<std::string>{});
    test::SaveScreenshot(&Dialog, Mode == gmodLinear ? QStringLiteral("custom-force-graph-linear")
                                                     : QStringLiteral("custom-force-graph-rotary"));
  }
}

} // namespace
} // namespace strovia
