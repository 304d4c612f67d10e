// Start-up and closing: the window placement of the settings file, the
// command line (".qxt" written without a window, ".qxc" opened without the
// question about the previous file), the deferred start-up task, and what
// closing writes and a restart restores.

#include "exchange/designfile.h"
#include "gui/mainwindow/batchrun.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/idlescheduler.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/segmentlistview.h"
#include "windowfixture.h"
#include "workspace/globalvalues.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <fstream>
#include <sstream>

namespace strovia::test {
namespace {

// Reads the whole file in binary mode into one string. A file that cannot be opened gives an empty
// string, which is how the checks below notice a script that was never written.
std::string ReadText(const std::string& AFile) {
  std::ifstream Stream(AFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

// Runs the event loop until the start-up task has run.
void RunStartupTask(TMainWindow& AWindow, const std::string& AStartupFile) {
  // The scheduler is local to this call. StartStartupTask queues the start-up task on it, and the
  // loop below waits until the queue is empty.
  TIdleScheduler Scheduler;
  AWindow.StartStartupTask(Scheduler.GetScheduler(), AStartupFile);
  // Polls at most 50 times with 5 ms waits (about 250 ms). QTest::qWait processes events in
  // between, which gives the queued task the chance to run.
  for (int Pass = 0; Pass < 50 && Scheduler.GetScheduler().GetTaskCount() > 0; ++Pass)
    QTest::qWait(5);
  // A task still queued after the last pass fails the test here instead of leaving it to later
  // checks.
  EXPECT_EQ(Scheduler.GetScheduler().GetTaskCount(), 0);
  // Handles the events the task itself posted before the test inspects the window.
  QApplication::processEvents();
}

// The stored rectangle starts at 5000,4000 and is 3000x2500. The placement must bring the window
// back inside the primary screen's work area and shrink it to exactly the work area's size.
TEST(StartupPlacement, AWindowBeyondTheWorkAreaComesBack) {
  TWindowSession S;
  S.W().GetSettings().SetWindowPosition(TWindowPosition{5000, 4000, 3000, 2500});
  // Saves before Stop, so the Start after it reads this position when it calls
  // ApplyStartupPlacement.
  S.W().GetSettings().Save();
  S.Stop();
  S.Start();
  const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect Window(S.M().pos(), S.M().size());
  EXPECT_TRUE(Area.contains(Window)) << "window " << Window.x() << "," << Window.y() << " "
                                     << Window.width() << "x" << Window.height();
  EXPECT_EQ(S.M().size(), Area.size()) << "no larger than the work area";
}

// Without a stored position the window is inset 50 px on each side. For example, a work area of
// 1920x1040 at 0,0 gives the position 50,50 and a size of 1820x940.
TEST(StartupPlacement, WithoutAStoredPositionTheWindowFillsTheWorkAreaLess100) {
  TWindowSession S;
  S.W().GetSettings().SetWindowPosition(std::nullopt);
  S.W().GetSettings().Save();
  S.Stop();
  S.Start();
  const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(S.M().pos(), Area.topLeft() + QPoint(50, 50));
  EXPECT_EQ(S.M().size(), Area.size() - QSize(100, 100));
}

TEST(CommandLine, ATestFileWritesItsScriptWithoutAWindow) {
  TWindowSession S;
  const std::string Test = S.File("check.qxt");
  std::filesystem::copy_file(ExampleFile("template_check.qxt"), Test);
  std::ostringstream Err;
  TWorkspaceOptions Options = WindowTestOptions(S.Folder());
  // RunTestFile returns 0 on success. Its error text goes to Err, which is printed if the check
  // fails.
  EXPECT_EQ(RunTestFile(Test, Options, Err), 0) << Err.str();
  const std::string Script = ReadText(S.File("check.m"));
  ASSERT_FALSE(Script.empty());
  // The batch program writes the same script for the same file.
  QProcess Cli;
  // The user's own settings file must not change the display units.
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  // Points the child process's data folder into the session's temporary folder.
  Environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(S.File("xdg")));
  Cli.setProcessEnvironment(Environment);
  Cli.start(QStringLiteral(STROVIA_CLI_PATH),
            {QStringLiteral("export"), QString::fromStdString(Test), QStringLiteral("-o"),
             QString::fromStdString(S.File("cli.m")), QStringLiteral("--catalog"),
             QStringLiteral(STROVIA_SOURCE_DIR "/data/catalog")});
  // Waits at most 60 s. The call also returns false if the program never started.
  ASSERT_TRUE(Cli.waitForFinished(60000));
  ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();
  // The two scripts must match byte for byte.
  EXPECT_EQ(Script, ReadText(S.File("cli.m")));
  EXPECT_FALSE(std::filesystem::exists(S.File("Strovia.ini"))) << "batch use writes no settings";
  EXPECT_FALSE(std::filesystem::exists(S.File("LastData.qxc")));

  const std::string Broken = S.File("broken.qxt");
  // The text breaks off inside a nested array. The temporary ofstream is flushed and closed at the
  // end of this statement, before RunTestFile reads the file.
  std::ofstream(Broken) << "[D /FileVersion 10 /FileType 'QXC' /SegmentDataArray [A [D ";
  std::ostringstream BrokenErr;
  // An unreadable file gives exit code 1, a non-empty message and no script file.
  EXPECT_EQ(RunTestFile(Broken, Options, BrokenErr), 1);
  EXPECT_FALSE(BrokenErr.str().empty());
  EXPECT_FALSE(std::filesystem::exists(S.File("broken.m")));
}

TEST(CommandLine, ADesignFileOpensWithoutTheQuestionAboutThePreviousFile) {
  TWindowSession S;
  // The stored previous file is the rotary example, so a question about it would show up in
  // User.Questions.
  S.W().GetSettings().SetLastFileName(ExampleFile("rotary_indexing_table.qxc"));
  S.W().GetSettings().Save();
  S.Stop();
  S.Start();
  // The start-up file is a different design. The YesNo queue is empty, so any question would also
  // record a failure.
  RunStartupTask(S.M(), ExampleFile("pick_and_place.qxc"));
  EXPECT_TRUE(S.User.Questions.empty());
  EXPECT_EQ(S.W().GetFileName(), ExampleFile("pick_and_place.qxc"));
  EXPECT_TRUE(S.M().isVisible());
  EXPECT_TRUE(S.M().windowTitle().contains(QStringLiteral("pick_and_place.qxc")));
}

// An empty start-up file name stands for a command line without a file. The stored previous design
// is then offered with one yes/no question, and the scripted true accepts it.
TEST(CommandLine, WithoutAFileThePreviousDesignIsOffered) {
  TWindowSession S;
  S.W().GetSettings().SetLastFileName(ExampleFile("rotary_indexing_table.qxc"));
  S.W().GetSettings().Save();
  S.Stop();
  S.Start();
  S.User.YesNo = {true};
  RunStartupTask(S.M(), "");
  ASSERT_EQ(S.User.Questions.size(), 1u);
  // The question text and the path are separated by "\r".
  EXPECT_EQ(S.User.Questions[0],
            "Load previous design file?\r" + ExampleFile("rotary_indexing_table.qxc"));
  // These two checks show that the rotary design was loaded: the global mode is gmodRotary and the
  // first tab reads "Limits &S/F".
  EXPECT_EQ(S.W().GetGlobData().GetMode(), gmodRotary);
  EXPECT_EQ(S.M().GetTabBar().tabText(0), QStringLiteral("Limits &S/F"));

  // A start-up file that cannot be read is shown and the template stays.
  TWindowSession T;
  const std::string Broken = T.File("broken.qxc");
  std::ofstream(Broken) << "[D /FileVersion";
  RunStartupTask(T.M(), Broken);
  // One error message is shown, and the file name stays empty.
  ASSERT_EQ(T.User.Errors.size(), 1u);
  EXPECT_EQ(T.W().GetFileName(), "");
}

TEST(Closing, TheArrangementOfTheWindowSurvivesARestart) {
  TWindowSession S;
  // Smaller than the work area, which the placement would clamp it to.
  const QSize Size = QGuiApplication::primaryScreen()->availableGeometry().size() * 3 / 4;
  S.M().resize(Size);
  // Tab 3 selects a view whose Name is recorded so it can be compared after the restart.
  S.M().GetTabBar().setCurrentIndex(3);
  const std::string View(S.M().GetCurrentView()->Name);
  // The splitter is found by its object name.
  auto* Main = S.M().findChild<QSplitter*>(QStringLiteral("Main"));
  ASSERT_NE(Main, nullptr);
  Main->setSizes({260, 700});
  // The sizes are read back after setSizes because the splitter may adjust 260 and 700 to fit its
  // space. The comparison after the restart uses these actual values.
  const QList<int> MainSizes = Main->sizes();
  const TGlobalValuesList& List = S.W().GetGlobalValues();
  int Load = -1, Motor = -1;
  // The section indexes are looked up by caption rather than fixed. A caption that is not found
  // leaves its index at -1.
  for (int Section = 0; Section < List.GetSectionCount(); ++Section) {
    if (List.GetSection(Section).GetCaption() == "Load Setup")
      Load = Section;
    if (List.GetSection(Section).GetCaption() == "Motor Setup")
      Motor = Section;
  }
  S.M().GetGlobalValuesView().SetExpanded(Load, true);
  S.M().GetGlobalValuesView().SetExpanded(Motor, false);

  // Restart closes through close(), which writes the settings file and LastData.qxc, then builds a
  // new workspace and window on the same folder.
  S.Restart();
  EXPECT_TRUE(S.User.Questions.empty()) << "an unchanged design closes without asking";
  EXPECT_TRUE(std::filesystem::is_regular_file(S.File("Strovia.ini")));
  EXPECT_TRUE(std::filesystem::is_regular_file(S.File("LastData.qxc")));
  EXPECT_EQ(S.M().GetCurrentView()->Name, View);
  EXPECT_EQ(S.M().size(), Size);
  EXPECT_EQ(S.M().findChild<QSplitter*>(QStringLiteral("Main"))->sizes(), MainSizes);
  // The expanded flags are read from the new workspace's global values list, so they reach the
  // data and not only the view.
  EXPECT_TRUE(S.W().GetGlobalValues().GetSection(Load).IsExpanded());
  EXPECT_FALSE(S.W().GetGlobalValues().GetSection(Motor).IsExpanded());
  EXPECT_FALSE(S.W().GetModified()) << "restoring the arrangement is no edit";
}

TEST(Closing, AModifiedDesignAsksAndACancelledSaveKeepsTheWindowOpen) {
  TWindowSession S;
  // Moving segment 0 right is an edit, so closing must ask whether to save.
  S.W().SetSelectedSegment(0);
  S.M().GetAction(TMainCommand::MoveSegmentRight)->trigger();
  S.User.YesNoCancel = {IWorkspaceUser::TAnswer::Yes};
  // The answer Yes leads to the save dialog, and "" cancels it. close() then fails, the window
  // stays visible and LastData.qxc is not written.
  S.User.SaveNames = {""};
  EXPECT_FALSE(S.M().close());
  EXPECT_TRUE(S.M().isVisible());
  EXPECT_EQ(S.User.Questions.back(), "Data has changed!  Do you want to save the changes?");
  EXPECT_FALSE(std::filesystem::exists(S.File("LastData.qxc")));

  // Cancel refuses the close outright.
  S.User.YesNoCancel = {IWorkspaceUser::TAnswer::Cancel};
  EXPECT_FALSE(S.M().close());
  // No discards the changes. The close goes through and writes LastData.qxc.
  S.User.YesNoCancel = {IWorkspaceUser::TAnswer::No};
  EXPECT_TRUE(S.M().close());
  EXPECT_TRUE(std::filesystem::is_regular_file(S.File("LastData.qxc")));
}

} // namespace
} // namespace strovia::test
