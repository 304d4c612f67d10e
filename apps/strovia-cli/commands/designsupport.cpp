#include "designsupport.h"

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
  static const std::array<char16_t, 32> kHighControls = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string Result;
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    const char32_t Code = Byte >= 0x80 && Byte < 0xA0 ? kHighControls[Byte - 0x80] : Byte;
    if (Code < 0x80) {
      Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Result += static_cast<char>(0xC0 | (Code >> 6));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Result += static_cast<char>(0xE0 | (Code >> 12));
      Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }
  return Result;
}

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

std::string TCliUser::AskSelection(const TSelectionRequest& ARequest) {
  for (const std::string& Choice : FChoices)
    if (std::find(ARequest.Choices.begin(), ARequest.Choices.end(), Choice) !=
        ARequest.Choices.end())
      return Choice;
  PrintWarning(ARequest.Caption + ": " + ARequest.Message + " " + ARequest.Name +
               " (cancelled; --choice NAME answers it)");
  return {};
}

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
