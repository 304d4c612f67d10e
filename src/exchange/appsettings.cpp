/*
 * Reads and writes the per-user settings through the storage manager as one root dictionary. Load
 * checks that the file exists and asks the storage manager for its data. It passes the root
 * dictionary to ReadFromDict and turns any exception into the result's problem text. ReadFromDict
 * fills local copies and assigns the members only after every read has succeeded. Save builds a
 * fresh dictionary with WriteToDict, which finally copies back the root entries the reader did not
 * recognise. The unit system reads and writes its own entries of the same root dictionary.
 */
#include "exchange/appsettings.h"

#include "data/convertdatafactory.h"
#include "data/convertsettingsedit.h"
#include "data/readhelpers.h"
#include "exchange/appversion.h"
#include "script/error.h"
#include "script/ref.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/slnamecase.h"
#include "script/slnumtext.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace strovia {

namespace {

// Both names are taken relative to the settings folder.
constexpr const char* IniFileName = "Strovia.ini";
constexpr const char* LastDataFileName = "LastData.qxc";

constexpr const char* EnergyCostsKey = "EnergyCosts";
constexpr const char* ElectricalKey = "Electrical";
constexpr const char* CompressedAirKey = "CompressedAir";
constexpr const char* UpdateKey = "Update";
constexpr const char* WindowPositionKey = "WindowPosition";
constexpr const char* WindowLayoutKey = "MainWindow";
constexpr const char* LastFileNameKey = "LastFileName";
constexpr const char* RecentFilesKey = "RecentFiles";
constexpr const char* GlobalParameterKey = "GlobalParameter";
constexpr const char* CurrencyKey = "Currency";

// The root entries this program reads and writes itself.
bool IsKnownKey(const std::string& AName) {
  // Names are matched with SameName; every other root entry is kept in FUnknownEntries.
  for (const char* Key : {GlobalParameterKey, LastFileNameKey, CurrencyKey, EnergyCostsKey,
                          UpdateKey, WindowPositionKey, WindowLayoutKey, RecentFilesKey})
    if (SameName(AName, Key))
      return true;
  return false;
}

const TSLDictionary* FindDictionary(const TSLDictionary& ADict, const std::string& AName) {
  if (!ADict.NameExists(AName))
    return nullptr;
  return CheckedCast<TSLDictionary>(ADict.GetObjWithName(AName));
}

// One finite float per currency; currencies without an entry keep their
// value. AName names the dictionary in messages.
void ReadCosts(const TSLDictionary* ADict, const char* AName, TEnergyCosts& ACosts) {
  if (ADict == nullptr)
    return;
  for (std::size_t Index = 0; Index < CurrencyCount; ++Index) {
    const std::string Ident = CurrencyToIdent(static_cast<TCurrency>(Index));
    if (!ADict->NameExists(Ident))
      continue;
    const double Cost = ADict->GetFloatWithName(Ident);
    if (!std::isfinite(Cost))
      RaiseError("Invalid number " + FormatGeneralDouble(Cost) + " of '" + EnergyCostsKey + "/" +
                 AName + "/" + Ident + "': costs must be finite");
    ACosts[Index] = Cost;
  }
}

// Writes one float per currency under the same identifiers that ReadCosts looks up, so a saved
// file reads back unchanged.
TRef<TSLDictionary> CostsDictionary(const TEnergyCosts& ACosts) {
  auto Dict = MakeRef<TSLDictionary>();
  for (std::size_t Index = 0; Index < CurrencyCount; ++Index)
    Dict->SetFloatWithName(CurrencyToIdent(static_cast<TCurrency>(Index)), ACosts[Index]);
  return Dict;
}

} // namespace

TAppSettings::TAppSettings(TConvertDataFactory& AUnits, TStorageManager& AStorage,
                           std::filesystem::path AFolder)
    : FUnits(AUnits), FStorage(AStorage), FFolder(std::move(AFolder)),
      FIniFilePath(FFolder / IniFileName) {}

std::filesystem::path TAppSettings::DefaultFolder() {
  std::filesystem::path Base;
  const char* DataHome = std::getenv("XDG_DATA_HOME");
  // An empty value is not an absolute path either. Example: XDG_DATA_HOME=/data gives
  // /data/Strovia/<AppVersion>; a relative value uses HOME, and without HOME it falls back to
  // ./.local/share.
  if (DataHome != nullptr && std::filesystem::path(DataHome).is_absolute()) {
    Base = DataHome;
  } else {
    const char* Home = std::getenv("HOME");
    Base = std::filesystem::path(Home != nullptr ? Home : ".") / ".local" / "share";
  }
  return Base / "Strovia" / AppVersion;
}

