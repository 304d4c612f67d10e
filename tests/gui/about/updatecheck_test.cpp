/*
 * Drives the update dialog against the local test HTTP server, whose Route answers each path with
 * a different kind of reply. MakeDialog builds a dialog on a server URL with today's date injected
 * as a fixed string, and swaps its prompts and its shell for recorders. A test starts a check,
 * runs the event loop through WaitForCheck until IsChecking turns false, then reads the verdict,
 * the messages and questions shown, the URLs opened and the kept info file. The cases cover manual
 * and automatic checks, the once-a-day timer, overlapping requests, a responsive event loop and
 * aborting on destruction.
 */
#include "exchange/programinfo.h"
#include "gui/about/testhttpserver.h"
#include "gui/about/updatedialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strovia {
namespace {

using test::TTestHttpServer;

// The data version the dialog is configured with; "/current" serves this number and "/newer"
// serves one more, which is what makes an update available.
constexpr int BaseVersion = 1001;

// Builds the info file the server returns: format 1, the data version and the download link, each
// after its marker line, with CRLF endings. For example InfoFile(1002, link) yields the lines
// "#FILEVERSION", "1", "#CURRENTDATAFILEVERSION", "1002", "#DOWNLOADLINK", link.
QByteArray InfoFile(int ADataVersion, const QByteArray& ALink) {
  return "#FILEVERSION\r\n1\r\n#CURRENTDATAFILEVERSION\r\n" + QByteArray::number(ADataVersion) +
         "\r\n#DOWNLOADLINK\r\n" + ALink + "\r\n";
}

const QByteArray DownloadPage = "https://www.brevald.example/download";

// The answers of the update server, by path.
TTestHttpServer::TAnswer Route(const QByteArray& APath) {
  if (APath == "/current")
    return TTestHttpServer::Ok(InfoFile(BaseVersion, DownloadPage));
  if (APath == "/newer")
    return TTestHttpServer::Ok(InfoFile(BaseVersion + 1, DownloadPage));
  if (APath == "/script-link")
    return TTestHttpServer::Ok(InfoFile(BaseVersion + 1, "javascript:alert(document.cookie)"));
  // Format 2 with LF endings; the case table expects this to be reported as info not available
  // rather than as a failed download, with the file kept.
  if (APath == "/format-2")
    return TTestHttpServer::Ok(
        "#FILEVERSION\n2\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\nx\n");
  // Valid content followed by a mebibyte of filler; the case table expects it to end as a failed
  // download with the file removed.
  if (APath == "/huge")
    return TTestHttpServer::Ok(InfoFile(BaseVersion + 1, DownloadPage) +
                               QByteArray(1024 * 1024, '#'));
  if (APath == "/hang")
    return TTestHttpServer::NeverFinishing();
  if (APath == "/to-file")
    return TTestHttpServer::Redirect("file:///etc/passwd");
  // Each "/hop/N" redirects to "/hop/N-1" and "/hop/0" to "/newer", so "/hop/2" costs three
  // redirects (2 to 1 to 0 to /newer) and "/hop/3" four; the case table expects three to be
  // followed and four to fail.
  if (APath.startsWith("/hop/")) {
    // toInt gives 0 for text that is not a number, so a path such as "/hop/x" redirects straight
    // to "/newer".
    const int Left = APath.mid(5).toInt();
    return TTestHttpServer::Redirect(Left == 0 ? QByteArray("/newer")
                                               : "/hop/" + QByteArray::number(Left - 1));
  }
  return TTestHttpServer::Status(404, "Not Found");
}

// Replaces the dialog's prompts: every message and every caption-and-text question is recorded,
// and AskYesNo answers with Answer, which is No unless a test sets it.
struct TRecordedPrompts final : IUpdatePrompts {
  void ShowMessage(const QString& AText) override { Messages.push_back(AText); }
  bool AskYesNo(const QString& ACaption, const QString& AText) override {
    Questions.push_back(ACaption + QStringLiteral(": ") + AText);
    return Answer;
  }
  std::vector<QString> Messages;
  std::vector<QString> Questions;
  bool Answer = false;
};

class UpdateCheckTest : public ::testing::Test {
protected:
  // An update dialog on AUrl with the day fixed at 2024-12-12.
  std::unique_ptr<TUpdateDialog> MakeDialog(const QUrl& AUrl, int ATimeoutMs = 2000) {
    TUpdateCheckConfig Config;
    Config.UpdateUrl = AUrl;
    Config.BaseFileVersion = BaseVersion;
    Config.TargetFile = TargetFile();
    Config.Limits.TimeoutMs = ATimeoutMs;
    // The third argument supplies today's date as text, fixed so that the last-check date the
    // dialog stores can be compared exactly.
    auto Dialog =
        std::make_unique<TUpdateDialog>(Config, nullptr, [] { return std::string("2024-12-12"); });
    auto Recorder = std::make_unique<TRecordedPrompts>();
    // Prompts keeps a raw pointer after ownership moves into the dialog; it is valid only while
    // that dialog lives, and each MakeDialog call repoints it at the new recorder.
    Prompts = Recorder.get();
    Dialog->SetPrompts(std::move(Recorder));
    // The shell recorder captures this and appends to the fixture's Opened, so URLs from every
    // dialog of a test collect in one list.
    Dialog->SetShell([this](const QUrl& AUrl) {
      Opened.push_back(AUrl);
      return true;
    });
    return Dialog;
  }

