/*
 * Tests the table import of the segment editor and of the custom force dialog, and that an import
 * made in the design's custom force editor reaches the design only on that editor's OK.
 * TImportAnswer replaces the import dialog's static file chooser with one that returns a file it
 * wrote into a temporary folder. It then polls every 10 ms for the preview dialog and clicks OK or
 * Cancel. Next must be called before each import click, and the destructor puts the saved chooser
 * back. The fixtures show and activate their dialog in advance, so the buttons and typed keys
 * reach it.
 */
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "gui/customforce/customforcedialog.h"
#include "gui/editors/dialogtestsupport.h"
#include "gui/profileimport/profileimportdialog.h"
#include "gui/segmenteditor/segmenteditordialog.h"
#include "motion/curveregistry.h"
#include "workspace/workspacetestsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Picks a file of a temporary folder in the import's file chooser and
// answers the preview with OK or Cancel as soon as it is open.
class TImportAnswer {
public:
  // The chooser is static and shared by all import dialogs, so the previous one is saved here and
  // restored in the destructor.
  TImportAnswer() : FSaved(TProfileImportDialog::ChooseFile) {
    TProfileImportDialog::ChooseFile = [this](QWidget*) { return FFile; };
    // The preview opens at no fixed time after the import click, so a repeating timer is used
    // rather than a single shot.
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      auto* Preview = qobject_cast<TProfileImportDialog*>(QApplication::activeModalWidget());
      // Other modal dialogs, such as the custom force editor, fail the cast and are skipped.
      if (Preview == nullptr)
        return;
      ++Shown;
      auto* Buttons = Preview->findChild<QDialogButtonBox*>();
      QPushButton* Ok = Buttons->button(QDialogButtonBox::Ok);
      OkEnabled = Ok->isEnabled();
      // A refused file cannot be taken: cancel rather than wait forever.
      (FOk && OkEnabled ? Ok : Buttons->button(QDialogButtonBox::Cancel))->click();
    });
    FTimer.start(10);
  }
  ~TImportAnswer() { TProfileImportDialog::ChooseFile = FSaved; }

  // The next import reads AText and is answered with OK or Cancel.
  void Next(const std::string& AText, bool AOk) {
    // Each import gets a fresh file, table1.csv, table2.csv and so on, inside the temporary
    // folder.
    FFile = FDir.filePath(QStringLiteral("table%1.csv").arg(++FCount));
    QFile File(FFile);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // The text is written byte for byte, and the file is closed when File leaves scope at the end
    // of Next.
    File.write(AText.data(), static_cast<qint64>(AText.size()));
    FOk = AOk;
  }

  int Shown = 0;
  bool OkEnabled = false;

private:
  std::function<QString(QWidget*)> FSaved;
  QTemporaryDir FDir;
  QString FFile;
  QTimer FTimer;
  bool FOk = true;
  int FCount = 0;
};

// 21 rows over 200 ms, 0.5 mm apart.
std::string PositionTable() {
  std::string Text = "t [ms];s [mm]\n";
  for (int I = 0; I <= 20; ++I)
    Text += std::to_string(I * 10) + ";" + std::to_string(I / 2) + (I % 2 ? ",5\n" : ",0\n");
  return Text;
}

template <typename T> T* Child(QWidget& AParent, const char* AName) {
  return AParent.findChild<T*>(QString::fromLatin1(AName));
}

void ShowAndActivate(QDialog& ADialog) {
  ADialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
  ADialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ADialog));
}

class SegmentEditorImportTest : public testing::Test {
protected:
  void SetUp() override {
    Dialog.SetUp(TSegmentData(), false, TSegmentEditorContext());
    ShowAndActivate(Dialog);
    // The dialog reads Ctrl through this hook, so the tests set the member instead of holding a
    // key.
    Dialog.IsCtrlHeld = [this] { return Ctrl; };
  }
  void ChooseLaw(const char* AName) {
    auto* Combo = Child<QComboBox>(Dialog, "LawCombo");
    const int Index = Combo->findText(QString::fromLatin1(AName));
    ASSERT_GE(Index, 0) << AName;
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
  }
  QString TimeText(double ASeconds) const {
    return QString::fromStdString(Units.ToDefaultStr(uidTime, ASeconds));
  }

  TConvertDataFactory Units;
  std::vector<TCurveType2> Registry = CreateCurveRegistry();
  TSegmentEditorDialog Dialog{Units, Registry};
  bool Ctrl = false;
  TImportAnswer Answer;
};

