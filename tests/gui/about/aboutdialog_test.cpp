/*
 * Tests the about dialog, the release information loader and the BOM dialog through their named
 * child widgets. The dialogs get a shell callback that records URLs instead of opening them.
 * test::TModalCloser gathers the texts of messages shown while it exists, and the tests read those
 * texts from Texts. The about dialog shares a TUpdateDialog whose settings its auto-check box
 * reads and writes back.
 */
#include "gui/about/aboutdialog.h"
#include "gui/about/bomdialog.h"
#include "gui/about/modalcloser.h"
#include "gui/about/releaseinfo.h"
#include "gui/about/updatedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace strovia {
namespace {

// The contact has two lines split by CR LF, and the version lines are expected back verbatim.
TProgramInfo SampleInfo() {
  TProgramInfo Info;
  Info.ApplName = "Strovia";
  Info.VersionLine = "Version: 1.11.1 (Date: 12.12.2024)";
  Info.DataFileVersionLine = "Data File Version: 1001 (Date: 2026-12-12)";
  Info.HomeUrl = "https://www.brevald.example/";
  Info.Contact = "Brevald AG\r\nWerkstrasse 7";
  return Info;
}

class AboutDialogTest : public ::testing::Test {
protected:
  // The update address is a local file, not a web address, so a manual check from this dialog ends
  // with the download-failed message, as a test below expects.
  AboutDialogTest() {
    TUpdateCheckConfig Config;
    Config.UpdateUrl = QUrl(QStringLiteral("file:///etc/passwd"));
    Update = std::make_unique<TUpdateDialog>(Config, nullptr);
  }

  // Each call replaces the dialog, so a test that calls Make twice works with the second one; the
  // shell callback reports success for every URL.
  TAboutDialog& Make(const TProgramInfo& AInfo = SampleInfo()) {
    About = std::make_unique<TAboutDialog>(AInfo, Folder.path(), *Update);
    About->SetShell([this](const QUrl& AUrl) {
      Opened.push_back(AUrl);
      return true;
    });
    return *About;
  }
  template <class T> T* Child(const char* AName) {
    return About->findChild<T*>(QString::fromLatin1(AName));
  }
  // Shows the dialog modally and closes it from the event loop with AClose.
  void ExecAndClose(const std::function<void()>& AClose) {
    // The single shot fires only once exec has started its event loop. AClose therefore runs while
    // the dialog is modal, and it must close it or exec never returns.
    QTimer::singleShot(0, About.get(), AClose);
    About->exec();
  }

