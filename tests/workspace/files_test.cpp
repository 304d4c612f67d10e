/*
 * Tests how the design workspace behaves when it closes, reads its settings file, opens files,
 * keeps its recent-file list and runs its startup task. A scripted user plays the dialogs: its
 * queued answers (YesNoCancel, YesNo, SaveNames) are consumed in order, and it records every
 * question, warning, error and information it is shown. Each test works in its own test folder and
 * checks the return values, what the user saw and which files exist afterwards. Several tests
 * build a second workspace on the same folder to check what one run leaves behind for the next.
 */
#include "script/storagepaths.h"
#include "script/task.h"
#include "script/taskscheduler.h"
#include "script/tasktimerqueue.h"
#include "support/expect_error.h"
#include "workspacetestsupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

namespace fs = std::filesystem;
using TAnswer = IWorkspaceUser::TAnswer;

// Tests compare the user's recorded Questions against this exact text, so any change in wording
// makes them fail.
const char* const kDataChanged = "Data has changed!  Do you want to save the changes?";

// The change goes through Edit, so it lands in the undo history and marks the design modified.
// Close, Open and NewDesign then ask about unsaved changes.
void MakeModified(TDesignWorkspace& AWorkspace) {
  AWorkspace.Edit(EditCaption::GlobalSettings, [&] {
    AWorkspace.GetGlobData().SetLoadMass(AWorkspace.GetGlobData().GetLoadMass() + 1);
  });
}

