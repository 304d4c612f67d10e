/*
 * Shared helpers for the command-line subcommands: a catalogue-folder option, console text
 * conversion, a workspace user that reads no input, and workspace options for batch runs. TCliUser
 * prints every notice to standard error through PrintableText, which escapes control bytes before
 * converting code page 1252 to UTF-8.
 */
#include "designsupport.h"

#include "exchange/bomlink.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>

namespace strovia::cli {

void AddCatalogOption(CLI::App& ACommand, std::string& AFolder) {
  ACommand.add_option(
      "--catalog,--dir", AFolder,
      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
}

std::string Cp1252ToUtf8(const std::string& AText) {
  return strovia::Cp1252ToUtf8(std::string_view(AText));
}

// Works byte by byte on code-page text: CR and LF each become a blank, other bytes below 0x20 and
// 0x7F become \xNN (a tab gives \x09), and the remaining bytes pass unchanged to the later
// conversion.
std::string EscapeControls(const std::string& AText, bool AUndefinedCp1252) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Safe;
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    // The five bytes that code page 1252 leaves undefined map to C1 controls.
    const bool Undefined =
        Byte == 0x81 || Byte == 0x8D || Byte == 0x8F || Byte == 0x90 || Byte == 0x9D;
    if (C == '\r' || C == '\n')
      Safe += ' ';
    else if (Byte < 0x20 || Byte == 0x7F || (AUndefinedCp1252 && Undefined))
      Safe += std::string("\\x") + Hex[Byte >> 4] + Hex[Byte & 0xF];
    else
      Safe += C;
  }
  return Safe;
}

// Escaping runs first because it tests single code-page bytes, and the conversion to UTF-8 turns
// each byte of 0x80 and above into several bytes.
std::string PrintableText(const std::string& AText) {
  return Cp1252ToUtf8(EscapeControls(AText, true));
}

namespace {

// One line per notice: a notice of several lines (joined by carriage
// returns) is joined by blanks.
void PrintWarning(const std::string& AText) {
  std::cerr << "warning: " << PrintableText(AText) << '\n';
}

} // namespace

void TCliUser::ShowWarning(const std::string& AText) {
  PrintWarning(AText);
}

void TCliUser::ShowError(const std::string& AText) {
  PrintWarning(AText);
}

void TCliUser::ShowInformation(const std::string& AText) {
  PrintWarning(AText);
}

// Returns the first of FChoices, in FChoices' own order, that the request offers; when none
// matches, the request is reported and the empty answer cancels it.
std::string TCliUser::AskSelection(const TSelectionRequest& ARequest) {
  for (const std::string& Choice : FChoices)
    if (std::find(ARequest.Choices.begin(), ARequest.Choices.end(), Choice) !=
        ARequest.Choices.end())
      return Choice;
  PrintWarning(ARequest.Caption + ": " + ARequest.Message + " " + ARequest.Name +
               " (cancelled; --choice NAME answers it)");
  return {};
}

// Fixed answers, so a batch run never stops at a prompt.
IWorkspaceUser::TAnswer TCliUser::AskYesNoCancel(const std::string&) {
  return TAnswer::No;
}

bool TCliUser::AskYesNo(const std::string&, bool) {
  return false;
}

std::string TCliUser::AskSaveFileName(const std::string&) {
  return {};
}

TWorkspaceOptions CliWorkspaceOptions(const std::string& ACatalogFolder, bool AReadSettings,
                                      const std::string& ASettingsFile, bool AMotorFinder) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = ACatalogFolder;
  Options.ReadSettings = AReadSettings;
  Options.SettingsFile = ASettingsFile;
  Options.CreateSettingsFolder = false;
  Options.MotorFinder = AMotorFinder;
  return Options;
}

} // namespace strovia::cli
