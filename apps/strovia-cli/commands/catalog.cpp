/*
 * Implements the catalog subcommand, which loads the component catalogue from a folder and then
 * either lists it or evaluates one motor-drive-supply combination. RunCatalog sets up storage and
 * the catalogue, then dispatches on --motor and --json. CatalogJson and PrintCatalog walk the
 * motor, drive, supply, cable, Levitor and module managers by index. The combination path builds a
 * temporary TGlobData in CombinationJson, and its text output is read back out of that JSON, so
 * both formats show the same figures. Catalogue texts are CP1252 and pass through Utf8 before
 * output.
 */
#include "commands.h"
#include "workspace/designworkspace.h"

#include "designsupport.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/globdatadict.h"
#include "data/lvtdata.h"
#include "data/moduledata.h"
#include "data/productstatus.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "script/slnumtext.h"
#include "script/storagemanager.h"
#include "script/storagepaths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace strovia::cli {

namespace {

using nlohmann::json;

// Parsed values for the catalog subcommand; an empty Motor selects the listing, anything else
// selects the combination evaluation.
struct TCatalogOptions {
  bool Json = false;
  std::string Folder;
  // One motor-drive-supply combination to evaluate (empty: list the catalogue).
  std::string Motor;
  std::string Drive;
  std::string Supply;
  std::string Cable;
  // CableLength and AmbTemp take at most one value each (expected(1)). They are vectors so that
  // "not given" (empty) can be told apart from any number; only front() is ever used.
  std::vector<double> CableLength;
  std::vector<double> AmbTemp;
  // Comma-separated speeds for the force limits; when empty, CombinationJson uses the single speed
  // 0.
  std::vector<double> Speeds;
};

std::string Utf8(const std::string& AText) { return Cp1252ToUtf8(AText); }

// Empty text becomes JSON null rather than "", so a module with no linear or rotary motor shows
// null for that link.
json TextOrNull(const std::string& AText) { return AText.empty() ? json(nullptr) : json(Utf8(AText)); }

// Builds one motor entry. Fields that do not apply come out as null rather than being left out:
// both strokes for non-linear motors, module when the motor is not a module, and optimalCooling
// when CalcOptimalCooling returns no cooling.
json MotorJson(const TComponentCatalog& ACatalog, const TMotorData& AMotor) {
  const IParamRecord& Par = AMotor.GetPar();
  json Drives = json::array();
  for (const TElecData* Drive : ACatalog.GetFittingDrives(AMotor, true)) Drives.push_back(Utf8(Drive->GetEloName()));
  const TCoolingData* Optimal = AMotor.CalcOptimalCooling();
  json Motor = {
      {"name", Utf8(AMotor.GetName())},
      {"family", Utf8(AMotor.GetMotorFamily()->GetCaption())},
      {"variant", Utf8(AMotor.GetMotorVariant()->GetCaption())},
      {"winding", Utf8(Par.GetString(parPri_WindingType, 0))},
      {"module", AMotor.IsModule() ? json(Utf8(AMotor.GetModuleData()->GetName())) : json(nullptr)},
      {"visible", AMotor.GetVisible()},
      {"productStatus", GetProductStatusCaption(AMotor.GetProductStatus())},
      {"forceMax25", AMotor.CalcForceMaxAt25C()},
      {"forceRmsDefault", AMotor.CalcForceRmsMaxDefault()},
      {"strokeStd", AMotor.IsLinear() ? json(AMotor.CalcDefaultShortStroke()) : json(nullptr)},
      {"strokeExt", AMotor.IsLinear() ? json(AMotor.CalcDefaultLongStroke()) : json(nullptr)},
      {"maxCableLength", AMotor.CalcMaxCableLength()},
      {"optimalCooling", Optimal != nullptr ? json(Utf8(Optimal->GetCaption())) : json(nullptr)},
      {"fittingDrives", Drives},
  };
  return Motor;
}

// Each count comes from the same manager call that bounds the matching array loop, so counts and
// array lengths agree. Levitor kits and cooling interfaces are reported as counts only.
json CatalogJson(const TComponentCatalog& ACatalog) {
  const TDataFileManager& Files = ACatalog.GetFiles();
  const TMotDataManager& Motors = ACatalog.GetMotData();
  json Result;
  json FileNames = json::array();
  for (const std::string& Name : Files.GetLoadedFileNames()) FileNames.push_back(Utf8(Name));
  Result["files"] = FileNames;
  Result["baseFileVersion"] = Files.GetBaseFileVersion();
  Result["baseFileDate"] = Utf8(Files.GetBaseFileDate());
  json Warnings = json::array();
  // These are the notices the file manager collected; the handler set in RunCatalog has already
  // printed each one to stderr while loading.
  for (const TCatalogNotice& Notice : Files.GetNotices()) Warnings.push_back(Utf8(Notice.Text));
  Result["warnings"] = Warnings;
  Result["counts"] = {{"linearMotors", Motors.LinearMotorCount()},
                      {"rotaryMotors", Motors.RotMotCount()},
                      {"modules", Files.GetModuleData().GetCount()},
                      {"levitors", Files.GetLvtData().GetCount()},
                      {"levitorKits", Files.GetLvtKitManager().GetKitCount()},
                      {"drives", ACatalog.GetEloData().GetCount()},
                      {"supplies", ACatalog.GetSupData().GetSupplyCount()},
                      {"cables", ACatalog.GetCabData().GetCount()},
                      {"coolingInterfaces", Files.GetCoolingManager().GetInterfaceCount()}};
  json Linear = json::array(), Rotary = json::array();
  for (int I = 0; I < Motors.LinearMotorCount(); ++I) Linear.push_back(MotorJson(ACatalog, *Motors.GetLinearMotorAtIndex(I)));
  for (int I = 0; I < Motors.RotMotCount(); ++I) Rotary.push_back(MotorJson(ACatalog, *Motors.GetRotMotAtIndex(I)));
  Result["linearMotors"] = Linear;
  Result["rotaryMotors"] = Rotary;
  json Drives = json::array();
  for (int I = 0; I < ACatalog.GetEloData().GetCount(); ++I) {
    const TElecData& D = *ACatalog.GetEloData().GetElectronicAtIndex(I);
    Drives.push_back({{"name", Utf8(D.GetEloName())},
                      {"caption", Utf8(D.GetEloCaption())},
                      {"refId", D.GetRefId()},
                      {"visible", D.GetVisible()},
                      {"custom", D.GetIsCustomDrive()},
                      {"currentMax", D.GetEloPhCurMax()},
                      {"dcLinkVoltMin", D.GetEloDcLinkVoltMin()},
                      {"dcLinkVoltMax", D.GetEloDcLinkVoltMax()}});
  }
  Result["drives"] = Drives;
  json Supplies = json::array();
  for (int I = 0; I < ACatalog.GetSupData().GetSupplyCount(); ++I) {
    const TSupplyData& S = *ACatalog.GetSupData().GetSupplyAtIndex(I);
    Supplies.push_back({{"name", Utf8(S.GetName())},
                        {"caption", Utf8(S.GetCaption())},
                        {"refId", S.GetRefId()},
                        {"type", static_cast<int>(S.GetSupType())},
                        {"voltage", S.GetSupVolt()},
                        {"custom", S.GetIsCustomSupply()}});
  }
  Result["supplies"] = Supplies;
  json Cables = json::array();
  for (int I = 0; I < ACatalog.GetCabData().GetCount(); ++I) {
    const TCableData& C = *ACatalog.GetCabData().GetCableAtIndex(I);
    Cables.push_back(
        {{"name", Utf8(C.GetCabName())}, {"caption", Utf8(C.GetCabNameExt())}, {"resistancePerMetre", C.GetCabLenRes()}});
  }
  Result["cables"] = Cables;
  json Levitors = json::array();
  for (int I = 0; I < Files.GetLvtData().GetCount(); ++I) {
    const TLvtData& L = *Files.GetLvtData().GetLvtDataAtIndex(I);
    Levitors.push_back({{"name", Utf8(L.GetName())}, {"force", L.GetForce()}, {"stroke", L.GetStroke()}});
  }
  Result["levitors"] = Levitors;
  json Modules = json::array();
  for (int I = 0; I < Files.GetModuleData().GetCount(); ++I) {
    const TModuleData& M = *Files.GetModuleData().GetModuleAtIndex(I);
    Modules.push_back({{"name", Utf8(M.GetName())},
                       {"linearMotor", TextOrNull(M.GetMotName())},
                       {"rotaryMotor", TextOrNull(M.GetRotMotName())},
                       {"levitor", M.GetLvtData() != nullptr ? json(Utf8(M.GetLvtData()->GetName())) : json(nullptr)}});
  }
  Result["modules"] = Modules;
  return Result;
}

// Lines of name and headline figures for a person reading the terminal.
void PrintCatalog(const TComponentCatalog& ACatalog, std::ostream& Out) {
  // Num rounds to one decimal before formatting; for example, 12.345 becomes 123.45, then 123,
  // then 12.3.
  const auto Num = [](double AValue) { return FormatGeneralDouble(std::round(AValue * 10) / 10); };
  const TDataFileManager& Files = ACatalog.GetFiles();
  const TMotDataManager& Motors = ACatalog.GetMotData();
  Out << "Files:";
  for (const std::string& Name : Files.GetLoadedFileNames()) Out << ' ' << Utf8(Name);
  Out << "\nBase file version " << Files.GetBaseFileVersion() << " of " << Utf8(Files.GetBaseFileDate()) << '\n';
  const auto PrintMotor = [&](const TMotorData& M) {
    Out << "  " << Utf8(M.GetNameWithExtension()) << ": peak " << Num(M.CalcForceMaxAt25C()) << ", continuous "
        << Num(M.CalcForceRmsMaxDefault());
    // The strokes are multiplied by 1000 and labelled mm, so the calculated values are taken as
    // metres; 0.125 prints as 125 mm.
    if (M.IsLinear())
      Out << ", stroke " << Num(M.CalcDefaultShortStroke() * 1000) << " / " << Num(M.CalcDefaultLongStroke() * 1000)
          << " mm";
    // Only hidden motors get a bracketed product-status caption; visible ones print nothing extra.
    if (!M.GetVisible()) Out << " [" << GetProductStatusCaption(M.GetProductStatus()) << ']';
    Out << '\n';
  };
  Out << "Linear motors (" << Motors.LinearMotorCount() << ", force in N):\n";
  for (int I = 0; I < Motors.LinearMotorCount(); ++I) PrintMotor(*Motors.GetLinearMotorAtIndex(I));
  Out << "Rotary motors (" << Motors.RotMotCount() << ", torque in N m):\n";
  for (int I = 0; I < Motors.RotMotCount(); ++I) PrintMotor(*Motors.GetRotMotAtIndex(I));
  Out << "Drives (" << ACatalog.GetEloData().GetCount() << "):\n";
  for (int I = 0; I < ACatalog.GetEloData().GetCount(); ++I) {
    const TElecData& D = *ACatalog.GetEloData().GetElectronicAtIndex(I);
    Out << "  " << Utf8(D.GetEloName()) << ": " << Utf8(D.GetEloCaption()) << ", " << Num(D.GetEloPhCurMax())
        << " A, " << Num(D.GetEloDcLinkVoltMin()) << " to " << Num(D.GetEloDcLinkVoltMax()) << " V\n";
  }
  Out << "Supplies (" << ACatalog.GetSupData().GetSupplyCount() << "):\n";
  for (int I = 0; I < ACatalog.GetSupData().GetSupplyCount(); ++I)
    Out << "  " << Utf8(ACatalog.GetSupData().GetSupplyAtIndex(I)->GetName()) << ": "
        << Utf8(ACatalog.GetSupData().GetSupplyAtIndex(I)->GetCaption()) << '\n';
  Out << "Cables (" << ACatalog.GetCabData().GetCount() << "):\n";
  for (int I = 0; I < ACatalog.GetCabData().GetCount(); ++I) {
    const TCableData& C = *ACatalog.GetCabData().GetCableAtIndex(I);
    // The cable resistance is not passed through Num. One-decimal rounding would turn a per-metre
    // value such as 0.013 into 0.
    Out << "  " << Utf8(C.GetCabName()) << ": " << Utf8(C.GetCabNameExt()) << ", " << FormatGeneralDouble(C.GetCabLenRes())
        << " Ohm/m\n";
  }
  Out << "Levitors: " << Files.GetLvtData().GetCount() << ", Levitor kits: " << Files.GetLvtKitManager().GetKitCount()
      << ", modules: " << Files.GetModuleData().GetCount()
      << ", cooling interfaces: " << Files.GetCoolingManager().GetInterfaceCount() << '\n';
}

// The catalogue's template design, read as a design file is; the components
// come from the options afterwards.
void ApplyTemplate(const TComponentCatalog& ACatalog, bool ARotary, TGlobData& G) {
  // The template is chosen by mode; when the catalogue has none, G stays as constructed.
  // FileVersion is read only if the dictionary has a FileType entry; otherwise version 0 is passed
  // to ReadGlobDataFromDict.
  const TSLDictionary* Template =
      ARotary ? ACatalog.GetFiles().GetNewRotData() : ACatalog.GetFiles().GetNewLinData();
  if (Template == nullptr) return;
  const int Version =
      Template->NameExists("FileType") ? static_cast<int>(Template->GetIntWithName("FileVersion")) : 0;
  ReadGlobDataFromDict(G, *Template, Version);
}

// The design around one motor, drive, supply and cable: the template's
// settings, the chosen components and the motor's default cooling.
json CombinationJson(const TComponentCatalog& ACatalog, const TCatalogOptions& Options) {
  // Linear motors are searched first, and rotary ones only on a miss, so a name present in both
  // lists resolves to the linear motor and linear mode.
  const TMotorData* Linear = ACatalog.GetMotData().GetLinearMotor(Options.Motor);
  const TMotorData* Rotary = Linear == nullptr ? ACatalog.GetMotData().GetRotMot(Options.Motor) : nullptr;
  // All component names are validated before any TGlobData is built, so a bad name is reported
  // with the name that was typed.
  if (Linear == nullptr && Rotary == nullptr) RaiseError("Motor '" + Options.Motor + "' not found in database.");
  if (ACatalog.GetEloData().GetElectronic(Options.Drive) == nullptr)
    RaiseError("Electronic unit '" + Options.Drive + "' not found in database.");
  if (ACatalog.GetSupData().GetSupply(Options.Supply) == nullptr)
    RaiseError("Supply '" + Options.Supply + "' not found in database.");
  // The cable is optional and only checked when given; otherwise the template's cable stays.
  if (!Options.Cable.empty() && ACatalog.GetCabData().GetCable(Options.Cable) == nullptr)
    RaiseError("Cable '" + Options.Cable + "' not found in database.");

  TConvertDataFactory Units;
  TGlobData G(ACatalog, Units);
  // Order matters. The mode is set first, then the template is read, then the options overwrite
  // the template's motor, cable, length and temperature. Reversing the last two steps would let
  // the template replace the chosen components.
  G.SetMode(Rotary != nullptr ? gmodRotary : gmodLinear);
  ApplyTemplate(ACatalog, Rotary != nullptr, G);
  G.SetMotor(Options.Motor);
  if (!Options.Cable.empty()) G.SetCable(Options.Cable);
  if (!Options.CableLength.empty()) G.SetCableLength(Options.CableLength.front());
  if (!Options.AmbTemp.empty()) G.SetAmbTemp(Options.AmbTemp.front());
  // A drive built into the motor takes the cable away again.
  G.SetElectronic(Options.Drive);
  G.SetSupplyType(Options.Supply);
  // If the motor's cooling interface has a default cooling, its type replaces whatever the
  // template set; otherwise the template's cooling stays.
  const TCoolingInterface* Cooling = G.GetMotorData()->GetCoolingInterface();
  if (Cooling != nullptr && Cooling->GetDefaultCooling() != nullptr)
    G.SetCoolingType(Cooling->GetDefaultCooling()->GetCoolingType()->GetRefId());
  // Every figure read below is taken after this update, so all of them reflect the chosen
  // components.
  G.Update();

  // Motor coordinate 0 is where the force factor is 1.
  const double Position = G.GetMotorConfig().MotToUcsPosition(0);
  // The force limits are evaluated at the minimum link voltage, the same value reported as
  // linkVoltage.min.
  const double LinkVoltage = G.GetLinkVoltageMin();
  json Limits = json::array();
  // Speeds are used as given, keeping their order and any duplicates; with none, a single limit is
  // computed at v = 0.
  const std::vector<double> Speeds = Options.Speeds.empty() ? std::vector<double>{0.0} : Options.Speeds;
  for (const double Speed : Speeds)
    Limits.push_back({{"v", Speed},
                      {"upper", G.CalcForceUpperLimit(Position, Speed, 0, LinkVoltage)},
                      {"lower", G.CalcForceLowerLimit(Position, Speed, 0, LinkVoltage)}});
  json Combination = {
      {"motor", Utf8(G.GetMotName())},
      {"drive", Utf8(G.GetEloName())},
      {"supply", Utf8(G.GetActSupData()->GetName())},
      {"cable", Utf8(G.GetCableName())},
      {"cableLength", G.GetCableLength()},
      {"ambTemp", G.GetAmbTemp()},
      {"forceMax", G.GetMotorForceMax()},
      {"currentMax", G.GetMotorCurrentMax()},
      {"linkVoltage", {{"nom", G.GetLinkVoltageNom()}, {"min", LinkVoltage}, {"max", G.GetLinkVoltageMax()}}},
      {"regEnergyLimit", G.CalcLinkRegEnergyLimit()},
      {"maxSpeed", G.GetRefData().CalcV0()},
      {"forceLimits", Limits},
      {"coolingMax",
       {{"current", Utf8(G.GetMaxCurrentCooling())},
        {"default", Utf8(G.GetMaxDefaultCooling())},
        {"optimal", Utf8(G.GetMaxOptimalCooling())}}},
  };
  // The result is wrapped under one "combination" key; PrintCombination unwraps it the same way.
  return {{"combination", Combination}};
}

// The combination's figures for a person reading the terminal.
void PrintCombination(const json& ACombination, std::ostream& Out) {
  // Every key read here must be written by CombinationJson. The strings are already UTF-8 from the
  // JSON, so no further conversion is done.
  const json& C = ACombination["combination"];
  Out << C["motor"].get<std::string>() << " on " << C["drive"].get<std::string>() << ", "
      << C["supply"].get<std::string>() << ", cable " << C["cable"].get<std::string>() << " "
      << FormatGeneralDouble(C["cableLength"].get<double>()) << " m, "
      << FormatGeneralDouble(C["ambTemp"].get<double>()) << " C\n";
  Out << "Peak force " << FormatGeneralDouble(C["forceMax"].get<double>()) << ", peak current "
      << FormatGeneralDouble(C["currentMax"].get<double>()) << " A, maximum speed "
      << FormatGeneralDouble(C["maxSpeed"].get<double>()) << '\n';
  Out << "Link voltage " << FormatGeneralDouble(C["linkVoltage"]["min"].get<double>()) << " to "
      << FormatGeneralDouble(C["linkVoltage"]["max"].get<double>()) << " V, braking energy limit "
      << FormatGeneralDouble(C["regEnergyLimit"].get<double>()) << " J\n";
  for (const json& L : C["forceLimits"])
    Out << "  v = " << FormatGeneralDouble(L["v"].get<double>()) << ": " << FormatGeneralDouble(L["lower"].get<double>())
        << " .. " << FormatGeneralDouble(L["upper"].get<double>()) << '\n';
  Out << "Thermal power: " << C["coolingMax"]["current"].get<std::string>() << "; default "
      << C["coolingMax"]["default"].get<std::string>() << "; optimal " << C["coolingMax"]["optimal"].get<std::string>()
      << '\n';
}

void RunCatalog(const TCatalogOptions& Options) {
  // Declaration order fixes destruction order: Catalog is destroyed first, then Params, then
  // Purge, and Storage last.
  TStorageManager Storage;
  const TPurgeOnExit Purge;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  const TParamManager Params;
  TComponentCatalog Catalog(Params, Storage);
  // Notices go to stderr as they arise; the JSON repeats them.
  Catalog.GetFiles().SetNoticeHandler([](const TCatalogNotice& ANotice) {
    std::cerr << "warning: " << PrintableText(ANotice.Text) << '\n';
  });
  // Without --catalog the program folder is used. A trailing '/' is added so that file names can
  // be appended directly, e.g. "/opt/s" becomes "/opt/s/"; an empty folder stays empty.
  std::string Folder = Options.Folder.empty() ? TDesignWorkspace::ProgramFolder() : Options.Folder;
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  // The catalogue is always loaded in linear mode; a rotary motor given with --motor is still
  // found afterwards through GetRotMot.
  if (!Catalog.LoadStartupFiles(Folder, gmodLinear))
    RaiseError("No component catalogue with an application name in " + Folder);
  // --motor chooses between evaluation and listing; --json then chooses the output form in either
  // case.
  if (!Options.Motor.empty()) {
    const json Combination = CombinationJson(Catalog, Options);
    if (Options.Json)
      std::cout << Combination.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    else
      PrintCombination(Combination, std::cout);
  } else if (Options.Json) {
    std::cout << CatalogJson(Catalog).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  } else {
    PrintCatalog(Catalog, std::cout);
  }
}

} // namespace

