#pragma once

// A workspace on the shipped catalogue with its configuration finder, as
// the desktop program builds it, with a settings folder of its own and a
// user who is told everything and answers every question with no.

#include "selection/motorfiltermanager.h"
#include "workspace/designworkspace.h"
#include "workspace/workspaceuser.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace strovia::test {

class TQuietUser final : public IWorkspaceUser {
public:
  void ShowWarning(const std::string& AText) override { Notices.push_back(AText); }
  void ShowError(const std::string& AText) override { Notices.push_back(AText); }
  void ShowInformation(const std::string& AText) override { Notices.push_back(AText); }
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  std::string AskSaveFileName(const std::string&) override { return {}; }

  std::vector<std::string> Notices;
};

inline TWorkspaceOptions FinderOptions(const std::string& ASettingsFolder) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Options.SettingsFolder = ASettingsFolder;
  Options.MotorFinder = true;
  return Options;
}

struct TFinderSession {
  TFinderSession()
      : Workspace(User, FinderOptions(Settings.path().toStdString())),
        Finder(*Workspace.GetMotorFinder()) {}

  // Loads a design; its refresh ranks the finder for the cycle, as the
  // batch program does before it lists.
  void Load(const std::string& AFileName) { Workspace.LoadDesignFile(AFileName); }

  QTemporaryDir Settings;
  TQuietUser User;
  TDesignWorkspace Workspace;
  TMotorFilterManager& Finder;
};

} // namespace strovia::test
