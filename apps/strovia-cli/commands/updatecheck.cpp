/*
 * Implements the `update-check` subcommand. It builds a workspace without settings or motor
 * finder, only to read the catalogue's update URL and base file version. It then creates a
 * QCoreApplication for the network code, runs one check and prints the verdict as text or JSON. A
 * failed check raises after any output, so a caller can rely on exit status 1.
 */
#include "commands.h"
#include "designsupport.h"
#include "gui/updatecheck/updatethread.h"
#include "script/error.h"

#include <QCoreApplication>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace strovia::cli {

namespace {

struct TUpdateCheckOptions {
  std::string Url;
  std::string Folder;
  bool Json = false;
};

// Values outside the three cases fall out of the switch and also yield "failed", so the JSON
// always carries one of three names.
const char* StatusName(TUpdateStatus AStatus) {
  switch (AStatus) {
  case TUpdateStatus::usUpToDate:
    return "up-to-date";
  case TUpdateStatus::usAvailable:
    return "available";
  case TUpdateStatus::usFailed:
    break;
  }
  return "failed";
}

void RunUpdateCheck(const TUpdateCheckOptions& Options) {
  TCliUser User;
  // Neither the settings nor the motor finder are needed, only the catalogue files.
  TDesignWorkspace Workspace(User, CliWorkspaceOptions(Options.Folder, false, {}, false));
  const TDataFileManager& Catalog = Workspace.GetCatalog().GetFiles();

  // The network code runs on Qt's event loop; the batch program needs no
  // more of Qt than its core.
  int Argc = 1;
  // A writable array is used because argv wants char*. Argc and Argv are declared before
  // Application, so they are destroyed after it and outlive it, as Qt requires.
  char Name[] = "strovia-cli";
  char* Argv[] = {Name, nullptr};
  QCoreApplication Application(Argc, Argv);

  TUpdateCheckConfig Config;
  // --url takes precedence. The catalogue's code page 1252 URL is converted first, and StrictMode
  // parsing keeps a malformed URL from being silently repaired.
  Config.UpdateUrl =
      QUrl(QString::fromStdString(Options.Url.empty() ? Cp1252ToUtf8(Catalog.GetUpdateUrl())
                                                      : Options.Url),
           QUrl::StrictMode);
  Config.BaseFileVersion = Catalog.GetBaseFileVersion();
  QString DownloadError;
  const TUpdateVerdict Verdict = strovia::RunUpdateCheck(Config, &DownloadError);

  const std::string Message = Cp1252ToUtf8(Verdict.Message);
  // JSON is written for every status, failure included, so a script receives both the object and
  // exit status 1. Text mode prints nothing on stdout for a failure.
  if (Options.Json) {
    const nlohmann::json Result = {{"status", StatusName(Verdict.Status)},
                                   {"message", Message},
                                   {"dataVersion", Verdict.DataVersion},
                                   {"downloadLink", Cp1252ToUtf8(Verdict.DownloadLink)}};
    std::cout << Result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else if (Verdict.Status != TUpdateStatus::usFailed) {
    // The link comes from a server: escaped like every other outside text.
    std::cout << PrintableText(Verdict.Message) << '\n';
    if (Verdict.Status == TUpdateStatus::usAvailable)
      std::cout << PrintableText(Verdict.DownloadLink) << '\n';
  }
  // QString::toStdString yields UTF-8, so the five bytes code page 1252 leaves undefined are not
  // escaped here. A download error is reported whatever the verdict.
  if (!DownloadError.isEmpty())
    std::cerr << "warning: download failed: " << EscapeControls(DownloadError.toStdString(), false)
              << '\n';
  // A failed check is exit status 1 with its message on stderr.
  if (Verdict.Status == TUpdateStatus::usFailed)
    RaiseError(Verdict.Message);
}

} // namespace

void AddUpdateCheckCommand(CLI::App& App) {
  auto Options = std::make_shared<TUpdateCheckOptions>();
  CLI::App* Command = App.add_subcommand(
      "update-check",
      "Check once for a newer base data file, as the desktop program's \"Check for Update\" does; "
      "exit status 1 when the check fails");
  Command->add_option("--url", Options->Url,
                      "Update information to fetch (default: the catalogue's update URL); only "
                      "http and https");
  Command->add_flag("--json", Options->Json,
                    "Write {\"status\": \"up-to-date\"|\"available\"|\"failed\", \"message\", "
                    "\"dataVersion\", \"downloadLink\"}");
  Command->add_option(
      "--catalog,--dir", Options->Folder,
      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
  Command->callback([Options] { RunUpdateCheck(*Options); });
}

} // namespace strovia::cli
