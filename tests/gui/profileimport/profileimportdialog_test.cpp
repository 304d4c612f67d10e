/*
 * Tests the profile import dialog. Text handed to SetFile is read with a detected delimiter,
 * decimal mark, header count, abscissa column and units, which fill the combo boxes, a rows table,
 * a problems list and a status line. OK is enabled only when that reading gives a usable result
 * for the target segment or force profile. Changing a box rereads the file. Execute is tested by
 * replacing the static ChooseFile hook and pressing OK from a timer while the dialog runs modally.
 */
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/segmentdata.h"
#include "gui/profileimport/profileimportdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace strovia {
namespace {

using ::testing::HasSubstr;

// Each test builds its dialog on the fixture's unit factory Units.
class ProfileImportDialog : public ::testing::Test {
protected:
  // The target is a segment lasting 0.5 s with 41 data points, all zero.
  static TProfileTargetInfo PositionsTarget() {
    TSegmentData Data;
    Data.SetDeltaTime(0.5);
    Data.GetDataPoints().assign(41, 0.0);
    return SegmentProfileTarget(Data, false, false);
  }
  // Looks a child widget up by object name. A missing one records a non-fatal failure naming it
  // and returns null.
  template <typename T> T* Child(QDialog& ADialog, const char* AName) {
    T* Widget = ADialog.findChild<T*>(QString::fromLatin1(AName));
    EXPECT_NE(Widget, nullptr) << AName;
    return Widget;
  }
  bool OkEnabled(QDialog& ADialog) {
    return Child<QDialogButtonBox>(ADialog, "Buttons")->button(QDialogButtonBox::Ok)->isEnabled();
  }
  QString Status(QDialog& ADialog) { return Child<QLabel>(ADialog, "StatusLabel")->text(); }

  // 21 even rows over 200 ms, "Zeit [ms];Weg [mm]" with comma decimals.
  static std::string SemicolonTable(const std::string& ABadLine = {}) {
    std::string Text = "Zeit [ms];Weg [mm]\n";
    for (int I = 0; I <= 20; ++I) {
      Text += std::to_string(I * 10) + ";" + std::to_string(I) + ",5\n";
      if (I == 2 && !ABadLine.empty())
        Text += ABadLine + "\n";
    }
    return Text;
  }

  TConvertDataFactory Units;
};

TEST_F(ProfileImportDialog, ShowsTheDetectedReadingAndAcceptsTheRows) {
  TProfileImportDialog Dialog(Units, PositionsTarget());
  Dialog.SetFile(QStringLiteral("cam.csv"), SemicolonTable());
  EXPECT_EQ(Child<QComboBox>(Dialog, "DelimiterBox")->currentText(), QStringLiteral("Semicolon"));
  EXPECT_EQ(Child<QComboBox>(Dialog, "DecimalBox")->currentText(), QStringLiteral("Comma (,)"));
  // One header line is detected.
  EXPECT_EQ(Child<QSpinBox>(Dialog, "HeaderSpin")->value(), 1);
  EXPECT_EQ(Child<QComboBox>(Dialog, "AbscissaBox")->currentText(),
            QStringLiteral("Column 1: Zeit [ms]"));
  EXPECT_EQ(Child<QComboBox>(Dialog, "AbscissaUnitBox")->currentText(), QStringLiteral("ms"));
  EXPECT_EQ(Child<QComboBox>(Dialog, "ValueUnitBox")->currentText(), QStringLiteral("mm"));
  EXPECT_TRUE(OkEnabled(Dialog));
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("21 samples over 200"));
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("one per row of the file"));
  // The table shows 22 rows, one per file line: the 21 data rows plus the header line.
  EXPECT_EQ(Child<QTableView>(Dialog, "RowsView")->model()->rowCount(), 22);

  // Without the duration from the file, the 200 ms do not cover 500 ms.
  Child<QCheckBox>(Dialog, "AdoptDurationCheck")->click();
  EXPECT_FALSE(OkEnabled(Dialog));
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("before the segment's end"));
  Child<QCheckBox>(Dialog, "AdoptDurationCheck")->click();

  Child<QDialogButtonBox>(Dialog, "Buttons")->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  ASSERT_EQ(Dialog.GetResult().Values.size(), 21u);
  // The result is in base units: 20.5 mm becomes 0.0205 and 200 ms becomes 0.2.
  EXPECT_DOUBLE_EQ(Dialog.GetResult().Values[20], 0.0205);
  EXPECT_DOUBLE_EQ(Dialog.GetResult().Duration, 0.2);
}