  // Passed as the program folder; it starts empty, so there is no licence file until a test writes
  // one.
  QTemporaryDir Folder;
  std::unique_ptr<TUpdateDialog> Update;
  std::unique_ptr<TAboutDialog> About;
  std::vector<QUrl> Opened;
};

TEST_F(AboutDialogTest, ShowsTheProgramAndCatalogueTexts) {
  Make();
  EXPECT_EQ(Child<QLabel>("ApplNameLabel")->text(), QStringLiteral("Strovia"));
  EXPECT_EQ(Child<QLabel>("VersionLabel")->text(),
            QStringLiteral("Version: 1.11.1 (Date: 12.12.2024)"));
  EXPECT_EQ(Child<QLabel>("DataFileVersionLabel")->text(),
            QStringLiteral("Data File Version: 1001 (Date: 2026-12-12)"));
  EXPECT_TRUE(Child<QLabel>("LicenceLabel")->text().contains(u"GPL-3.0-or-later"));
  EXPECT_TRUE(Child<QLabel>("HomePageLabel")->text().contains(u"https://www.brevald.example/"));
  EXPECT_TRUE(Child<QPlainTextEdit>("ContactMemo")->isReadOnly());
  EXPECT_TRUE(Child<QPlainTextEdit>("ContactMemo")->toPlainText().contains(u"Werkstrasse 7"));
  // The catalogue has no logo here: no empty picture frame.
  EXPECT_TRUE(Child<QLabel>("LogoLabel")->isHidden());
}

// The box is checked when NoAutoUpdateCheck is false. Closing by reject or by Escape both write it
// back, changing only that field.
TEST_F(AboutDialogTest, TheAutoCheckBoxFollowsTheSettingAndIsWrittenBackHoweverItCloses) {
  Make();
  auto* Box = Child<QCheckBox>("AutoCheckBox");
  Update->SetSettings({"2024-12-01", true, true});
  ExecAndClose([&] {
    EXPECT_FALSE(Box->isChecked());
    Box->setChecked(true);
    About->reject();
  });
  EXPECT_EQ(Update->GetSettings(), (TUpdateSettings{"2024-12-01", false, true}));

  ExecAndClose([&] {
    EXPECT_TRUE(Box->isChecked());
    Box->setChecked(false);
    QTest::keyClick(About.get(), Qt::Key_Escape);
  });
  EXPECT_TRUE(Update->GetSettings().NoAutoUpdateCheck);
}

// A home address that is not a web link never reaches the shell; one message naming it is shown
// instead.
TEST_F(AboutDialogTest, HomePageAndLogoOpenOnlyAWebLink) {
  Make();
  About->OpenHomePage();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], QUrl(QStringLiteral("https://www.brevald.example/")));

  TProgramInfo Hostile = SampleInfo();
  Hostile.HomeUrl = "file:///etc/passwd";
  Make(Hostile);
  Opened.clear();
  test::TModalCloser Closer;
  About->OpenHomePage();
  EXPECT_TRUE(Opened.empty());
  ASSERT_EQ(Closer.Texts.size(), 1);
  EXPECT_TRUE(Closer.Texts[0].contains(u"file:///etc/passwd"));
}

// With no licence file, a message names the missing path. Once an empty file exists, it is opened
// as a local file URL.
TEST_F(AboutDialogTest, LicenceComesFromTheProgramFolder) {
  Make();
  test::TModalCloser Closer;
  Child<QPushButton>("LicenceButton")->click();
  EXPECT_TRUE(Opened.empty());
  ASSERT_EQ(Closer.Texts.size(), 1);
  EXPECT_EQ(Closer.Texts[0], QStringLiteral("Can't open file ") +
                                 Folder.filePath(QStringLiteral("brevald_ag_eula.pdf")));

  QFile Pdf(Folder.filePath(QStringLiteral("brevald_ag_eula.pdf")));
  ASSERT_TRUE(Pdf.open(QIODevice::WriteOnly));
  Pdf.close();
  Child<QPushButton>("LicenceButton")->click();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], QUrl::fromLocalFile(Folder.filePath(QStringLiteral("brevald_ag_eula.pdf"))));
}

// The check finishes later, so the loop waits up to 200 steps of 10 ms, about two seconds, for a
// message to appear.
TEST_F(AboutDialogTest, CheckForUpdateAsksForAManualCheck) {
  Make();
  test::TModalCloser Closer;
  Child<QPushButton>("CheckUpdateButton")->click();
  // The catalogue's address is not a web address: a manual check says so.
  for (int Wait = 0; Wait < 200 && Closer.Texts.isEmpty(); ++Wait)
    QTest::qWait(10);
  ASSERT_EQ(Closer.Texts.size(), 1);
  EXPECT_EQ(Closer.Texts[0].toStdString(), UpdateDownloadFailedMessage);
}

// LoadInfo returns false and leaves the fallback text when the file is missing; when the file
// exists, its CR LF line ends become LF.
TEST(ReleaseInfoTest, ShowsTheFileOrSaysThereIsNone) {
  QTemporaryDir Folder;
  TReleaseInfo Info;
  EXPECT_FALSE(Info.LoadInfo(Folder.filePath(QStringLiteral("ReleaseInfo.txt"))));
  EXPECT_EQ(Info.GetText(), QStringLiteral("No release information available"));

  QFile File(Folder.filePath(QStringLiteral("ReleaseInfo.txt")));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("Strovia 1.11.1\r\n\r\n  * Update check\r\n");
  File.close();
  EXPECT_TRUE(Info.LoadInfo(File.fileName()));
  EXPECT_EQ(Info.GetText(), QStringLiteral("Strovia 1.11.1\n\n  * Update check\n"));

  // The shipped file is what the program folder gets.
  EXPECT_TRUE(Info.LoadInfo(QStringLiteral(STROVIA_SOURCE_DIR "/data/program/ReleaseInfo.txt")));
  EXPECT_TRUE(Info.GetText().startsWith(u"Strovia 1.11.1"));
}

