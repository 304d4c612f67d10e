/*
 * Implements the convert subcommand. It loads a design or test file into a workspace, optionally
 * replaces the positions or extra forces of Custom segments and the points of the two custom
 * forces from CSV or text files, and saves the design to the output path. Each import argument has
 * the form N=FILE and is checked by ImportArgument.
 */
#include "commands.h"
#include "designsupport.h"
#include "exchange/profileimport/profileimport.h"
#include "script/error.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia::cli {

namespace {

struct TConvertOptions {
  std::string Input;
  std::string Output;
  std::string Folder;
  // Answers given with --choice go to TCliUser, which answers the questions asked while the design
  // loads.
  std::vector<std::string> Choices;
  std::vector<std::string> Positions;
  std::vector<std::string> ExtraForces;
  std::vector<std::string> CustomForces;
};

// "N=FILE": N counts from 1 and must lie in 1..ALast.
std::pair<int, std::string> ImportArgument(const std::string& AText, int ALast) {
  // Example "3=a.csv": Equals is 1, the first non-digit is at 1, and 1 < 6, so Number is 3 and
  // FILE is "a.csv". "3x=a" leaves Number at 0, as do "=a" and text without '='; all of these
  // raise. Equals < 6 allows at most five digits, so stoi cannot overflow. "3=" raises because the
  // file name is empty.
  const std::size_t Equals = AText.find('=');
  int Number = 0;
  if (Equals != std::string::npos && Equals > 0 &&
      AText.find_first_not_of("0123456789") == Equals && Equals < 6)
    Number = std::stoi(AText.substr(0, Equals));
  if (Number < 1 || Number > ALast || Equals + 1 >= AText.size())
    RaiseError("Expected N=FILE with N from 1 to " + std::to_string(ALast) + ": " + AText);
  return {Number, AText.substr(Equals + 1)};
}

// A refused file raises before the design is saved, so nothing is
// written.
void ImportProfiles(TDesignWorkspace& AWorkspace, const TConvertOptions& AOptions) {
  const bool Rotary = AWorkspace.GetGlobData().GetMode() == gmodRotary;
  // All --import-positions arguments are applied first, then all --import-forces; the bool selects
  // both the list and the profile target.
  for (const bool ExtraForces : {false, true})
    for (const std::string& Argument : ExtraForces ? AOptions.ExtraForces : AOptions.Positions) {
      const auto [Number, File] =
          ImportArgument(Argument, AWorkspace.GetFactory().GetSegmentCount());
      // The segment is edited on a copy and written back through EditSegment. Only segments whose
      // curve type is "Custom" are accepted.
      TSegmentData Data;
      Data.CopyFrom(AWorkspace.GetFactory().GetSegmentData(Number - 1));
      if (Data.GetCurveTypeIdentifier() != "Custom")
        RaiseError("Segment " + std::to_string(Number) + " is not a Custom segment");
      const TProfileTargetInfo Target = SegmentProfileTarget(Data, ExtraForces, Rotary);
      ApplyProfile(ImportProfileFile(File, Target, AWorkspace.GetUnits()), Target.Target, Data);
      AWorkspace.EditSegment(Number - 1, Data);
    }
  for (const std::string& Argument : AOptions.CustomForces) {
    // The limit of 2 restricts ELEMENT to custom force 1 or 2.
    const auto [Number, File] = ImportArgument(Argument, 2);
    const TProfileImportResult Result =
        ImportProfileFile(File, CustomForceProfileTarget(Rotary), AWorkspace.GetUnits());
    // The change runs inside Edit with the matching caption, with the design fetched again inside
    // the closure.
    AWorkspace.Edit(Number == 1 ? EditCaption::CustomForce1 : EditCaption::CustomForce2, [&] {
      TGlobData& Design = AWorkspace.GetGlobData();
      ApplyProfile(Result, Number == 1 ? Design.GetCustomForce1() : Design.GetCustomForce2());
    });
  }
}

void RunConvert(const TConvertOptions& Options) {
  TCliUser User(Options.Choices);
  TDesignWorkspace Workspace(User, CliWorkspaceOptions(Options.Folder, false, "", false));
  Workspace.LoadDesignFile(Options.Input);
  ImportProfiles(Workspace, Options);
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
  const char* const Columns =
      " (CSV or text: values only, or time/position and value; delimiter, decimals, header and "
      "units are detected; a column without unit is in ms, mm, deg, N or Nm; repeatable)";
  Command->add_option("--import-positions", Options->Positions,
                      std::string("SEGMENT=FILE: the positions of Custom segment SEGMENT "
                                  "(from 1); a time column sets its duration") +
                          Columns);
  Command->add_option("--import-forces", Options->ExtraForces,
                      std::string("SEGMENT=FILE: the extra force per sample of Custom segment "
                                  "SEGMENT; a time column is interpolated onto its samples") +
                          Columns);
  Command->add_option("--import-custom-force", Options->CustomForces,
                      std::string("ELEMENT=FILE: the points of custom force 1 or 2; a position "
                                  "column sets its position and range") +
                          Columns);
  Command->callback([Options] { RunConvert(*Options); });
}

} // namespace strovia::cli