TEST_F(SegmentEditorImportTest, ImportsPositionsWithTheirDurationOrWithCtrlTheExtraForces) {
  auto* Button = Child<QPushButton>(Dialog, "ImportButton");
  ASSERT_NE(Button, nullptr);
  EXPECT_FALSE(Button->isVisible());
  ChooseLaw("Custom");
  ASSERT_TRUE(Button->isVisible());
  // The defaults are kept so the Cancel case can show they are unchanged.
  const std::vector<double> Defaults = Dialog.GetModel().GetDataPoints(false);
  const QString OpenedDuration = Dialog.GetEdit(sefDuration)->text();

  // Cancel in the preview leaves the copy as it was.
  Answer.Next(PositionTable(), false);
  Button->click();
  // Shown counts previews, which proves the preview opened before it was cancelled.
  EXPECT_EQ(Answer.Shown, 1);
  EXPECT_EQ(Dialog.GetModel().GetDataPoints(false), Defaults);
  EXPECT_EQ(Dialog.GetEdit(sefDuration)->text(), OpenedDuration);

  Answer.Next(PositionTable(), true);
  Button->click();
  // OkEnabled tells whether the preview accepted the table.
  ASSERT_TRUE(Answer.OkEnabled);
  const std::vector<double> Positions = Dialog.GetModel().GetDataPoints(false);
  ASSERT_EQ(Positions.size(), 21u);
  for (std::size_t I = 0; I < Positions.size(); ++I)
    EXPECT_NEAR(Positions[I], 0.0005 * static_cast<double>(I), 1e-12) << I;
  // The duration comes from the last time, 200 ms; the stroke comes from the last position, 10 mm.
  EXPECT_EQ(Dialog.GetEdit(sefDuration)->text(), TimeText(0.2));
  EXPECT_EQ(Dialog.GetEdit(sefStroke)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidLength, 0.01)));

  // Ctrl: forces over the duration as typed, resampled onto the 21 samples,
  // while a failing edit keeps the record at 0.2 s (over which the rows
  // would give half these values).
  Ctrl = true;
  // The failing Par4 edit keeps the record at 0.2 s, while the typed 0.4 s is still used for the
  // resampling.
  test::TypeInto(Dialog.GetEdit(sefPar4), QStringLiteral("x"));
  test::TypeInto(Dialog.GetEdit(sefDuration), QStringLiteral("0.4 s"));
  Answer.Next("t [ms],F [N]\n0,0\n100,5\n200,10\n300,15\n400,20\n", true);
  Button->click();
  ASSERT_TRUE(Answer.OkEnabled);
  const std::vector<double> Forces = Dialog.GetModel().GetDataPoints(true);
  ASSERT_EQ(Forces.size(), 21u);
  for (std::size_t I = 0; I < Forces.size(); ++I)
    EXPECT_NEAR(Forces[I], static_cast<double>(I), 1e-9) << I;
  // A Ctrl import leaves the position points as they were.
  EXPECT_EQ(Dialog.GetModel().GetDataPoints(false), Positions);
  // Making Par4 valid again lets OK take the segment.
  test::TypeInto(Dialog.GetEdit(sefPar4), QStringLiteral("100"));

  Child<QDialogButtonBox>(Dialog, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
  ASSERT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Dialog.GetResult().GetDeltaTime(), 0.4);
  // 21 points give 20 samples, the count of intervals between them.
  EXPECT_EQ(Dialog.GetResult().GetSampleCount(), 20);
  EXPECT_EQ(Dialog.GetResult().ForceDataPoints, Forces);
}

class CustomForceImportTest : public testing::Test {
protected:
  void Open(const TCustomForceData& AElement) {
    // The dialog is opened on the given element in linear mode.
    Dialog.SetUp(QStringLiteral("Custom Force #1 Configuration"), AElement, gmodLinear, {});
    ShowAndActivate(Dialog);
  }
  QString LengthText(double AMetres) const {
    return QString::fromStdString(Units.ToDefaultStr(uidLength, AMetres));
  }

  TConvertDataFactory Units;
  TCustomForceDialog Dialog{Units};
  TImportAnswer Answer;
};

