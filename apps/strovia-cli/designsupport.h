#pragma once

#include "data/datafilemanager.h"
#include "exchange/designfilenotices.h"

#include <string>
#include <vector>

namespace strovia::cli {

// The catalogue folder: AOption when given, else the program folder (the
// executable's, or the installed data folder when that holds no base file).
std::string CatalogFolder(const std::string& AOption);

// Code page 1252 text as UTF-8 for the terminal.
std::string Cp1252ToUtf8(const std::string& AText);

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
