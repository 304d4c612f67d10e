/*
 * Registers the bom subcommand, which loads a design and builds a TBomLink from its global data,
 * segment factory, catalogue files and units. By default it prints only the link's URL; with
 * --json it prints the URL together with each property/value row of the link.
 */
#include "commands.h"
#include "designsupport.h"
#include "exchange/bomlink.h"
#include "loadeddesign.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace strovia::cli {

namespace {

struct TBomOptions {
  std::string Design;
  std::string Settings;
  std::string Folder;
  bool Json = false;
};

void RunBom(const TBomOptions& Options) {
  TLoadedDesign Loaded(Options.Design, Options.Folder, Options.Settings);
  TDesignWorkspace& Workspace = Loaded.GetWorkspace();
  const TBomLink Link = BuildBomLink(Workspace.GetGlobData(), Workspace.GetFactory(),
                                     Workspace.GetCatalog().GetFiles(), Workspace.GetUnits());
  // Plain mode prints the URL alone; the rows are not shown.
  if (!Options.Json) {
    std::cout << Link.Url << '\n';
    return;
  }
  nlohmann::json Rows = nlohmann::json::array();
  for (const TBomRow& Row : Link.Rows)
    Rows.push_back({{"property", Row.Property}, {"value", Cp1252ToUtf8(Row.Value)}});
  const nlohmann::json Result = {{"url", Link.Url}, {"rows", Rows}};
  std::cout << Result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace

void AddBomCommand(CLI::App& App) {
  auto Options = std::make_shared<TBomOptions>();
  CLI::App* Command = App.add_subcommand(
      "bom", "Print the bill-of-materials link of a design (its components and key figures)");
  Command->add_option("design", Options->Design, "Design (.qxc) or test file (.qxt)")->required();
  Command->add_flag("--json", Options->Json,
                    "Write {\"url\", \"rows\": [{\"property\", \"value\"}]} with the values "
                    "unencoded");
  Command->add_option("--settings", Options->Settings,
                      "Settings file for the display units of the values (default: the user's "
                      "Strovia.ini, if any)");
  // This option is declared here directly, with a --dir alias, instead of through the
  // AddCatalogOption helper that the other commands use.
  Command->add_option(
      "--catalog,--dir", Options->Folder,
      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
  Command->callback([Options] { RunBom(*Options); });
}

} // namespace strovia::cli
