#include "commands.h"
#include "designsupport.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia::cli {

namespace {

struct TConvertOptions {
  std::string Input;
  std::string Output;
  std::string Folder;
  std::vector<std::string> Choices;
};

void RunConvert(const TConvertOptions& Options) {
  TCliUser User(Options.Choices);
  TDesignWorkspace Workspace(User, CliWorkspaceOptions(Options.Folder, false, "", false));
  Workspace.LoadDesignFile(Options.Input);
  Workspace.SaveToFile(Options.Output);
}

} // namespace

void AddConvertCommand(CLI::App& App) {
  auto Options = std::make_shared<TConvertOptions>();
  CLI::App* Command = App.add_subcommand(
      "convert", "Read a design or test file of any version and write it in the current format");
  Command->add_option("design", Options->Input, "Design (.qxc) or test file (.qxt) to read")
      ->required();
  Command->add_option("-o,--output", Options->Output, "Design file to write (.qxc)")->required();
  AddCatalogOption(*Command, Options->Folder);
  Command->add_option(
      "--choice", Options->Choices,
      "Answer to a replacement or unknown-component question (a component name; repeatable)");
  Command->callback([Options] { RunConvert(*Options); });
}

} // namespace strovia::cli
