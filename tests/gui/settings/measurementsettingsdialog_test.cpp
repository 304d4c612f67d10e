/*
 * Tests the measurement settings dialog on its own, then through the command that applies it to a
 * workspace. The dialog changes only a TConvertSettingsEdit: unit system, units per row,
 * significant digits, currency and the costs per currency. The unit factory stays unchanged until
 * ApplyTo copies the edit into it. The command test queues key presses on a zero-time timer, runs
 * RunMeasurementSettings, and checks that the global values switch to inch and pound-force and
 * that one undo step brings back metric units.
 */
#include "data/convertdatafactory.h"
#include "data/convertsettingsedit.h"
#include "data/convertunitid.h"
#include "gui/measurement/measurementsettingscommand.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "gui/settings/settingsdialogfixture.h"
#include "workspace/globalvalues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace strovia {
namespace {

class MeasurementSettingsDialogTest : public testing::Test {
public:
  template <typename T> T* Find(const char* AName) {
    T* Found = Dlg.findChild<T*>(QString::fromLatin1(AName));
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  // Column 1 holds the unit, and rows are indexed by unit id, such as uidLength.
  QString UnitOfRow(int ARow) {
    auto* Table = Find<QTableView>("tableUnits");
    return Table->model()->index(ARow, 1).data().toString();
  }

  // Edit is built from Units, and members are set up in declaration order, so Units must come
  // first.
  TConvertDataFactory Units;
  // Each pair holds one cost per currency; after switching to USD the electrical field shows 0.16,
  // so the second value of each pair belongs to USD.
  TConvertSettingsEdit Edit{Units, TCurrency::currencyEUR, {0.12, 0.16}, {0.025, 0.034}};
  TMeasurementSettingsDialog Dlg;
};

TEST_F(MeasurementSettingsDialogTest, EditsUnitsSystemDigitsAndCostsByKeyboard) {
  Dlg.Open(Edit);
  Dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dlg));
  EXPECT_EQ(UnitOfRow(uidLength), QStringLiteral("mm"));

  // Down on the closed system list moves from metric to English units and converts every row at
  // once.
  QTest::keyClick(Find<QComboBox>("comboSystem"), Qt::Key_Down); // "English Units"
  EXPECT_EQ(UnitOfRow(uidLength), QStringLiteral("in"));
  EXPECT_EQ(UnitOfRow(uidForce), QStringLiteral("lbf"));
  EXPECT_FALSE(Edit.GetMetricSelected());

  // The "New Unit" list offers the selected row's units.
  auto* Table = Find<QTableView>("tableUnits");
  Table->setCurrentIndex(Table->model()->index(uidLength, 0));
  auto* NewUnit = Find<QComboBox>("comboNewUnit");
  // The list holds the six length units, starting on the row's current unit.
  EXPECT_EQ(NewUnit->count(), 6);
  EXPECT_EQ(NewUnit->currentText(), QStringLiteral("in"));
  NewUnit->setFocus();
  // The table changes to each unit passed, so it shows ft as soon as the list reaches it.
  while (NewUnit->currentText() != QStringLiteral("ft"))
    QTest::keyClick(NewUnit, Qt::Key_Down);
  EXPECT_EQ(UnitOfRow(uidLength), QStringLiteral("ft"));

  QTest::keyClick(Find<QSpinBox>("spinDigits"), Qt::Key_Up);
  // One Up step gives 4, so the edit started at 3.
  EXPECT_EQ(Edit.GetSignificantDigits(), 4);