void AddCatalogCommand(CLI::App& App) {
  auto Options = std::make_shared<TCatalogOptions>();
  CLI::App* Command =
      App.add_subcommand("catalog", "List the component catalogue: motors, drives, supplies, cables, Levitors, modules");
  Command->add_flag("--json", Options->Json, "Write one JSON object to stdout");
  AddCatalogOption(*Command, Options->Folder);
  CLI::Option* Motor =
      Command->add_option("--motor", Options->Motor, "Evaluate this motor with --drive and --supply instead of listing");
  CLI::Option* Drive = Command->add_option("--drive", Options->Drive, "Drive of the combination");
  CLI::Option* Supply = Command->add_option("--supply", Options->Supply, "Supply of the combination");
  // Each of --motor, --drive and --supply requires the other two, so CLI11 rejects a partial
  // combination before the callback runs. The remaining options each need --motor.
  Motor->needs(Drive)->needs(Supply);
  Drive->needs(Motor);
  Supply->needs(Motor);
  Command->add_option("--cable", Options->Cable, "Motor cable (default: the template design's)")->needs(Motor);
  Command->add_option("--cable-length", Options->CableLength, "Cable length in m (default: the template design's)")
      ->expected(1)
      ->needs(Motor);
  Command->add_option("--amb-temp", Options->AmbTemp, "Ambient temperature in degrees Celsius")->expected(1)->needs(Motor);
  // The delimiter splits "0,0.5,1" into three speeds within a single occurrence of the option.
  Command->add_option("--speeds", Options->Speeds, "Speeds of the force limits, comma-separated (default 0)")
      ->delimiter(',')
      ->needs(Motor);
  Command->callback([Options] { RunCatalog(*Options); });
}

} // namespace strovia::cli
