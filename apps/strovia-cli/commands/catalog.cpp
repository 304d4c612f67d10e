#include "commands.h"

#include "data/componentcatalog.h"
#include "data/coolinginterface.h"
#include "data/lvtdata.h"
#include "data/moduledata.h"
#include "data/productstatus.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slnumtext.h"
#include "script/storagemanager.h"
#include "script/storagepaths.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

using nlohmann::json;

struct TCatalogOptions {
  bool Json = false;
  std::string Folder;
};

// Empties the auto-release pool on every way out, before the storage
// manager that the pooled storage objects refer to goes away.
struct TPurgeOnExit {
  TPurgeOnExit() = default;
  TPurgeOnExit(const TPurgeOnExit&) = delete;
  TPurgeOnExit& operator=(const TPurgeOnExit&) = delete;
  ~TPurgeOnExit() { PurgeAutoReleasePool(); }
};

// Catalogue texts are code page 1252; JSON wants UTF-8.
std::string Utf8(const std::string& AText) {
  static const std::array<char16_t, 32> kHighControls = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string Result;
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    const char32_t Code = Byte >= 0x80 && Byte < 0xA0 ? kHighControls[Byte - 0x80] : Byte;
    if (Code < 0x80) {
      Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Result += static_cast<char>(0xC0 | (Code >> 6));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Result += static_cast<char>(0xE0 | (Code >> 12));
      Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }
  return Result;
}

json TextOrNull(const std::string& AText) { return AText.empty() ? json(nullptr) : json(Utf8(AText)); }

// The program folder: the executable's, or the installed data folder when
// the executable's holds no base file.
std::string ProgramFolder() {
  const std::string Exe = ExecutableFolder();
  if (FileExists(Exe + "DEFAULT.DAT")) return Exe;
  const std::string Installed = Exe + "../share/strovia/";
  return FileExists(Installed + "DEFAULT.DAT") ? Installed : Exe;
}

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
  const auto Num = [](double AValue) { return FormatGeneralDouble(std::round(AValue * 10) / 10); };
  const TDataFileManager& Files = ACatalog.GetFiles();
  const TMotDataManager& Motors = ACatalog.GetMotData();
  Out << "Files:";
  for (const std::string& Name : Files.GetLoadedFileNames()) Out << ' ' << Utf8(Name);
  Out << "\nBase file version " << Files.GetBaseFileVersion() << " of " << Utf8(Files.GetBaseFileDate()) << '\n';
  const auto PrintMotor = [&](const TMotorData& M) {
    Out << "  " << Utf8(M.GetNameWithExtension()) << ": peak " << Num(M.CalcForceMaxAt25C()) << ", continuous "
        << Num(M.CalcForceRmsMaxDefault());
    if (M.IsLinear())
      Out << ", stroke " << Num(M.CalcDefaultShortStroke() * 1000) << " / " << Num(M.CalcDefaultLongStroke() * 1000)
          << " mm";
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
    Out << "  " << Utf8(C.GetCabName()) << ": " << Utf8(C.GetCabNameExt()) << ", " << FormatGeneralDouble(C.GetCabLenRes())
        << " Ohm/m\n";
  }
  Out << "Levitors: " << Files.GetLvtData().GetCount() << ", Levitor kits: " << Files.GetLvtKitManager().GetKitCount()
      << ", modules: " << Files.GetModuleData().GetCount()
      << ", cooling interfaces: " << Files.GetCoolingManager().GetInterfaceCount() << '\n';
}

void RunCatalog(const TCatalogOptions& Options) {
  TStorageManager Storage;
  const TPurgeOnExit Purge;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  const TParamManager Params;
  TComponentCatalog Catalog(Params, Storage);
  // Notices go to stderr as they arise; the JSON repeats them.
  Catalog.GetFiles().SetNoticeHandler(
      [](const TCatalogNotice& ANotice) { std::cerr << "warning: " << Utf8(ANotice.Text) << '\n'; });
  std::string Folder = Options.Folder.empty() ? ProgramFolder() : Options.Folder;
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  if (!Catalog.LoadStartupFiles(Folder, gmodLinear))
    RaiseError("No component catalogue with an application name in " + Folder);
  if (Options.Json)
    std::cout << CatalogJson(Catalog).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  else
    PrintCatalog(Catalog, std::cout);
}

} // namespace

void AddCatalogCommand(CLI::App& App) {
  auto Options = std::make_shared<TCatalogOptions>();
  CLI::App* Command =
      App.add_subcommand("catalog", "List the component catalogue: motors, drives, supplies, cables, Levitors, modules");
  Command->add_flag("--json", Options->Json, "Write one JSON object to stdout");
  // "--dir" and "--catalog" both name the catalogue folder.
  Command->add_option("--catalog,--dir", Options->Folder,
                      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
  Command->callback([Options] { RunCatalog(*Options); });
}

} // namespace strovia::cli