// Each case queues one answer to the unsaved-changes question. Yes means save, which also runs the
// save dialog. An empty save name makes that dialog return nothing, which cancels the save and
// keeps the program open. So Yes with "" gives Closes false and Saved false.
TEST(CloseQuery, AnswersDecideWhetherTheProgramCloses) {
  struct TCase {
    const char* What;
    TAnswer Answer;
    std::string SaveName; // "" cancels the save dialog
    bool Closes;
    bool Saved;
  };
  const TCase Cases[] = {
      {"Yes and a file name", TAnswer::Yes, "saved.qxc", true, true},
      {"Yes and the dialog cancelled", TAnswer::Yes, "", false, false},
      {"No", TAnswer::No, "", true, false},
      {"Cancel", TAnswer::Cancel, "", false, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TWorkspaceTest T;
    MakeModified(T.Workspace);
    T.User.YesNoCancel.push_back(Case.Answer);
    // A save name is queued only for Yes, because in these cases only Yes leads to the save
    // dialog.
    if (Case.Answer == TAnswer::Yes)
      T.User.SaveNames.push_back(Case.SaveName.empty() ? "" : T.Folder.File(Case.SaveName));
    EXPECT_EQ(T.Workspace.Close(std::nullopt), Case.Closes);
    // Whatever the answer, exactly one question is asked.
    EXPECT_EQ(T.User.Questions, std::vector<std::string>{kDataChanged});
    EXPECT_EQ(fs::exists(T.Folder.Path() / "saved.qxc"), Case.Saved);
    // LastData.qxc is written only when the close goes ahead, so its existence follows Closes in
    // every case.
    EXPECT_EQ(fs::exists(T.Folder.Path() / "LastData.qxc"), Case.Closes);
    EXPECT_EQ(T.Workspace.IsShuttingDown(), Case.Closes);
  }
}

// The design is saved with load mass 12.5 and then a measurement setting is edited, which leaves
// the workspace modified again. Answering No therefore discards the unsaved edit, yet the settings
// file and the last design are still written.
TEST(CloseQuery, ClosingWritesTheSettingsAndTheLastDesignWithoutAsking) {
  TWorkspaceTest T;
  const std::string File = T.Folder.File("axis.qxc");
  T.Workspace.Edit(EditCaption::GlobalSettings,
                   [&] { T.Workspace.GetGlobData().SetLoadMass(12.5); });
  T.Workspace.SaveToFile(File);
  T.Workspace.Edit(EditCaption::MeasurementSettings,
                   [&] { T.Workspace.GetSettings().SetCurrency(TCurrency::currencyUSD); });
  T.User.YesNoCancel.push_back(TAnswer::No);
  ASSERT_TRUE(T.Workspace.Close(TWindowPosition{10, 20, 800, 600}));
  ASSERT_TRUE(fs::is_regular_file(T.Folder.Path() / "Strovia.ini"));
  ASSERT_TRUE(fs::is_regular_file(T.Folder.Path() / "LastData.qxc"));

  // The next run on the same folder.
  TScriptedUser User;
  // Constructing a workspace on the same folder reads the settings file written by the first run.
  // The last file name, currency, window position and recent list must all come back.
  TDesignWorkspace Next(User, TestOptions(T.Folder.Path()));
  EXPECT_TRUE(User.Warnings.empty());
  EXPECT_EQ(Next.GetSettings().GetLastFileName(), File);
  EXPECT_EQ(Next.GetSettings().GetCurrency(), TCurrency::currencyUSD);
  EXPECT_EQ(Next.GetSettings().GetWindowPosition(), (TWindowPosition{10, 20, 800, 600}));
  EXPECT_EQ(Next.GetRecentFiles(), std::vector<std::string>{File});
  EXPECT_TRUE(Next.GetSettingsLoadResult().Found);
  // The last design written at close carries the load mass saved before the settings edit.
  Next.LoadDesignFile((T.Folder.Path() / "LastData.qxc").string());
  EXPECT_EQ(Next.GetGlobData().GetLoadMass(), 12.5);
}

// With no edits, Close asks nothing and still writes the last design.
TEST(CloseQuery, AnUnmodifiedDesignClosesWithoutAQuestion) {
  TWorkspaceTest T;
  EXPECT_TRUE(T.Workspace.Close(std::nullopt));
  EXPECT_TRUE(T.User.Questions.empty());
  EXPECT_TRUE(fs::is_regular_file(T.Folder.Path() / "LastData.qxc"));
}

// A regular file sits where the settings folder should be, so no folder can be made below it. The
// constructor warns once, and Close reports two errors but still returns true.
TEST(CloseQuery, AFileThatCannotBeWrittenIsReportedAndTheProgramCloses) {
  TTestFolder Folder;
  const fs::path Blocked = Folder.Path() / "not a folder";
  WriteFileText(Blocked, "x");
  TScriptedUser User;
  TWorkspaceOptions Options = TestOptions(Blocked / "Strovia");
  TDesignWorkspace Workspace(User, Options);
  EXPECT_EQ(User.Warnings.size(), 1u) << "the settings folder cannot be made";
  EXPECT_TRUE(Workspace.Close(std::nullopt));
  EXPECT_EQ(User.Errors.size(), 2u) << "settings file and last design";
}

TEST(Settings, ADamagedSettingsFileGivesAWarningAndTheDefaults) {
  TTestFolder Folder;
  // The settings text is cut off in the middle of its brackets, so reading it fails.
  WriteFileText(Folder.Path() / "Strovia.ini", "[D /GlobalParameter [D /Time 0 ");
  TScriptedUser User;
  TDesignWorkspace Workspace(User, TestOptions(Folder.Path()));
  ASSERT_EQ(User.Warnings.size(), 1u);
  // Calling rfind at position 0 checks for a prefix: the path and "ignored: " are fixed, while the
  // reader's detail after them is not compared.
  EXPECT_EQ(User.Warnings[0].rfind(
                "Settings file " + (Folder.Path() / "Strovia.ini").string() + " ignored: ", 0),
            0u)
      << User.Warnings[0];
  // After the failed read, units, currency and design fall back to their defaults, and the design
  // is the linear template.
  EXPECT_EQ(Workspace.GetUnits().GetUnitString(uidLength), "mm");
  EXPECT_EQ(Workspace.GetSettings().GetCurrency(), TCurrency::currencyEUR);
  EXPECT_EQ(Workspace.GetGlobData().GetMotName(), "KVL37-120S-360") << "the linear template";
}

// An entry that the settings reader does not know must be written back unchanged at the next
// close.
TEST(Settings, UnknownEntriesSurviveARun) {
  TTestFolder Folder;
  {
    TScriptedUser User;
    TDesignWorkspace First(User, TestOptions(Folder.Path()));
    ASSERT_TRUE(First.Close(std::nullopt));
  }
  std::string Text = ReadFileText(Folder.Path() / "Strovia.ini");
  // The entry goes in just before the last ']' in the file, so it sits inside the closing bracket.
  Text.insert(Text.rfind(']'), " /PlotColours [A 1 2 3 ] ");
  WriteFileText(Folder.Path() / "Strovia.ini", Text);
  {
    TScriptedUser User;
    TDesignWorkspace Second(User, TestOptions(Folder.Path()));
    EXPECT_TRUE(User.Warnings.empty());
    ASSERT_TRUE(Second.Close(std::nullopt));
  }
  EXPECT_NE(ReadFileText(Folder.Path() / "Strovia.ini").find("/PlotColours [A 1 2 3 ]"),
            std::string::npos);
}

// Each failing open must leave everything as it was: design text, analysis figures, file name,
// modified flag and undo history.
TEST(Open, AFailedOpenLeavesTheDesignAsItWas) {
  TWorkspaceTest T;
  const std::string Saved = T.Folder.File("saved.qxc");
  T.Workspace.SaveToFile(Saved);
  MakeModified(T.Workspace);
  const std::string Before = T.DesignText();
  const std::vector<double> Figures = AnalyzeFigures(T.Workspace.GetFactory());

  // Reads the settings, then fails on the segments.
  std::string Text = ReadFileText(Saved);
  // "/LoadMass" is 9 characters long. The replacement makes the reader see LoadMass 77.0, and the
  // old value moves to a new key. If the reader applied settings before it failed, the design
  // would show 77 and the comparison with Before would catch it.
  Text.replace(Text.find("/LoadMass"), 9, "/LoadMass 77.0 /LoadMassOld");
  // "/SegmentDataArray" is 17 characters long. Renaming the key makes segment reading fail after
  // the settings have been read.
  Text.replace(Text.find("/SegmentDataArray"), 17, "/SegmentDataList");
  const std::string Damaged = T.Folder.File("damaged.qxc");
  WriteFileText(Damaged, Text);
  WriteFileText(T.Folder.File("notes.txt"), "x");

  struct TCase {
    std::string File;
    std::string Message; // "" when the reader's message is not fixed here
  };
  const TCase Cases[] = {
      {T.Folder.File("missing.qxc"), "File Not Found: " + T.Folder.File("missing.qxc")},
      {T.Folder.File("notes.txt"), "Unknown File Type: *.TXT"},
      {Damaged, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.File);
    // A No is queued in case Open asks about the unsaved edit before it fails. Clearing the queue
    // afterwards keeps an unused answer out of the next case.
    T.User.YesNoCancel.push_back(TAnswer::No);
    try {
      T.Workspace.Open(Case.File);
      ADD_FAILURE() << "opened";
    } catch (const EStroviaError& Error) {
      if (!Case.Message.empty()) {
        EXPECT_EQ(std::string(Error.what()), Case.Message);
      }
    }
    T.User.YesNoCancel.clear();
    EXPECT_EQ(T.DesignText(), Before);
    EXPECT_EQ(AnalyzeFigures(T.Workspace.GetFactory()), Figures);
    EXPECT_EQ(T.Workspace.GetFileName(), Saved);
    EXPECT_TRUE(T.Workspace.GetModified());
    // Undo still offers the edit made by MakeModified.
    EXPECT_EQ(T.Workspace.GetUndoCaption(), EditCaption::GlobalSettings) << "history kept";
  }
}

// Cancel leaves the history alone. No opens the file, clears undo and the modified flag, and puts
// the file name in the title. NewDesign likewise clears the history and the file name, and
// notifies the observer once with the wcMode bit.
TEST(Open, OpeningAskedForUnsavedChangesAndStartsANewHistory) {
  TWorkspaceTest T;
  const std::string File = T.Folder.File("first.qxc");
  T.Workspace.SaveToFile(File);
  MakeModified(T.Workspace);
  T.User.YesNoCancel.push_back(TAnswer::Cancel);
  EXPECT_EQ(T.Workspace.Open(File), TOpenResult::Cancelled);
  EXPECT_TRUE(T.Workspace.CanUndo());

  T.User.YesNoCancel.push_back(TAnswer::No);
  EXPECT_EQ(T.Workspace.Open(File), TOpenResult::DesignOpened);
  EXPECT_FALSE(T.Workspace.CanUndo());
  EXPECT_FALSE(T.Workspace.GetModified());
  EXPECT_EQ(T.Workspace.GetWindowTitle(), "Strovia 1.11.1 - LIN - first.qxc");

  MakeModified(T.Workspace);
  T.User.YesNoCancel.push_back(TAnswer::No);
  // Only the notifications that NewDesign sends are counted.
  T.Observer.Changes.clear();
  ASSERT_TRUE(T.Workspace.NewDesign(gmodRotary));
  EXPECT_FALSE(T.Workspace.CanUndo());
  EXPECT_EQ(T.Workspace.GetFileName(), "");
  EXPECT_EQ(T.Workspace.GetWindowTitle(), "Strovia 1.11.1 - ROT");
  ASSERT_EQ(T.Observer.Changes.size(), 1u);
  EXPECT_NE(T.Observer.Changes[0] & wcMode, 0u);
}

// Opening a .qxt file writes a .m file with the same stem next to it and reports TestFileExported.
TEST(Open, TestFilesWriteTheirScriptBesideThem) {
  TWorkspaceTest T;
  const std::string Test = T.Folder.File("check.qxt");
  fs::copy_file(STROVIA_SOURCE_DIR "/examples/template_check.qxt", Test);
  EXPECT_EQ(T.Workspace.Open(Test), TOpenResult::TestFileExported);
  EXPECT_TRUE(fs::is_regular_file(T.Folder.Path() / "check.m"));
}

// A .dat file is added to the catalogue without replacing the design. So no question is asked, one
// observer change carries wcCatalog, and the design text and the undo history stay untouched.
TEST(Open, AComponentFileJoinsTheCatalogueAndLeavesTheDesignAlone) {
  TWorkspaceTest T(true);
  MakeModified(T.Workspace);
  const std::string Before = T.DesignText();
  const std::string File = T.Folder.File("extra.dat");
  fs::copy_file(STROVIA_SOURCE_DIR "/data/catalog/Kavrel_Hygienic.dat", File);
  T.Observer.Changes.clear();
  EXPECT_EQ(T.Workspace.Open(File), TOpenResult::ComponentFileLoaded);
  EXPECT_TRUE(T.User.Questions.empty()) << "the design is not replaced, so nothing is asked";
  ASSERT_EQ(T.Observer.Changes.size(), 1u);
  EXPECT_NE(T.Observer.Changes[0] & wcCatalog, 0u);
  EXPECT_EQ(T.DesignText(), Before);
  EXPECT_TRUE(T.Workspace.CanUndo());
}

// Each save puts its file at the front of the list, so the list is [B, A]. Opening index 1 opens A
// and gives [A, B]. Once B is deleted, opening index 1 returns Cancelled, drops B to give [A], and
// shows one information that names B.
TEST(RecentFiles, OpenAndSaveRememberMissingFilesAreDropped) {
  TWorkspaceTest T;
  const std::string A = T.Folder.File("a.qxc"), B = T.Folder.File("b.qxc");
  T.Workspace.SaveToFile(A);
  T.Workspace.SaveToFile(B);
  EXPECT_EQ(T.Workspace.GetRecentFiles(), (std::vector<std::string>{B, A}));
  EXPECT_EQ(T.Workspace.OpenRecentFile(1), TOpenResult::DesignOpened);
  EXPECT_EQ(T.Workspace.GetRecentFiles(), (std::vector<std::string>{A, B}));
  fs::remove(B);
  EXPECT_EQ(T.Workspace.OpenRecentFile(1), TOpenResult::Cancelled);
  EXPECT_EQ(T.Workspace.GetRecentFiles(), std::vector<std::string>{A});
  ASSERT_EQ(T.User.Informations.size(), 1u);
  EXPECT_NE(T.User.Informations[0].find(B), std::string::npos);
}

// The first run saves a design with load mass 7 and closes, which makes that design the previous
// one. With no startup file, the task asks once whether to load it. With a file given on the
// command line, nothing is asked and that file is opened.
TEST(StartupTask, OffersThePreviousDesignOrOpensTheCommandLineFile) {
  TTestFolder Folder;
  const std::string Previous = Folder.File("previous.qxc");
  {
    TScriptedUser User;
    TDesignWorkspace First(User, TestOptions(Folder.Path()));
    First.Edit(EditCaption::GlobalSettings, [&] { First.GetGlobData().SetLoadMass(7); });
    First.SaveToFile(Previous);
    ASSERT_TRUE(First.Close(std::nullopt));
  }
  struct TCase {
    const char* What;
    bool Answer;
    std::string StartupFile;
    TStartupOutcome Outcome;
    double LoadMass; // of the design afterwards; -1: the template's
  };
  const std::string Other = Folder.File("other.qxt");
  fs::copy_file(STROVIA_SOURCE_DIR "/examples/template_check.qxt", Other);
  const TCase Cases[] = {
      {"previous design accepted", true, "", TStartupOutcome::DesignOpened, 7},
      {"previous design declined", false, "", TStartupOutcome::Nothing, -1},
      {"a test file on the command line", false, Other, TStartupOutcome::TestFileExported, 0.2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TScriptedUser User;
    TDesignWorkspace Workspace(User, TestOptions(Folder.Path()));
    // This is read before the task runs. It is the expected value for cases whose LoadMass is -1.
    const double Template = Workspace.GetGlobData().GetLoadMass();
    // A YesNo answer is queued only when there is no startup file, because only then is a question
    // asked.
    if (Case.StartupFile.empty())
      User.YesNo.push_back(Case.Answer);
    const TStartupResult Result = Workspace.RunStartupTask(Case.StartupFile);
    EXPECT_EQ(Result.Outcome, Case.Outcome);
    const std::vector<std::string> Asked =
        Case.StartupFile.empty()
            ? std::vector<std::string>{"Load previous design file?\r" + Previous}
            : std::vector<std::string>{};
    EXPECT_EQ(User.Questions, Asked);
    EXPECT_EQ(Workspace.GetGlobData().GetLoadMass(), Case.LoadMass < 0 ? Template : Case.LoadMass);
  }
  // The command-line test file has written its script next to itself.
  EXPECT_TRUE(fs::is_regular_file(Folder.Path() / "other.m"));
}

// CreateStartupTask only schedules the work, so the callback runs during idle handling. A missing
// file does not throw: it arrives as one Failed result carrying the not-found message.
TEST(StartupTask, RunsOnceFromTheSchedulerAndReportsFailures) {
  TTestFolder Folder;
  TScriptedUser User;
  TDesignWorkspace Workspace(User, TestOptions(Folder.Path()));
  TMxTimerQueue Timers;
  TMxScheduler Scheduler(Timers);
  std::vector<TStartupResult> Results;
  const std::string Missing = Folder.File("gone.qxc");
  auto Task = Workspace.CreateStartupTask(
      Scheduler, Missing, [&](const TStartupResult& AResult) { Results.push_back(AResult); });
  EXPECT_TRUE(Results.empty()) << "deferred until the scheduler runs";
  // Idle handling is repeated until it returns true, which this test takes to mean no work is
  // pending.
  while (!Scheduler.HandleIdle()) {
  }
  EXPECT_TRUE(Scheduler.HandleIdle()) << "nothing left to run";
  ASSERT_EQ(Results.size(), 1u);
  EXPECT_EQ(Results[0].Outcome, TStartupOutcome::Failed);
  EXPECT_EQ(Results[0].Error, "File Not Found: " + Missing);
}

} // namespace
} // namespace strovia::test
