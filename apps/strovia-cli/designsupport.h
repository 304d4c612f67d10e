#pragma once

#include "data/datafilemanager.h"
#include "exchange/designfilenotices.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace strovia::cli {

// The catalogue folder: AOption when given, else the program folder (the
// executable's, or the installed data folder when that holds no base file).
std::string CatalogFolder(const std::string& AOption);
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

// Prints a catalogue notice as "warning: TEXT" on stderr.
void PrintCatalogNotice(const TCatalogNotice& ANotice);

// Load warnings and error boxes become "warning: TEXT" lines on stderr. A
// pick-one question is answered with the first of AChoices it offers;
// otherwise it is cancelled, and a line says so.
class TCliDesignNotices final : public IDesignFileNotices {
public:
  explicit TCliDesignNotices(std::vector<std::string> AChoices = {})
      : FChoices(std::move(AChoices)) {}
  void ShowWarning(const std::string& AText) override;
  void ShowError(const std::string& AText) override;
  std::string AskSelection(const TSelectionRequest& ARequest) override;

private:
  std::vector<std::string> FChoices;
};

} // namespace strovia::cli
