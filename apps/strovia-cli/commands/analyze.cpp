/*
 * Registers the analyze subcommand: it loads a design through TLoadedDesign, packs the design's
 * global data, segment factory, units and load warnings into a TDesignResults, and hands that to
 * DesignResultsJson or to PrintDesignResults.
 */
#include "commands.h"
#include "designresults.h"
#include "designsupport.h"
#include "loadeddesign.h"

#include <iostream>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

struct TAnalyzeOptions {
  std::string Design;
  std::string Settings;
  std::string Folder;
  bool Json = false;
  bool Vectors = false;
};

void RunAnalyze(const TAnalyzeOptions& Options) {
  TLoadedDesign Loaded(Options.Design, Options.Folder, Options.Settings);
  TDesignWorkspace& Workspace = Loaded.GetWorkspace();
  const TDesignResults Results{Options.Design, Workspace.GetGlobData(), Workspace.GetFactory(),
                               Workspace.GetUnits(), Loaded.GetWarnings()};
  // dump(-1) writes the whole object on one line. The replace handler turns invalid UTF-8 into
  // replacement characters instead of throwing in the middle of output.
  if (Options.Json)
    std::cout << DesignResultsJson(Results, Options.Vectors)
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
  else
    PrintDesignResults(Results, Options.Vectors, std::cout);
}

} // namespace

void AddAnalyzeCommand(CLI::App& App) {
  // The options live in a shared_ptr because CLI11 fills their fields after this function has
  // returned. The callback's captured copy keeps them alive until it runs.
  auto Options = std::make_shared<TAnalyzeOptions>();
  CLI::App* Command = App.add_subcommand(
      "analyze",
      "Load a design or test file, update it and print its cycle, segment and warning results");
  Command->add_option("design", Options->Design, "Design (.qxc) or test file (.qxt)")->required();
  Command->add_flag("--json", Options->Json,
                    "Write one JSON object to stdout (SI numbers and display texts)");
  Command->add_flag("--vectors", Options->Vectors,
                    "Add the samples 0..M of every global function, by index and caption");
  Command->add_option(
      "--settings", Options->Settings,
      "Settings file for the display units (default: the user's Strovia.ini, if any)");
  AddCatalogOption(*Command, Options->Folder);
  Command->callback([Options] { RunAnalyze(*Options); });
}

} // namespace strovia::cli
