#pragma once

#include "workspace/designworkspace.h"
#include "workspace/workspaceuser.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace strovia::cli {

// Declares "--catalog" (alias "--dir"), the catalogue folder, on ACommand.
void AddCatalogOption(CLI::App& ACommand, std::string& AFolder);

// Code page 1252 text as UTF-8 (JSON output escapes control characters).
std::string Cp1252ToUtf8(const std::string& AText);
// AText as one line for the terminal: line breaks become blanks and every
// other control character, which a file may carry into a message or a
// caption, is shown as \xNN instead of reaching the terminal raw. With
// AUndefinedCp1252 the five bytes code page 1252 leaves undefined too (they
// are C1 controls there, but parts of characters in UTF-8 file names).
std::string EscapeControls(const std::string& AText, bool AUndefinedCp1252);
// Code page 1252 text (captions, names, notices) as one line of UTF-8 for
// the terminal, control characters escaped.
std::string PrintableText(const std::string& AText);

// The batch program as the workspace's user. Warnings, errors and notices
// become "warning: TEXT" lines on stderr. A pick-one question is answered
// with the first of AChoices it offers; otherwise it is cancelled, and a
// line says so. Nothing is saved unasked: "save the changes?" is answered
// No, a yes/no question No, and the save dialog is cancelled.
class TCliUser final : public IWorkspaceUser {
public:
  explicit TCliUser(std::vector<std::string> AChoices = {}) : FChoices(std::move(AChoices)) {}
  void ShowWarning(const std::string& AText) override;
  void ShowError(const std::string& AText) override;
  std::string AskSelection(const TSelectionRequest& ARequest) override;
  TAnswer AskYesNoCancel(const std::string& AText) override;
  bool AskYesNo(const std::string& AText, bool AWarning) override;
  void ShowInformation(const std::string& AText) override;
  std::string AskSaveFileName(const std::string& AFileName) override;

private:
  std::vector<std::string> FChoices;
};

// How a subcommand starts its workspace: the catalogue of ACatalogFolder
// (empty: the program folder); with AReadSettings the user's settings file,
// or ASettingsFile when given (it must exist); the user's folders are never
// created or written.
TWorkspaceOptions CliWorkspaceOptions(const std::string& ACatalogFolder, bool AReadSettings,
                                      const std::string& ASettingsFile, bool AMotorFinder);

} // namespace strovia::cli
