/*
 * Runs a test file without a window. A workspace is driven by a user object that prints every
 * notice to AErr and refuses every question, and the outcome of the startup task becomes the exit
 * status.
 */
#include "gui/mainwindow/batchrun.h"

#include "data/selectionrequest.h"
#include "workspace/workspaceuser.h"

#include <ostream>

namespace strovia {

namespace {

// Nobody to ask: notices are printed, questions answered the safe way
// (nothing saved, nothing replaced).
class TBatchUser final : public IWorkspaceUser {
public:
  explicit TBatchUser(std::ostream& AErr) : FErr(AErr) {}

  void ShowWarning(const std::string& AText) override { Print(AText); }
  void ShowError(const std::string& AText) override { Print(AText); }
  void ShowInformation(const std::string& AText) override { Print(AText); }
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  std::string AskSaveFileName(const std::string&) override { return {}; }

private:
  // Line breaks become spaces so each notice, errors included, stays on one "warning: " line; for
  // example "a\nb" is printed as "warning: a b".
  void Print(const std::string& AText) {
    std::string Line = AText;
    for (char& Char : Line)
      if (Char == '\r' || Char == '\n')
        Char = ' ';
    FErr << "warning: " << Line << '\n';
  }

  std::ostream& FErr;
};

} // namespace

int RunTestFile(const std::string& AFileName, TWorkspaceOptions AOptions, std::ostream& AErr) {
  try {
    TBatchUser User(AErr);
    // AOptions is taken by value, so switching these off changes only this run's copy and leaves
    // the caller's options alone.
    AOptions.CreateSettingsFolder = false;
    AOptions.MotorFinder = false;
    TDesignWorkspace Workspace(User, AOptions);
    const TStartupResult Result = Workspace.RunStartupTask(AFileName);
    switch (Result.Outcome) {
    case TStartupOutcome::TestFileExported:
      return 0;
    case TStartupOutcome::Failed:
      AErr << Result.Error << '\n';
      return 1;
    // A design that opened, or nothing at all, still counts as a failure, so only an exported test
    // file gives 0.
    case TStartupOutcome::Nothing:
    case TStartupOutcome::DesignOpened:
      AErr << "Not a test file: " << AFileName << '\n';
      return 1;
    }
  } catch (const std::exception& AError) {
    AErr << AError.what() << '\n';
  }
  // Reached after a caught exception, or for an outcome that none of the cases return from.
  return 1;
}

} // namespace strovia