std::filesystem::path TAppSettings::GetLastDataPath() const {
  return FFolder / LastDataFileName;
}

TAppSettings::TLoadResult TAppSettings::Load() {
  TLoadResult Result;
  const std::filesystem::path Path = GetIniFilePath();
  std::error_code Error;
  // The error_code overload does not throw, so a failing status check counts as "not found".
  Result.Found = std::filesystem::is_regular_file(Path, Error);
  if (!Result.Found)
    return Result;
  const TPurgeOnExit Purge;
  // Every failure, from the storage manager or from ReadFromDict, is caught here, and the settings
  // keep their values because ReadFromDict assigns nothing until all its reads have succeeded.
  try {
    TSLStorageObject* Stored = FStorage.GetObject(Path.string());
    const TRef<TSLObject> Data(Stored->GetData());
    const auto* Root = dynamic_cast<const TSLDictionary*>(Data.Get());
    if (Root == nullptr)
      RaiseError("the file holds no dictionary");
    ReadFromDict(*Root);
  } catch (const std::exception& Failure) {
    Result.Problem = "Settings file " + Path.string() + " ignored: " + Failure.what();
  }
  return Result;
}

void TAppSettings::Save() const {
  // The folder is created before the storage object is opened for writing. Errors from either step
  // are not caught here.
  if (FIniFilePath.has_parent_path())
    std::filesystem::create_directories(FIniFilePath.parent_path());
  const TPurgeOnExit Purge;
  const auto Root = MakeRef<TSLDictionary>();
  WriteToDict(*Root);
  TSLStorageObject* Stored = FStorage.CreateObject(GetIniFilePath().string());
  Stored->SetData(Root.Get());
  Stored->Write();
}

void TAppSettings::WriteToDict(TSLDictionary& ADict) const {
  // The unit system writes its own entries into the same root dictionary first.
  FUnits.WriteToDict(ADict);
  ADict.SetStrWithName(LastFileNameKey, FLastFileName);
  WriteCurrencyToDict(ADict, FCurrency);

  const auto Costs = MakeRef<TSLDictionary>();
  Costs->AddObject(ElectricalKey, TRef<TSLObject>(CostsDictionary(FElectricalEnergyCosts)));
  Costs->AddObject(CompressedAirKey, TRef<TSLObject>(CostsDictionary(FCompressedAirCosts)));
  ADict.AddObject(EnergyCostsKey, TRef<TSLObject>(Costs));

  WriteUpdateSettings(ADict, FUpdate);

  // Written only when a position is set, so an absent position stays absent after a reload.
  if (FWindowPosition) {
    const auto Position = MakeRef<TSLDictionary>();
    Position->SetIntWithName("Left", FWindowPosition->Left);
    Position->SetIntWithName("Top", FWindowPosition->Top);
    Position->SetIntWithName("Width", FWindowPosition->Width);
    Position->SetIntWithName("Height", FWindowPosition->Height);
    ADict.AddObject(WindowPositionKey, TRef<TSLObject>(Position));
  }

  if (FWindowLayout) {
    const auto Layout = MakeRef<TSLDictionary>();
    FWindowLayout->WriteToDict(*Layout);
    ADict.AddObject(WindowLayoutKey, TRef<TSLObject>(Layout));
  }

  // The array index is the list position, so the most recent file is element 0.
  const auto Recent = MakeRef<TSLArray>();
  for (std::size_t Index = 0; Index < FRecentFiles.size(); ++Index)
    Recent->SetStrAtIndex(static_cast<int>(Index), FRecentFiles[Index]);
  ADict.AddObject(RecentFilesKey, TRef<TSLObject>(Recent));

  // Unknown entries go in last, after every entry this program writes itself.
  if (FUnknownEntries)
    for (int Index = 0; Index < FUnknownEntries->GetCount(); ++Index)
      ADict.SetObjWithName(FUnknownEntries->NameAtIndex(Index),
                           FUnknownEntries->GetObjAtIndex(Index));
}