TEST_F(CustomForceImportTest, ImportedPointsPositionAndRangeSurviveLaterEdits) {
  Open(TCustomForceData("CustomForce1", 1));
  auto* Stack = Child<QStackedWidget>(Dialog, "GraphStack");
  auto* Button = Child<QPushButton>(Dialog, "ImportButton");
  ASSERT_NE(Button, nullptr);
  // Positions run from 5 to 25 mm, and the forces from 0 to 100 N.
  const std::string Table = "x [mm];F [N]\n5;0\n15;50\n25;100\n";

  Answer.Next(Table, false);
  Button->click();
  EXPECT_EQ(Answer.Shown, 1);
  // After Cancel there are still no points, so the graph stack shows its message instead of the
  // graph.
  EXPECT_TRUE(Dialog.GetModel().GetDataPoints().empty());
  EXPECT_EQ(Stack->currentWidget()->objectName(), QStringLiteral("MessageLabel"));

  Answer.Next(Table, true);
  Button->click();
  ASSERT_TRUE(Answer.OkEnabled);
  // The force column becomes the points; the position is the first x, 5 mm, and the range is 25 -
  // 5 = 20 mm.
  EXPECT_EQ(Dialog.GetModel().GetDataPoints(), (std::vector<double>{0, 50, 100}));
  EXPECT_EQ(Dialog.GetEdit(cffPosition)->text(), LengthText(0.005));
  EXPECT_EQ(Dialog.GetEdit(cffRange)->text(), LengthText(0.02));
  EXPECT_EQ(Stack->currentWidget()->objectName(), QStringLiteral("GraphPanel"));

  // Leaving another edit applies every edit to the copy: the imported
  // position and range must be what the edits hold.
  Dialog.activateWindow();
  // The preview was the active window, so the dialog must be active again before typed keys reach
  // its edits.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  // 200 typed here becomes a data scale of 2, as checked below.
  test::TypeInto(Dialog.GetEdit(cffScale), QStringLiteral("200"));
  // Tab leaves the edit, which applies all edits to the working copy.
  QTest::keyClick(Dialog.GetEdit(cffScale), Qt::Key_Tab);
  const TCustomForceData& Work = Dialog.GetModel().GetWorkingCopy();
  EXPECT_DOUBLE_EQ(Work.GetElementPosition(), 0.005);
  EXPECT_DOUBLE_EQ(Work.GetDataRange(), 0.02);
  EXPECT_DOUBLE_EQ(Work.GetDataScale(), 2);
}

// The import fills only the dialog's copy: the design takes it on the
// dialog's OK, as one undo step, and not at all on Cancel.
TEST(CustomForceImportOnDesign, OnlyOkOfTheDialogChangesTheDesign) {
  test::TWorkspaceTest W;
  TImportAnswer Answer;
  // A table with only a force column gives exactly these points.
  const std::vector<double> Points{10, 30, 20};
  const std::string Table = "F [N]\n10\n30\n20\n";
  // Cancel runs first, so the inequality check on Cancel cannot be met by points left over from an
  // earlier OK.
  for (const bool Ok : {false, true}) {
    SCOPED_TRACE(Ok ? "OK" : "Cancel");
    const std::string Before = W.DesignText();
    const int Steps = W.Workspace.GetHistory().GetStepCount();
    // The preview itself is always answered with OK; only the editor's answer changes between the
    // runs.
    Answer.Next(Table, true);
    bool Imported = false;
    // Runs inside ExecuteOnDesign's modal loop. ImportData opens the nested preview, which
    // Answer's polling timer answers.
    QTimer::singleShot(0, [&] {
      auto* Editor = qobject_cast<TCustomForceDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(Editor, nullptr);
      Editor->ImportData();
      // Records that the import reached the dialog's working copy before the dialog is closed.
      Imported = Editor->GetModel().GetWorkingCopy().GetDataPoints() == Points;
      if (Ok)
        Editor->accept();
      else
        Editor->reject();
    });
    // ExecuteOnDesign returns true only when the editor was accepted.
    EXPECT_EQ(TCustomForceDialog::ExecuteOnDesign(nullptr, W.Workspace, 1), Ok);
    EXPECT_TRUE(Imported);
    const TCustomForceData& Element = W.Workspace.GetGlobData().GetCustomForce1();
    if (Ok) {
      EXPECT_EQ(W.Workspace.GetHistory().GetStepCount(), Steps + 1);
      EXPECT_EQ(Element.GetDataPoints(), Points);
    } else {
      EXPECT_EQ(W.DesignText(), Before);
      EXPECT_EQ(W.Workspace.GetHistory().GetStepCount(), Steps);
      EXPECT_NE(Element.GetDataPoints(), Points);
    }
  }
}

} // namespace
} // namespace strovia