  QString TargetFile() const {
    // The info file goes into a "settings" folder of the temporary directory; UpdateInfoFilePath
    // picks the file name, which a later test expects to be UpdateInfo.txt.
    return TUpdateDialog::UpdateInfoFilePath(Folder.filePath(QStringLiteral("settings")));
  }

  // Runs the event loop (so the server answers) until ACondition holds;
  // false when it still does not after ATimeoutMs.
  static bool WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs) {
    QElapsedTimer Timer;
    Timer.start();
    // qWait runs the event loop, which is what lets the server and the dialog's network requests
    // progress in this single thread.
    while (!ACondition() && Timer.elapsed() < ATimeoutMs)
      QTest::qWait(10);
    // The condition is evaluated once more, so it becoming true right at the deadline still counts
    // as success.
    return ACondition();
  }
  static bool WaitForCheck(TUpdateDialog& ADialog) {
    // Fifteen seconds leaves a wide margin over the dialog time-outs the tests set, which are at
    // most five seconds where a check is waited for.
    return WaitUntil([&ADialog] { return !ADialog.IsChecking(); }, 15000);
  }

  QTemporaryDir Folder;
  TTestHttpServer Server{Route};
  TRecordedPrompts* Prompts = nullptr;
  std::vector<QUrl> Opened;
};

