/*
 * Widget tests of the data points dialog, which edits a list of values, one per line, in a plain
 * text memo. The values are shown in a display unit and returned in base units. Open runs Setup,
 * loads the values, collects every warning in Warnings so tests can compare them, and waits until
 * the window is exposed and active. The tests cover a non-numeric line, a save, clear and load
 * round trip, a binary file, an accepted empty list and a 30000-line file.
 */
#include "data/convertdatafactory.h"
#include "gui/customforce/datapointsdialog.h"
#include "gui/editors/dialogtestsupport.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace strovia {
namespace {

class DataPointsDialogTest : public testing::Test {
protected:
  void Open(const TDataPointsSetup& ASetup, const std::vector<double>& AValues) {
    Dialog.Setup(ASetup);
    Dialog.SetDataPoints(AValues);
    Dialog.ShowWarning = [this](const QString& AText) { Warnings << AText; };
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  }

  TConvertDataFactory Units;
  TDataPointsDlg Dialog{Units};
  QStringList Warnings;
};

TEST_F(DataPointsDialogTest, ALineThatIsNoNumberIsSelectedAndNamed) {
  // Base values 0.001 and 0.002 are shown as 1 and 2 mm.
  Open({uidLength, 2, false}, {0.001, 0.002});
  EXPECT_EQ(Dialog.GetUnitLabel()->text(), QStringLiteral("mm"));
  EXPECT_EQ(Dialog.GetMemo()->toPlainText(), QStringLiteral("1\n2"));
  Dialog.GetMemo()->setFocus();
  // Ctrl+End puts the cursor after the last line, so each Return appends a line.
  QTest::keyClick(Dialog.GetMemo(), Qt::Key_End, Qt::ControlModifier);
  for (const char* Line : {"3", "four", "5"}) {
    QTest::keyClick(Dialog.GetMemo(), Qt::Key_Return);
    QTest::keyClicks(Dialog.GetMemo(), QString::fromLatin1(Line));
  }
  Dialog.accept();
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(Warnings, QStringList{QStringLiteral("Line 4: \"four\" is not a number.")});
  const QTextCursor Cursor = Dialog.GetMemo()->textCursor();
  EXPECT_EQ(Cursor.selectedText(), QStringLiteral("four"));
  EXPECT_EQ(Cursor.block().blockNumber(), 3);

  QTextCursor Fix = Dialog.GetMemo()->textCursor();
  // Typing over the selection replaces "four" with "4".
  Fix.insertText(QStringLiteral("4"));
  Dialog.accept();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Dialog.GetDataPoints(), (std::vector<double>{0.001, 0.002, 0.003, 0.004, 0.005}));
}

TEST_F(DataPointsDialogTest, SaveLoadAndClear) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  Open({uidForce, 2, true}, {1.5, -2, 3e-5});
  const QString Path = Folder.filePath(QStringLiteral("points.csv"));
  // Both choosers return the same path, so loading reads back exactly what was saved.
  Dialog.ChooseSaveFile = [&Path] { return Path; };
  Dialog.ChooseLoadFile = [&Path] { return Path; };
  const QString Saved = Dialog.GetMemo()->toPlainText();
  Dialog.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
  Dialog.findChild<QPushButton*>(QStringLiteral("ClearButton"))->click();
  EXPECT_TRUE(Dialog.GetMemo()->toPlainText().isEmpty());
  Dialog.findChild<QPushButton*>(QStringLiteral("LoadButton"))->click();
  EXPECT_EQ(Dialog.GetMemo()->toPlainText(), Saved);
  EXPECT_TRUE(Warnings.isEmpty());

  QFile Binary(Folder.filePath(QStringLiteral("image.png")));
  ASSERT_TRUE(Binary.open(QIODevice::WriteOnly));
  // The explicit length of 11 keeps the embedded zero bytes, which a plain C string would end at.
  Binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
  Binary.close();
  Dialog.LoadFile(Binary.fileName());
  EXPECT_EQ(
      Warnings,
      QStringList{QStringLiteral("The file \"%1\" is not a text file.").arg(Binary.fileName())});
  EXPECT_EQ(Dialog.GetMemo()->toPlainText(), Saved); // the list is kept

  // An empty list may be taken for the element's points.
  Dialog.findChild<QPushButton*>(QStringLiteral("ClearButton"))->click();
  // With the memo cleared, Return still accepts.
  QTest::keyClick(&Dialog, Qt::Key_Return);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(Dialog.GetDataPoints().empty());
}

TEST_F(DataPointsDialogTest, LargeFilesArriveWhole) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  Open({uidForce, 2, true}, {});
  QStringList Lines;
  for (int I = 0; I < 30000; ++I)
    Lines << QString::number(I * 0.125, 'g', 17);
  const QString Path = Folder.filePath(QStringLiteral("large.txt"));
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  // The file ends with a newline, but the memo is expected to hold no trailing empty line.
  File.write(Lines.join(QLatin1Char('\n')).toLatin1() + "\n");
  File.close();
  Dialog.LoadFile(Path);
  EXPECT_TRUE(Warnings.isEmpty());
  EXPECT_EQ(Dialog.GetMemo()->toPlainText(), Lines.join(QLatin1Char('\n')));
  // CheckClose parses the memo into the data points without the dialog being accepted.
  ASSERT_TRUE(Dialog.CheckClose());
  EXPECT_EQ(Dialog.GetDataPoints().size(), 30000u);
  EXPECT_DOUBLE_EQ(Dialog.GetDataPoints().back(), 29999 * 0.125);
  EXPECT_DOUBLE_EQ(Dialog.GetDataPoints().front(), 0);
}

TEST_F(DataPointsDialogTest, EveryControlHasKeyboardAccessAndNoTextIsClipped) {
  Open({uidTorque, 20, false}, {1, 2, 3});
  EXPECT_EQ(test::ControlsWithoutKeyboardAccess(&Dialog), std::vector<std::string>{});
  EXPECT_EQ(test::ClippedTexts(&Dialog), std::vector<std::string>{});
  test::SaveScreenshot(&Dialog, QStringLiteral("data-points"));
}

} // namespace
} // namespace strovia
