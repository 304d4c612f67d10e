/*
 * Tests the two link openers with a recording shell callback in place of the real desktop shell.
 * Recorder returns a callback that appends every URL it is handed to Opened and answers with a
 * fixed result, so each check can see whether a link reached the shell and in what form. The
 * web-link test feeds a table of addresses and expects only http and https ones to be handed on
 * unchanged, with a refusal text for the rest. The program-file test builds a temporary folder
 * tree and expects only regular files inside the program folder to be opened.
 */
#include "gui/about/linkopener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace strovia {
namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
  // The callback captures this, so it must not be kept past the fixture; AResult lets a test make
  // the shell report that opening failed.
  TShellOpen Recorder(bool AResult = true) {
    return [this, AResult](const QUrl& AUrl) {
      Opened.push_back(AUrl);
      return AResult;
    };
  }
  // ASSERT_TRUE in a void helper ends only the helper on failure, not the calling test; the empty
  // file is closed when File goes out of scope.
  static void Touch(const QString& APath) {
    QFile File(APath);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  }

  std::vector<QUrl> Opened;
};

TEST_F(LinkOpenerTest, OnlyWebLinksReachTheShell) {
  const std::vector<std::pair<QString, bool>> Cases = {
      {QStringLiteral("https://www.brevald.example/"), true},
      {QStringLiteral("http://shop.brevald.example/bom?Project=A%20B&x=1"), true},
      {QStringLiteral("javascript:alert(1)"), false},
      {QStringLiteral("file:///etc/passwd"), false},
      {QStringLiteral("/etc/passwd"), false},
      {QStringLiteral("smb://server/share"), false},
      {QStringLiteral("https://example.org/a b"), false},
      {QString(), false},
  };
  // Opened is cleared for every case so the expectations see only that case's call, and
  // SCOPED_TRACE names the link in any failure.
  for (const auto& [Link, Web] : Cases) {
    SCOPED_TRACE(Link.toStdString());
    Opened.clear();
    const QString Refusal = OpenWebLink(Link, Recorder());
    if (Web) {
      EXPECT_TRUE(Refusal.isEmpty());
      ASSERT_EQ(Opened.size(), 1u);
      // Comparing the fully encoded form with the input shows the link is passed on as given, e.g.
      // the %20 and the query of the second case stay exactly as written.
      EXPECT_EQ(Opened[0].toString(QUrl::FullyEncoded), Link);
    } else {
      EXPECT_TRUE(Opened.empty());
      EXPECT_EQ(Refusal, QStringLiteral("The link \"%1\" was not opened: only http and https "
                                        "links are opened.")
                             .arg(Link));
    }
  }
  // A failing shell open of a web link is ignored.
  EXPECT_TRUE(OpenWebLink(QStringLiteral("https://x.example/"), Recorder(false)).isEmpty());
}

TEST_F(LinkOpenerTest, DocumentsOpenOnlyFromTheProgramFolder) {
  QTemporaryDir Root;
  const QString Program = Root.filePath(QStringLiteral("program"));
  QDir().mkpath(Program + QStringLiteral("/Tutorial"));
  Touch(Program + QStringLiteral("/brevald_ag_eula.pdf"));
  Touch(Program + QStringLiteral("/Tutorial/Tutorial.pdf"));
  Touch(Root.filePath(QStringLiteral("secret.pdf")));
  // A symbolic link inside the program folder that points at a file outside it; the checks below
  // expect it to be refused like the "../" path.
  QFile::link(Root.filePath(QStringLiteral("secret.pdf")), Program + QStringLiteral("/link.pdf"));

  for (const QString& Name :
       {QStringLiteral("brevald_ag_eula.pdf"), QStringLiteral("Tutorial/Tutorial.pdf")}) {
    Opened.clear();
    EXPECT_TRUE(OpenProgramFile(Program, Name, Recorder()).isEmpty()) << Name.toStdString();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(QDir(Program).filePath(Name)));
  }

  Opened.clear();
  for (const QString& Name : {QStringLiteral("ReleaseNotes.pdf"), QStringLiteral("../secret.pdf"),
                              QStringLiteral("link.pdf"), QStringLiteral("Tutorial")}) {
    // The expected text uses QDir::absoluteFilePath, which does not remove "..", so
    // "../secret.pdf" is reported with the ".." still in it; "Tutorial" is a folder and is refused
    // too.
    EXPECT_EQ(OpenProgramFile(Program, Name, Recorder()),
              QStringLiteral("Can't open file ") + QDir(Program).absoluteFilePath(Name))
        << Name.toStdString();
  }
  // Opened was cleared once before the loop, so this shows that none of the four refused names
  // reached the shell.
  EXPECT_TRUE(Opened.empty());

  // The shell's own failure is reported the same way.
  EXPECT_EQ(OpenProgramFile(Program, QStringLiteral("brevald_ag_eula.pdf"), Recorder(false)),
            QStringLiteral("Can't open file ") + Program + QStringLiteral("/brevald_ag_eula.pdf"));
}

} // namespace
} // namespace strovia