void TAppSettings::ReadFromDict(const TSLDictionary& ADict) {
  // Everything is read into copies first and the unit system last (it
  // changes nothing when it fails), so a bad entry leaves all as it was.
  std::string LastFileName;
  // An absent entry leaves the name empty.
  if (ADict.NameExists(LastFileNameKey))
    LastFileName = ADict.GetStrWithName(LastFileNameKey);
  const TCurrency Currency = ReadCurrencyFromDict(ADict);

  // Each copy starts from the current values, so currencies or dictionaries missing from the file
  // keep those values.
  TEnergyCosts Electrical = FElectricalEnergyCosts;
  TEnergyCosts CompressedAir = FCompressedAirCosts;
  if (const TSLDictionary* Costs = FindDictionary(ADict, EnergyCostsKey)) {
    ReadCosts(FindDictionary(*Costs, ElectricalKey), ElectricalKey, Electrical);
    ReadCosts(FindDictionary(*Costs, CompressedAirKey), CompressedAirKey, CompressedAir);
  }

  TUpdateSettings Update = FUpdate;
  ReadUpdateSettings(ADict, Update);

  std::optional<TWindowPosition> Position;
  if (const TSLDictionary* Dict = FindDictionary(ADict, WindowPositionKey))
    Position = TWindowPosition{ReadInt32(*Dict, "Left"), ReadInt32(*Dict, "Top"),
                               ReadInt32(*Dict, "Width"), ReadInt32(*Dict, "Height")};

  std::optional<TWindowLayout> Layout;
  if (const TSLDictionary* Dict = FindDictionary(ADict, WindowLayoutKey))
    Layout = TWindowLayout::ReadFromDict(*Dict);

  std::vector<std::string> RecentFiles;
  if (ADict.NameExists(RecentFilesKey)) {
    const auto* Recent = CheckedCast<TSLArray>(ADict.GetObjWithName(RecentFilesKey));
    for (int Index = 0; Index < Recent->GetCount(); ++Index)
      RecentFiles.push_back(Recent->GetStrAtIndex(Index));
  }

  // A fresh dictionary each time, so entries that were unknown in an earlier read do not carry
  // over.
  auto Unknown = MakeRef<TSLDictionary>();
  for (int Index = 0; Index < ADict.GetCount(); ++Index)
    if (!IsKnownKey(ADict.NameAtIndex(Index)))
      Unknown->SetObjWithName(ADict.NameAtIndex(Index), ADict.GetObjAtIndex(Index));

  FUnits.ReadFromDict(ADict);
  // Only moves and assignments follow the unit system's read, so nothing after it can fail part
  // way.
  FUnknownEntries = std::move(Unknown);
  FRecentFiles = std::move(RecentFiles);
  FLastFileName = std::move(LastFileName);
  FCurrency = Currency;
  FElectricalEnergyCosts = Electrical;
  FCompressedAirCosts = CompressedAir;
  FUpdate = std::move(Update);
  FWindowPosition = Position;
  FWindowLayout = std::move(Layout);
}

const TEnergyCosts& TAppSettings::GetCosts(TCostFactor AFactor) const {
  // Every factor other than electrical energy selects the compressed-air costs.
  return AFactor == TCostFactor::cfElectricalEnergy ? FElectricalEnergyCosts : FCompressedAirCosts;
}

void TAppSettings::SetCostFactor(TCostFactor AFactor, TCurrency ACurrency, double AValue) {
  // Unlike ReadCosts, this stores AValue without any finiteness check.
  TEnergyCosts& Costs =
      AFactor == TCostFactor::cfElectricalEnergy ? FElectricalEnergyCosts : FCompressedAirCosts;
  Costs[CurrencyIndex(ACurrency)] = AValue;
}

TConvertSettingsEdit TAppSettings::MakeMeasurementEdit() const {
  return TConvertSettingsEdit(FUnits, FCurrency, FElectricalEnergyCosts, FCompressedAirCosts);
}

void TAppSettings::ApplyMeasurementSettings(const TConvertSettingsEdit& AEdit) {
  // The dialog's result replaces the units, the currency and both cost tables together.
  AEdit.ApplyTo(FUnits);
  FCurrency = AEdit.GetCurrency();
  FElectricalEnergyCosts = AEdit.GetCosts(TCostFactor::cfElectricalEnergy);
  FCompressedAirCosts = AEdit.GetCosts(TCostFactor::cfCompressedAir);
}

} // namespace strovia