TEST_F(ProfileImportDialog, ANonNumberLineIsNamedMarkedAndRefused) {
  TProfileImportDialog Dialog(Units, PositionsTarget());
  Dialog.SetFile(QStringLiteral("cam.csv"), SemicolonTable("25;n/a"));
  EXPECT_FALSE(OkEnabled(Dialog));
  // The bad line is the file's fifth: header, three rows, then it.
  EXPECT_THAT(Child<QPlainTextEdit>(Dialog, "ProblemsText")->toPlainText().toStdString(),
              HasSubstr("Line 5: \"n/a\" is not a number"));
  const QAbstractItemModel* Rows = Child<QTableView>(Dialog, "RowsView")->model();
  EXPECT_EQ(Rows->headerData(4, Qt::Vertical).toInt(), 5);
  EXPECT_TRUE(Rows->data(Rows->index(4, 1), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(Rows->data(Rows->index(3, 1), Qt::BackgroundRole).isValid());
}

TEST_F(ProfileImportDialog, ChangingTheReadingRereadsTheFile) {
  TProfileImportDialog Dialog(Units, PositionsTarget());
  Dialog.SetFile(QStringLiteral("cam.csv"), SemicolonTable());
  auto* Decimal = Child<QComboBox>(Dialog, "DecimalBox");
  // With a point as decimal mark every "I,5" value fails, which gives 21 problems and disables OK.
  // Switching back to comma rereads the file and enables it again.
  Decimal->setCurrentIndex(Decimal->findText(QStringLiteral("Point (.)")));
  EXPECT_FALSE(OkEnabled(Dialog));
  EXPECT_EQ(Dialog.GetTable().Problems.size(), 21u);
  Decimal->setCurrentIndex(Decimal->findText(QStringLiteral("Comma (,)")));
  EXPECT_TRUE(OkEnabled(Dialog));

  // Values only: the rows are the samples, the duration stays.
  auto* Abscissa = Child<QComboBox>(Dialog, "AbscissaBox");
  // Index 0 of the abscissa box means values only. The unit box is then disabled and HasAbscissa
  // is false. Values[1] is 1.5 mm, which becomes 0.0015.
  Abscissa->setCurrentIndex(0);
  EXPECT_FALSE(Child<QComboBox>(Dialog, "AbscissaUnitBox")->isEnabled());
  ASSERT_TRUE(Dialog.GetResult().Ok);
  EXPECT_FALSE(Dialog.GetResult().HasAbscissa);
  EXPECT_DOUBLE_EQ(Dialog.GetResult().Values[1], 0.0015);
}

TEST_F(ProfileImportDialog, UnknownHeaderUnitWaitsForAChosenUnit) {
  TProfileImportDialog Dialog(Units, CustomForceProfileTarget(false));
  // The file is tab separated with a header line and three points at 0, 10 and 40 mm.
  Dialog.SetFile(QStringLiteral("force.txt"), "s [mm]\tF [kN]\n0\t1\n10\t2\n40\t3\n");
  EXPECT_FALSE(OkEnabled(Dialog));
  // The status quotes the unit "kN" from the header, and OK stays disabled until a value unit is
  // chosen.
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("\"kN\""));
  auto* ValueUnit = Child<QComboBox>(Dialog, "ValueUnitBox");
  ValueUnit->setCurrentIndex(ValueUnit->findText(QStringLiteral("N")));
  // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
  // emits it by hand.
  emit ValueUnit->activated(ValueUnit->currentIndex());
  ASSERT_TRUE(OkEnabled(Dialog));
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("interpolated linearly"));
  // The three points run from 0 mm over 40 mm and are interpolated linearly.
  EXPECT_THAT(Status(Dialog).toStdString(), HasSubstr("3 points from 0 mm over 40 mm"));
}

TEST_F(ProfileImportDialog, ExecuteReadsTheChosenFileAndReturnsTheResultOnOk) {
  // The process id in the name keeps test runs that happen at the same time apart.
  const auto Path = std::filesystem::temp_directory_path() /
                    ("strovia-import-" + std::to_string(getpid()) + ".csv");
  std::ofstream(Path) << SemicolonTable();
  // Keeps the original hook so it can be put back after both calls.
  const auto Saved = TProfileImportDialog::ChooseFile;
  TProfileImportDialog::ChooseFile = [&](QWidget*) {
    return QString::fromStdString(Path.string());
  };
  // Execute runs the dialog modally and would block. Every 20 ms the timer clicks OK on whichever
  // import dialog is the active modal widget.
  QTimer Closer;
  QObject::connect(&Closer, &QTimer::timeout, [] {
    if (auto* Dialog = qobject_cast<TProfileImportDialog*>(QApplication::activeModalWidget()))
      Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  Closer.start(20);
  TProfileImportResult Result;
  const bool Accepted = TProfileImportDialog::Execute(nullptr, Units, PositionsTarget(), Result);
  // A hook that returns an empty name stands for a cancelled file choice, and Execute then returns
  // false.
  TProfileImportDialog::ChooseFile = [](QWidget*) { return QString(); };
  EXPECT_FALSE(TProfileImportDialog::Execute(nullptr, Units, PositionsTarget(), Result));
  TProfileImportDialog::ChooseFile = Saved;
  std::filesystem::remove(Path);
  EXPECT_TRUE(Accepted);
  EXPECT_EQ(Result.Values.size(), 21u);
}

} // namespace
} // namespace strovia
