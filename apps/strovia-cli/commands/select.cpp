/*
 * Implements the `select` subcommand. It loads a design with the motor finder enabled, requires
 * linear mode, and applies every --filter inside one Engine.Modify call. It then lists the passing
 * configurations of the motor result group, either as a tab-separated table or as JSON. Both
 * listings number their rows from the same ListedConfigurations vector, so the N that --apply
 * takes matches the number the user saw. With --apply, the workspace chooses that configuration
 * and the design is saved to -o.
 */
#include "commands.h"
#include "data/globdata.h"
#include "designsupport.h"
#include "script/error.h"
#include "selection/minmaxfilter.h"
#include "selection/motorfiltermanager.h"
#include "selection/propertyfilter.h"
#include "selection/systemdata.h"
#include "selection/systemdatamanager.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace strovia::cli {

namespace {

using nlohmann::json;

// Apply stays -1 when --apply is absent. Filters gathers every repetition of --filter in the order
// given.
struct TSelectOptions {
  std::string Input;
  std::string Folder;
  bool Json = false;
  std::vector<std::string> Filters;
  int Apply = -1;
  std::string Output;
  std::string SettingsFile;
};

// This is a linear search that returns the first filter with that ident, as a pointer into the
// engine, or null when none matches.
TFilterModel* FindFilter(TFilterModelManager& AEngine, const std::string& AIdent) {
  for (int I = 0; I < AEngine.GetFilterCount(); ++I)
    if (AEngine.GetFilter(I).GetIdent() == AIdent)
      return &AEngine.GetFilter(I);
  return nullptr;
}

// IDENT=VALUE: a property filter's entry by its ident (several values of
// one filter are alternatives), or MIN..MAX of a range filter in display
// units (either side may be left empty).
void ApplyFilterOption(TFilterModelManager& AEngine, const std::string& AOption) {
  // The split is at the first '=', so the value may itself contain '=': "A=b=c" gives the ident
  // "A" and the value "b=c".
  const std::size_t Equals = AOption.find('=');
  if (Equals == std::string::npos)
    RaiseError("Invalid filter option: " + AOption + " (expected IDENT=VALUE)");
  const std::string Ident = AOption.substr(0, Equals);
  const std::string Value = AOption.substr(Equals + 1);
  TFilterModel* Filter = FindFilter(AEngine, Ident);
  if (Filter == nullptr)
    RaiseError("Unknown filter: " + Ident);
  // A matching entry that is hidden counts as unknown. Selecting only adds to the entries already
  // selected, so repeating a value for one filter is harmless.
  if (auto* Property = dynamic_cast<TPropertyFilter*>(Filter)) {
    for (int I = 0; I < Property->GetPropertyCount(); ++I) {
      TPropertyEntry& Entry = Property->GetPropertyEntry(I);
      if (Entry.GetIdent() == Value && !Entry.IsHidden()) {
        Entry.SetSelected(true);
        return;
      }
    }
    RaiseError("Unknown entry of filter " + Ident + ": " + Value);
  }
  // A filter that is not a property filter is taken as a range filter. A filter of any other kind
  // makes this reference cast throw std::bad_cast, which main reports as an internal error.
  auto& Range = dynamic_cast<TMinMaxFilter&>(*Filter);
  // The split is at the first "..": "1.5..2" gives Min "1.5" and Max "2", "..20" sets only the
  // maximum, and "5.." sets only the minimum. The filter's own GetStrToVal converts each side from
  // display units.
  const std::size_t Dots = Value.find("..");
  if (Dots == std::string::npos)
    RaiseError("Invalid range of filter " + Ident + ": " + Value + " (expected MIN..MAX)");
  const std::string Min = Value.substr(0, Dots);
  const std::string Max = Value.substr(Dots + 2);
  if (!Max.empty())
    Range.SetMaxLimit(Range.GetStrToVal()(Max));
  if (!Min.empty())
    Range.SetMinLimit(Range.GetStrToVal()(Min));
}

// The passing configurations grouped by motor, in the order of the result
// list.
std::vector<const TSystemData*> ListedConfigurations(const TFilterModelManager& AEngine) {
  // Only objects that pass are kept. They are ordered by motor group, then by each group's object
  // list, and this order fixes the numbers that --apply uses.
  std::vector<const TSystemData*> Result;
  const TResultGroup& Motors = AEngine.GetResultGroup(1);
  for (int I = 0; I < Motors.GetItemCount(); ++I)
    for (const TFilterObject* Object : Motors.GetItem(I).GetObjectList())
      if (Object->Passes())
        Result.push_back(&ItemAs<TSystemData>(Object->GetItem()));
  return Result;
}

// Column captions as JSON keys; a caption that repeats (the numeric and the
// yes/no "Extended Stroke") gets its position appended the second time.
std::vector<std::string> ColumnKeys(const TFilterModelManager& AEngine) {
  // Captions are compared after conversion to UTF-8. For the captions "Stroke", "Force", "Stroke",
  // the keys are "Stroke", "Force", "Stroke (2)"; a third "Stroke" would also get its own position
  // appended.
  std::vector<std::string> Keys;
  std::map<std::string, int> Seen;
  for (int I = 0; I < AEngine.GetColumnCount(); ++I) {
    const std::string Caption = Cp1252ToUtf8(AEngine.GetColumn(I).GetCaption());
    Keys.push_back(Seen[Caption]++ == 0 ? Caption : Caption + " (" + std::to_string(I) + ")");
  }
  return Keys;
}

json ListingJson(const TFilterModelManager& AEngine,
                 const std::vector<const TSystemData*>& AListed) {
  const std::vector<std::string> Keys = ColumnKeys(AEngine);
  // Each entry's "index" is the number --apply expects. The column texts come from the same data
  // adaptors the table uses.
  json Configurations = json::array();
  for (std::size_t N = 0; N < AListed.size(); ++N) {
    const TSystemData& System = *AListed[N];
    json Columns = json::object();
    for (int I = 0; I < AEngine.GetColumnCount(); ++I)
      Columns[Keys[static_cast<std::size_t>(I)]] =
          Cp1252ToUtf8(AEngine.GetColumn(I).GetDataAdaptor().ObjToStr(System));
    Configurations.push_back(
        {{"index", N},
         {"motor", Cp1252ToUtf8(System.GetMotor().GetName())},
         {"movingPart", System.GetMovingPart() == mpSlider ? "Slider" : "Stator"},
         {"cooling", Cp1252ToUtf8(System.GetCooling().GetCaption())},
         {"drive", Cp1252ToUtf8(System.GetDrive().GetEloName())},
         {"supply", Cp1252ToUtf8(System.GetSupply().GetName())},
         {"bestFlags", System.GetBestFlags()},
         {"columns", Columns}});
  }
  // Groups with no passing configuration are left out, and each remaining group carries one
  // summary value per column.
  json Groups = json::array();
  const TResultGroup& Motors = AEngine.GetResultGroup(1);
  for (int I = 0; I < Motors.GetItemCount(); ++I) {
    const TResultGroupItem& Item = Motors.GetItem(I);
    if (Item.GetFilteredCount() == 0)
      continue;
    json Summary = json::object();
    for (int C = 0; C < AEngine.GetColumnCount(); ++C)
      Summary[Keys[static_cast<std::size_t>(C)]] = Item.GetSummary(C);
    Groups.push_back({{"motor", Cp1252ToUtf8(Item.GetCaption())},
                      {"count", Item.GetFilteredCount()},
                      {"summary", Summary}});
  }
  return {{"objectCount", AEngine.GetObjectCount()},
          {"passingCount", AEngine.GetFilteredObjectCount()},
          {"configurations", Configurations},
          {"groups", Groups}};
}

// Every line starts with the --apply number and ends with the best flags. Captions and cell texts
// pass through PrintableText, so catalogue bytes cannot reach the terminal raw.
void PrintListing(const TFilterModelManager& AEngine,
                  const std::vector<const TSystemData*>& AListed) {
  std::cout << AEngine.GetFilteredObjectCount() << " of " << AEngine.GetObjectCount()
            << " configurations\n";
  std::cout << "#";
  for (int I = 0; I < AEngine.GetColumnCount(); ++I)
    std::cout << '\t' << PrintableText(AEngine.GetColumn(I).GetCaption());
  std::cout << "\tBest\n";
  for (std::size_t N = 0; N < AListed.size(); ++N) {
    std::cout << N;
    for (int I = 0; I < AEngine.GetColumnCount(); ++I)
      std::cout << '\t'
                << PrintableText(AEngine.GetColumn(I).GetDataAdaptor().ObjToStr(*AListed[N]));
    std::cout << '\t' << AListed[N]->GetBestFlags() << '\n';
  }
}

void RunSelect(const TSelectOptions& Options) {
  // This check comes first, so a missing output fails before the design is loaded.
  if (Options.Apply >= 0 && Options.Output.empty())
    RaiseError("--apply needs -o OUT.qxc");
  TCliUser User;
  TDesignWorkspace Workspace(User,
                             CliWorkspaceOptions(Options.Folder, true, Options.SettingsFile, true));
  Workspace.LoadDesignFile(Options.Input);
  if (Workspace.GetGlobData().GetMode() != gmodLinear)
    RaiseError("Motor selection is available for linear designs only");

  TMotorFilterManager& Finder = *Workspace.GetMotorFinder();
  TFilterModelManager& Engine = Finder.GetFilterModelManager();
  // An unknown filter or entry raises from inside this callback, which ends the command before
  // anything is listed.
  Engine.Modify([&] {
    for (const std::string& Filter : Options.Filters)
      ApplyFilterOption(Engine, Filter);
  });

  const std::vector<const TSystemData*> Listed = ListedConfigurations(Engine);
  // An indent of -1 writes one line. The replace handler puts U+FFFD in place of invalid UTF-8
  // instead of throwing.
  if (Options.Json)
    std::cout << ListingJson(Engine, Listed).dump(-1, ' ', false, json::error_handler_t::replace)
              << '\n';
  else
    PrintListing(Engine, Listed);

  if (Options.Apply < 0)
    return;
  // Negative values returned earlier. With three configurations listed, 0 to 2 are valid and 3
  // fails; when the list is empty, every index fails.
  if (Options.Apply >= static_cast<int>(Listed.size()))
    RaiseError("No configuration " + std::to_string(Options.Apply) + " in the list of " +
               std::to_string(Listed.size()));
  Workspace.ChooseMotor(*Listed[static_cast<std::size_t>(Options.Apply)]);
  Workspace.SaveToFile(Options.Output);
}

} // namespace

void AddSelectCommand(CLI::App& App) {
  auto Options = std::make_shared<TSelectOptions>();
  CLI::App* Command = App.add_subcommand(
      "select",
      "List the motor-drive-supply configurations that suit a linear design, and choose one");
  Command->add_option("design", Options->Input, "Design (.qxc) or test file (.qxt) to read")
      ->required();
  Command->add_flag("--json", Options->Json, "Print the listing as JSON");
  Command->add_option(
      "--filter", Options->Filters,
      "IDENT=VALUE: an entry ident of a property filter (e.g. ApplicationStroke=Standard Stroke), "
      "or MIN..MAX in display units for a range filter; repeatable, added to the design's filters");
  Command->add_option("--apply", Options->Apply,
                      "Apply configuration N of the listing (0 = the first) to the design");
  Command->add_option("-o,--output", Options->Output, "Design file to write with --apply (.qxc)");
  Command->add_option(
      "--settings", Options->SettingsFile,
      "Settings file whose display units the texts use (default: the user's Strovia.ini)");
  AddCatalogOption(*Command, Options->Folder);
  Command->callback([Options] { RunSelect(*Options); });
}

} // namespace strovia::cli
