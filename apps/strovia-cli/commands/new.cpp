/*
 * Implements the new subcommand: a workspace without settings or motor finder creates the
 * catalogue's template design in the chosen mode and saves it to the required output file.
 */
#include "commands.h"
#include "designsupport.h"

#include <memory>
#include <string>

namespace strovia::cli {

namespace {

struct TNewOptions {
  std::string Mode;
  std::string Output;
  std::string Folder;
};

void RunNew(const TNewOptions& Options) {
  TCliUser User;
  TDesignWorkspace Workspace(User, CliWorkspaceOptions(Options.Folder, false, "", false));
  // IsMember admits only linear and rotary, so anything that is not rotary here is linear.
  Workspace.NewDesign(Options.Mode == "rotary" ? gmodRotary : gmodLinear);
  Workspace.SaveToFile(Options.Output);
}

} // namespace

void AddNewCommand(CLI::App& App) {
  auto Options = std::make_shared<TNewOptions>();
  CLI::App* Command =
      App.add_subcommand("new", "Write the catalogue's template of a new linear or rotary design");
  Command->add_option("mode", Options->Mode, "linear or rotary")
      ->required()
      ->check(CLI::IsMember({"linear", "rotary"}));
  Command->add_option("-o,--output", Options->Output, "Design file to write (.qxc)")->required();
  AddCatalogOption(*Command, Options->Folder);
  Command->callback([Options] { RunNew(*Options); });
}

} // namespace strovia::cli
