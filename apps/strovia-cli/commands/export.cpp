/*
 * Implements the export subcommand: it loads a design or test file with its settings and
 * catalogue, then has the workspace write the results as a script file.
 */
#include "commands.h"
#include "loadeddesign.h"

#include <filesystem>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

struct TExportOptions {
  std::string Design;
  std::string Output;
  std::string Settings;
  std::string Folder;
};

void RunExport(const TExportOptions& Options) {
  TLoadedDesign Loaded(Options.Design, Options.Folder, Options.Settings);
  std::string Output = Options.Output;
  if (Output.empty())
    Output = std::filesystem::path(Options.Design).replace_extension(".m").string();
  Loaded.GetWorkspace().ExportResults(Output);
}

} // namespace

void AddExportCommand(CLI::App& App) {
  // The options live in a shared object that the callback holds, since CLI11 fills them while
  // parsing, after this function has returned.
  auto Options = std::make_shared<TExportOptions>();
  CLI::App* Command =
      App.add_subcommand("export", "Write the results of a design or test file as a script (.m)");
  Command->add_option("design", Options->Design, "Design (.qxc) or test file (.qxt)")->required();
  Command->add_option("-o,--output", Options->Output,
                      "Script to write (default: beside the design, extension .m)");
  Command->add_option("--settings", Options->Settings,
                      "Settings file for the display units of the cycle values (default: the "
                      "user's Strovia.ini, if any)");
  AddCatalogOption(*Command, Options->Folder);
  Command->callback([Options] { RunExport(*Options); });
}

} // namespace strovia::cli
