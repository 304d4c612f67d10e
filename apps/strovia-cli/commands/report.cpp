/*
 * Implements the `report` subcommand. It checks the output name and the paper size before anything
 * is loaded, then loads the design into a fresh workspace and refuses the energy page for designs
 * that are not linear. Only then does it start a headless Qt GUI application, render the report to
 * PDF bytes and hand them to WriteFileAtomically. AddReportCommand binds the options to one shared
 * struct, and CLI11 fills that struct while parsing before its callback passes it to RunReport.
 */
#include "commands.h"
#include "designsupport.h"
#include "drawing/ploutput.h"
#include "drawing/report/print.h"
#include "loadeddesign.h"
#include "script/error.h"

#include <QGuiApplication>
#include <QPageSize>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

// CLI11 writes these fields while parsing. Paper keeps "a4" when --paper is absent. An empty
// Folder or Settings selects the default that the option help names.
struct TReportCommandOptions {
  std::string Design;
  std::string Output;
  std::string Paper = "a4";
  std::string Settings;
  std::string Folder;
  bool Efficiency = false;
};

// Each byte passes through unsigned char because std::tolower is undefined for negative values,
// which non-ASCII bytes have where char is signed.
std::string Lower(std::string AText) {
  std::transform(AText.begin(), AText.end(), AText.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return AText;
}

// Matching ignores case, so "A4" and "LETTER" are accepted; the error message quotes the text
// exactly as the user gave it.
QPageSize Paper(const std::string& AText) {
  const std::string Text = Lower(AText);
  if (Text == "a4")
    return QPageSize(QPageSize::A4);
  if (Text == "letter")
    return QPageSize(QPageSize::Letter);
  RaiseError("Unknown paper size: " + AText + " (use a4 or letter)");
}

// The report draws its text through Qt, which needs a GUI application
// object for the fonts, never a display: without a platform chosen it runs
// offscreen.
void EnsureGuiApplication() {
  // An application object that already exists is reused, so repeated calls create nothing new.
  if (QCoreApplication::instance() != nullptr)
    return;
  // A platform the user has set in QT_QPA_PLATFORM is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only critical and fatal Qt messages reach stderr; Qt's debug and warning chatter is dropped.
  qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext&, const QString& AText) {
    if (AType == QtCriticalMsg || AType == QtFatalMsg)
      std::cerr << "qt: " << AText.toStdString() << '\n';
  });
  // These are static because QGuiApplication keeps references to argc and argv for its whole
  // lifetime, which here lasts until the program exits.
  static int Argc = 1;
  static char Name[] = "strovia-cli";
  static char* Argv[] = {Name, nullptr};
  static QGuiApplication Application(Argc, Argv);
}

void RunReport(const TReportCommandOptions& AOptions) {
  // The arguments are checked before the design loads, so a bad invocation fails without the
  // loading cost.
  if (AOptions.Output.empty())
    RaiseError("An output file is needed: -o OUT.pdf");
  // The extension is compared in lower case: "out.PDF" passes, while "out" (empty extension) or
  // "out.ps" fail.
  if (Lower(std::filesystem::path(AOptions.Output).extension().string()) != ".pdf")
    RaiseError("Unknown output type: " + AOptions.Output + " (the report is written as .pdf)");
  const QPageSize PageSize = Paper(AOptions.Paper);

  TLoadedDesign Loaded(AOptions.Design, AOptions.Folder, AOptions.Settings);
  const TDesignWorkspace& Workspace = Loaded.GetWorkspace();
  if (AOptions.Efficiency && Workspace.GetGlobData().GetMode() != gmodLinear)
    RaiseError("The energy comparison (--efficiency) exists for linear designs only: " +
               AOptions.Design);
  // Qt starts only after every check has passed.
  EnsureGuiApplication();
  const QByteArray Data = ReportToPdf(Workspace, PageSize, AOptions.Efficiency);
  WriteFileAtomically(QString::fromStdString(AOptions.Output), Data);
}

} // namespace

void AddReportCommand(CLI::App& App) {
  // The options live on the heap and are shared with the callback because CLI11 fills them during
  // parsing, after this function has returned.
  auto Options = std::make_shared<TReportCommandOptions>();
  CLI::App* Command = App.add_subcommand(
      "report", "Write the printed report of a design (what Print sends to the printer) as PDF");
  Command->add_option("design", Options->Design, "Design (.qxc) or test file (.qxt)")->required();
  Command->add_option("-o,--output", Options->Output,
                      "PDF file to write; it is replaced only when the report is complete");
  Command->add_flag("--efficiency", Options->Efficiency,
                    "End with the energy comparison page (linear designs only), as when the "
                    "Efficiency view is shown");
  Command->add_option("--paper", Options->Paper, "Paper size: a4 (default) or letter");
  Command->add_option(
      "--settings", Options->Settings,
      "Settings file for the display units, the currency and the energy costs (default: the "
      "user's Strovia.ini, if any)");
  Command->add_option(
      "--catalog,--dir", Options->Folder,
      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
  Command->callback([Options] { RunReport(*Options); });
}

} // namespace strovia::cli