TEST_F(UpdateCheckTest, ManualChecksAgainstAServer) {
  struct TCase {
    const char* Path;
    TUpdateStatus Status;
    const char* Message;
    bool FileKept;
  };
  using enum TUpdateStatus;
  const std::string Refused = "A new version is available, but its download link "
                              "\"javascript:alert(document.cookie)\" is not an http or https "
                              "address and is not opened.";
  // Each case gives the path, the expected status and message, and whether a file exists at the
  // target afterwards; an old file is written first, so false means the failed download removed
  // it.
  const std::vector<TCase> Cases = {
      {"/current", usUpToDate, UpToDateMessage, true},
      {"/newer", usAvailable, UpdateAvailableMessage, true},
      {"/format-2", usFailed, UpdateInfoNotAvailableMessage, true},
      {"/missing", usFailed, UpdateDownloadFailedMessage, false},
      {"/huge", usFailed, UpdateDownloadFailedMessage, false},
      {"/hang", usFailed, UpdateDownloadFailedMessage, false},
      {"/to-file", usFailed, UpdateDownloadFailedMessage, false},
      {"/hop/2", usAvailable, UpdateAvailableMessage, true},    // three redirects
      {"/hop/3", usFailed, UpdateDownloadFailedMessage, false}, // four
      {"/script-link", usFailed, Refused.c_str(), true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Path);
    // What an earlier check left is removed before every download.
    QDir().mkpath(QFileInfo(TargetFile()).absolutePath());
    QFile Old(TargetFile());
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
    Old.close();

    // A 1.5 s time-out bounds how long the "/hang" case waits for the body that never arrives.
    auto Dialog = MakeDialog(Server.Url(QString::fromLatin1(Case.Path)), 1500);
    ASSERT_TRUE(Dialog->CheckForUpdate(true));
    ASSERT_TRUE(WaitForCheck(*Dialog));
    // The last-check date moves only when the info was valid, so "/script-link" records the day
    // although its link is refused, while failed downloads leave the date empty.
    const TUpdateVerdict& Verdict = Dialog->GetLastVerdict();
    EXPECT_EQ(Verdict.Status, Case.Status);
    EXPECT_EQ(Verdict.Message, Case.Message);
    EXPECT_EQ(QFile::exists(TargetFile()), Case.FileKept);
    // A manual check always tells the user; an available update asks.
    if (Case.Status == usAvailable) {
      EXPECT_TRUE(Prompts->Messages.empty());
      ASSERT_EQ(Prompts->Questions.size(), 1u);
      EXPECT_EQ(Prompts->Questions[0],
                QStringLiteral("Confirm: A new version of Kavrel-Rerovadu is available. Visit "
                               "download website?"));
    } else {
      EXPECT_TRUE(Prompts->Questions.empty());
      ASSERT_EQ(Prompts->Messages.size(), 1u);
      EXPECT_EQ(Prompts->Messages[0].toStdString(), Case.Message);
    }
    // Nothing is ever handed to the shell unless the user says Yes.
    EXPECT_TRUE(Opened.empty());
    // Success is what moves the date of the last check.
    EXPECT_EQ(Dialog->GetSettings().LastCheckDate, Verdict.InfoValid ? "2024-12-12" : "");
  }
  // The redirect to a file was never followed: the server saw every request.
  EXPECT_FALSE(Server.GetPaths().contains("/etc/passwd"));
}

TEST_F(UpdateCheckTest, TheUpdateFileIsKeptInTheSettingsFolder) {
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/newer")));
  Dialog->CheckForUpdate(true);
  ASSERT_TRUE(WaitForCheck(*Dialog));
  QFile Kept(TargetFile());
  ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
  // The kept file is the server's body byte for byte, CRLF endings included.
  EXPECT_EQ(Kept.readAll(), InfoFile(BaseVersion + 1, DownloadPage));
  EXPECT_EQ(QFileInfo(TargetFile()).fileName(), QStringLiteral("UpdateInfo.txt"));
}

TEST_F(UpdateCheckTest, YesOpensOnlyTheDownloadPage) {
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/newer")));
  // Set after MakeDialog because Prompts only then points at this dialog's recorder.
  Prompts->Answer = true;
  Dialog->CheckForUpdate(true);
  ASSERT_TRUE(WaitForCheck(*Dialog));
  ASSERT_EQ(Opened.size(), 1u);
  // The URL handed to the shell is the download link from the info file, not the server address
  // the info came from.
  EXPECT_EQ(Opened[0], QUrl(QString::fromLatin1(DownloadPage)));
}

TEST_F(UpdateCheckTest, AutomaticChecksAreSilentUnlessAnUpdateIsAvailable) {
  // These end as up to date, failed and refused link; an automatic check shows none of them, while
  // "/newer" below still asks.
  for (const char* Path : {"/current", "/missing", "/script-link"}) {
    SCOPED_TRACE(Path);
    auto Dialog = MakeDialog(Server.Url(QString::fromLatin1(Path)));
    ASSERT_TRUE(Dialog->CheckForUpdate(false));
    ASSERT_TRUE(WaitForCheck(*Dialog));
    EXPECT_TRUE(Prompts->Messages.empty());
    EXPECT_TRUE(Prompts->Questions.empty());
  }
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/newer")));
  Dialog->CheckForUpdate(false);
  ASSERT_TRUE(WaitForCheck(*Dialog));
  EXPECT_EQ(Prompts->Questions.size(), 1u);
}

