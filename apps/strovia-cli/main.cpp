/*
 * Entry point of the batch program. It registers every subcommand on one CLI11 app that demands
 * exactly one, then parses, which also runs the chosen subcommand's callback. Exceptions become
 * exit statuses: 0 for success, help or version; 1 for a parse error or an EStroviaError; 2 for
 * any other std::exception.
 */
#include "commands.h"
#include "designsupport.h"
#include "script/error.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App App{"Strovia batch program: sizing of electric direct-drive axes"};
  App.set_version_flag("--version", std::string("strovia-cli ") + STROVIA_VERSION);
  App.require_subcommand(1);
  strovia::cli::AddProfileCommand(App);
  strovia::cli::AddNotationCommand(App);
  strovia::cli::AddScriptCommand(App);
  strovia::cli::AddCatalogCommand(App);
  strovia::cli::AddNewCommand(App);
  strovia::cli::AddConvertCommand(App);
  strovia::cli::AddSelectCommand(App);
  strovia::cli::AddAnalyzeCommand(App);
  strovia::cli::AddExportCommand(App);
  strovia::cli::AddBomCommand(App);
  strovia::cli::AddUpdateCheckCommand(App);
  strovia::cli::AddPlotCommand(App);
  strovia::cli::AddReportCommand(App);

  try {
    // The chosen subcommand runs inside parse, so its errors land in the handlers below.
    App.parse(argc, argv);
  } catch (const CLI::ParseError& E) {
    // CLI11 reports --help/--version as "errors" with exit code 0.
    const int Code = App.exit(E);
    // Any nonzero CLI11 code is reduced to 1, so 2 stays reserved for internal errors.
    return Code == 0 ? 0 : 1;
  } catch (const strovia::EStroviaError& E) {
    // Messages may quote a file's bytes; file names keep their own encoding.
    std::cerr << strovia::cli::EscapeControls(E.what(), false) << '\n';
    return 1;
  } catch (const std::exception& E) {
    std::cerr << "internal error: " << strovia::cli::EscapeControls(E.what(), false) << '\n';
    return 2;
  }
  return 0;
}