  // Costs are kept per currency; a text that is no number keeps the value.
  QTest::keyClick(Find<QComboBox>("comboCurrency"), Qt::Key_Down);
  // After switching to USD, the unit label and the field show the USD cost.
  EXPECT_EQ(Find<QLabel>("labelElectricalCostUnit")->text(), QStringLiteral("USD/kWh"));
  EXPECT_EQ(Find<QLineEdit>("editElectricalCost")->text(), QStringLiteral("0.16"));
  auto* Air = Find<QLineEdit>("editAirCost");
  Air->setFocus();
  Air->selectAll();
  QTest::keyClicks(Air, QStringLiteral("abc"));
  QTest::keyClick(Find<QLineEdit>("editElectricalCost"), Qt::Key_Tab);
  auto* Electrical = Find<QLineEdit>("editElectricalCost");
  Electrical->setFocus();
  Electrical->selectAll();
  QTest::keyClicks(Electrical, QStringLiteral("0.2"));
  QTest::keyClick(Electrical, Qt::Key_Return); // Enter is OK
  EXPECT_EQ(Dlg.result(), QDialog::Accepted);
  // Only the USD electrical cost changes to 0.2; the EUR value 0.12 is kept.
  EXPECT_EQ(Edit.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.2}));
  // The air cost typed as "abc" is not a number, so both air costs keep their values.
  EXPECT_EQ(Edit.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.034}));
  EXPECT_EQ(Edit.GetCurrency(), TCurrency::currencyUSD);

  // Nothing reaches the unit system until the caller applies the edit.
  EXPECT_EQ(Units.GetUnitString(uidLength), "mm");
  // ApplyTo is the only step that copies units, unit system and digits into the factory.
  Edit.ApplyTo(Units);
  EXPECT_EQ(Units.GetUnitString(uidLength), "ft");
  EXPECT_EQ(Units.GetUnitString(uidForce), "lbf");
  EXPECT_EQ(Units.GetDecimalPlaces(), 4);
}

TEST_F(MeasurementSettingsDialogTest, EscapeCancels) {
  Dlg.Open(Edit);
  Dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dlg));
  // Escape rejects the dialog and closes it.
  QTest::keyClick(&Dlg, Qt::Key_Escape);
  EXPECT_EQ(Dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(Dlg.isVisible());
}

class MeasurementSettingsCommandTest : public testing::Test, public test::TSettingsDialogDesign {
public:
  // A missing row is reported as a failure and yields an empty string, so the suffix checks then
  // fail instead of crashing.
  std::string Value(const std::string& ARow) const {
    const TGlobalValueRow* Row = W.GetGlobalValues().FindRow(ARow);
    EXPECT_NE(Row, nullptr) << ARow;
    return Row != nullptr ? Row->GetValueText() : std::string();
  }
  static bool EndsWith(const std::string& AText, const std::string& AEnd) {
    // The size check comes first so the start index cannot wrap around; for "12 mm" and " mm" the
    // compare starts at index 2.
    return AText.size() >= AEnd.size() &&
           AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
  }
};

TEST_F(MeasurementSettingsCommandTest, EnglishUnitsReachTheGlobalValuesAsOneUndoStep) {
  EXPECT_TRUE(EndsWith(Value("Standard Stroke SS"), " mm")) << Value("Standard Stroke SS");
  EXPECT_TRUE(EndsWith(Value("Max Force"), " N"));
  TMeasurementSettingsDialog Dlg;
  QTimer::singleShot(0, [&] {
    auto* System = Dlg.findChild<QComboBox*>(QStringLiteral("comboSystem"));
    // Down on the closed list selects English units, as in the dialog test.
    QTest::keyClick(System, Qt::Key_Down); // "English Units"
    // Return on the list is taken as the dialog's OK.
    QTest::keyClick(System, Qt::Key_Return);
    if (Dlg.isVisible()) {
      ADD_FAILURE() << "Enter did not accept";
      Dlg.reject();
    }
  });
  // The command applies the accepted edit to the workspace.
  ASSERT_TRUE(RunMeasurementSettings(Dlg, W));
  EXPECT_TRUE(EndsWith(Value("Standard Stroke SS"), " in")) << Value("Standard Stroke SS");
  EXPECT_TRUE(EndsWith(Value("Max Force"), " lbf")) << Value("Max Force");
  // The change is a single undo step named after the dialog.
  EXPECT_EQ(W.GetUndoCaption(), "Measurement Settings");
  W.Undo();
  EXPECT_TRUE(EndsWith(Value("Standard Stroke SS"), " mm")) << Value("Standard Stroke SS");
  // After undo, the metric flag reads 1 again.
  EXPECT_EQ(W.GetUnits().GetMetricSelected(), 1);
}

} // namespace
} // namespace strovia