class BomDialogTest : public ::testing::Test {
protected:
  BomDialogTest() {
    Dialog.SetShell([this](const QUrl& AUrl) {
      Opened.push_back(AUrl);
      return true;
    });
  }
  // The rows contain an ampersand, spaces and a byte outside ASCII, so the built URL shows how
  // each is percent-encoded.
  TBomLink Link(const std::string& ABase) {
    TBomLink Result;
    Result.Rows = {{"Project", "Line 4 & 5"}, {"Stroke", "60 mm"}, {"Unit", "\xB5m"}};
    Result.Url = BuildBomUrl(ABase, Result.Rows);
    return Result;
  }

  TBomDialog Dialog;
  std::vector<QUrl> Opened;
};

// The list shows the values as given, while the URL field holds name=value pairs, percent-encoded,
// joined by ampersands after a question mark.
TEST_F(BomDialogTest, ListsTheRowsUnencoded) {
  Dialog.SetBom(Link("https://shop.brevald.example/bom"));
  auto* List = Dialog.findChild<QTreeWidget*>(QStringLiteral("RowList"));
  ASSERT_EQ(List->topLevelItemCount(), 3);
  EXPECT_EQ(List->topLevelItem(0)->text(0), QStringLiteral("Project"));
  EXPECT_EQ(List->topLevelItem(0)->text(1), QStringLiteral("Line 4 & 5"));
  EXPECT_EQ(List->topLevelItem(2)->text(1), QStringLiteral("\u00B5m"));
  EXPECT_EQ(Dialog.findChild<QLineEdit*>(QStringLiteral("UrlEdit"))->text(),
            QStringLiteral("https://shop.brevald.example/bom?Project=Line%204%20%26%205&"
                           "Stroke=60%20mm&Unit=%C2%B5m"));

  // Rebuilt on every show: a second link replaces the rows.
  TBomLink Other;
  Other.Rows = {{"AppVersion", "1.11.1"}};
  Dialog.SetBom(Other);
  EXPECT_EQ(List->topLevelItemCount(), 1);
}

// Open hands the fully encoded URL to the shell, then accepts and hides the dialog; Copy puts the
// same text on the clipboard and hides it as well.
TEST_F(BomDialogTest, OpenAndCopyHandOnTheLinkAndClose) {
  Dialog.SetBom(Link("https://shop.brevald.example/bom"));
  Dialog.show();
  Dialog.Open();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0].toString(QUrl::FullyEncoded), Dialog.GetUrl());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(Dialog.isVisible());

  QApplication::clipboard()->clear();
  Dialog.show();
  Dialog.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), Dialog.GetUrl());
  EXPECT_FALSE(Dialog.isVisible());
}

// A base that is not a web address makes the whole URL fail the check: nothing is opened, a
// message quotes the link, and the dialog stays visible.
TEST_F(BomDialogTest, ALinkThatIsNoWebAddressIsRefused) {
  Dialog.SetBom(Link("javascript:alert(1)//"));
  Dialog.show();
  test::TModalCloser Closer;
  Dialog.Open();
  EXPECT_TRUE(Opened.empty());
  ASSERT_EQ(Closer.Texts.size(), 1);
  EXPECT_TRUE(Closer.Texts[0].startsWith(u"The link \"javascript:alert(1)//?Project="));
  EXPECT_TRUE(Dialog.isVisible());
}

} // namespace
} // namespace strovia