// Tick is called directly to stand for seconds passing instead of waiting on a real timer.
TEST_F(UpdateCheckTest, TheTimerStartsOneAutomaticCheckAtTheThirdSecond) {
  for (const bool CheckedToday : {false, true}) {
    SCOPED_TRACE(CheckedToday);
    const int Before = Server.GetConnections();
    auto Dialog = MakeDialog(Server.Url(QStringLiteral("/current")));
    // The stored last-check date is either the fixed today or the day before, so only the second
    // case is due for a check.
    Dialog->SetSettings({CheckedToday ? "2024-12-12" : "2024-12-11", false, false});
    Dialog->Tick();
    Dialog->Tick();
    EXPECT_FALSE(Dialog->IsChecking());
    Dialog->Tick();
    // The check starts on the third tick, and only when the stored date is not today.
    EXPECT_EQ(Dialog->IsChecking(), !CheckedToday);
    ASSERT_TRUE(WaitForCheck(*Dialog));
    for (int Second = 0; Second < 5; ++Second)
      Dialog->Tick();
    EXPECT_FALSE(Dialog->IsChecking());
    // The connection count shows one request on a due day and none on a day already checked, even
    // after five more ticks.
    EXPECT_EQ(Server.GetConnections() - Before, CheckedToday ? 0 : 1);
    // Either way the date ends as today: written by the successful check, or already stored.
    EXPECT_EQ(Dialog->GetSettings().LastCheckDate, "2024-12-12");
    // A manual check still runs on a day that had one.
    EXPECT_TRUE(Dialog->CheckForUpdate(true));
    ASSERT_TRUE(WaitForCheck(*Dialog));
  }
}

TEST_F(UpdateCheckTest, ASecondRequestWhileOneRunsIsIgnored) {
  // "/hang" never completes, so the first check keeps running until its one-second time-out.
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/hang")), 1000);
  ASSERT_TRUE(Dialog->CheckForUpdate(true));
  EXPECT_FALSE(Dialog->CheckForUpdate(true));
  EXPECT_FALSE(Dialog->CheckForUpdate(false));
  ASSERT_TRUE(WaitForCheck(*Dialog));
  // A single connection shows the two refused requests never reached the network.
  EXPECT_EQ(Server.GetConnections(), 1);
  // The one message is the failure report of the timed-out manual check.
  EXPECT_EQ(Prompts->Messages.size(), 1u);
  // Once it ended, the next request runs.
  EXPECT_TRUE(Dialog->CheckForUpdate(true));
  ASSERT_TRUE(WaitForCheck(*Dialog));
}

TEST_F(UpdateCheckTest, TheUserInterfaceThreadKeepsRunningDuringACheck) {
  // The five-second time-out outlasts the four-second wait, so the check is still running when the
  // expectations run.
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/hang")), 5000);
  int Ticks = 0;
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout, [&Ticks] { ++Ticks; });
  Timer.start(10);
  ASSERT_TRUE(Dialog->CheckForUpdate(true));
  // The server has the request and holds the answer open; meanwhile this
  // thread's timer keeps firing.
  ASSERT_TRUE(WaitUntil([&] { return Server.GetOpenConnections() == 1 && Ticks >= 20; }, 4000));
  EXPECT_TRUE(Dialog->IsChecking());
  EXPECT_TRUE(Prompts->Messages.empty());
}

TEST_F(UpdateCheckTest, ClosingDuringACheckAbortsItAtOnce) {
  // With a ten-minute time-out nothing but destroying the dialog can end the request within the
  // wait below.
  auto Dialog = MakeDialog(Server.Url(QStringLiteral("/hang")), 600000);
  ASSERT_TRUE(Dialog->CheckForUpdate(true));
  ASSERT_TRUE(WaitUntil([&] { return Server.GetOpenConnections() == 1; }, 5000));
  // Destroying the dialog has to abort the running request; the server sees it as a disconnected
  // socket.
  Dialog.reset();
  // The connection goes away although the time-out is ten minutes off.
  EXPECT_TRUE(WaitUntil([&] { return Server.GetOpenConnections() == 0; }, 5000));
}

} // namespace
} // namespace strovia
