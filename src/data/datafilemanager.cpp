/*
 * Loads the component catalogue from data files and hands each section to its manager.
 * LoadStartupFiles reads the resource archive, then DEFAULT.DAT as the base file, then every
 * Kavrel_*.dat in name order. Each file's dictionary is kept in FileDictionary under its file
 * name, which also blocks loading a name twice. Reference tables, images, layouts, cooling,
 * levitors and modules are read by owned managers, while the supply, motor, electronic and cable
 * sections go to readers registered from outside by section key; a section with no reader is
 * skipped. Problems become notices, passed on to the handler when one is set.
 */
#include "data/datafilemanager.h"

#include "data/readhelpers.h"
#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace strovia {

namespace {

// The only keys RegisterSectionReader accepts.
const char* const kSectionKeys[] = {"SupplyData", "MotorLinData", "MotorRotData", "ElectronicData",
                                    "CableData"};

std::string FileNamePart(const std::string& APath) {
  return std::filesystem::path(APath).filename().string();
}

// Compares byte by byte through std::tolower; the unsigned char cast keeps negative char values
// out of the range tolower rejects.
bool EqualNoCase(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) ==
                  std::tolower(static_cast<unsigned char>(Y));
         });
}

// "Kavrel_*.dat": the stem pattern as written, the extension in any case.
bool IsComponentFileName(const std::string& AName) {
  const std::string Prefix = "Kavrel_";
  const std::string Extension = ".dat";
  // E.g. "Kavrel_pumps.DAT" matches while "kavrel_pumps.dat" does not; "Kavrel_.dat", 11
  // characters, just meets the length check.
  return AName.size() >= Prefix.size() + Extension.size() &&
         AName.compare(0, Prefix.size(), Prefix) == 0 &&
         EqualNoCase(AName.substr(AName.size() - Extension.size()), Extension);
}

std::string TodayText() {
  const std::time_t Now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm Local{};
  // The date is taken in local time; the 16-byte buffer holds the 10 characters of YYYY-MM-DD plus
  // the terminator.
  localtime_r(&Now, &Local);
  char Buffer[16];
  std::strftime(Buffer, sizeof(Buffer), "%Y-%m-%d", &Local);
  return Buffer;
}

} // namespace

// The levitor kit manager's warnings are routed through Notify like every other notice.
TDataFileManager::TDataFileManager(int32_t AComponentFileVersion,
                                   const TParamManager& AParamManager, TStorageManager& AStorage)
    : FComponentFileVersion(AComponentFileVersion), FParamManager(AParamManager),
      FStorage(AStorage), FileDictionary(MakeRef<TSLDictionary>()),
      FLvtKitManager(LvtDataManager,
                     [this](const std::string& AText) { Notify(TCatalogNotice::Warning, AText); }),
      ModuleDataManager(TModuleContext{ModuleFamilyManager, ModuleFamilyGroupManager,
                                       LvtDataManager, FLvtKitManager}),
      FUserGroupArray(MakeRef<TSLArray>()) {}

TDataFileManager::~TDataFileManager() = default;

// An unknown key raises an error; registering a known key again replaces its reader instead of
// adding a second.
void TDataFileManager::RegisterSectionReader(const std::string& AKey, ISectionReader& AReader) {
  if (std::find(std::begin(kSectionKeys), std::end(kSectionKeys), AKey) == std::end(kSectionKeys))
    RaiseError("No section " + AKey + " to register a reader for");
  for (auto& Entry : FSectionReaders)
    if (Entry.first == AKey) {
      Entry.second = &AReader;
      return;
    }
  FSectionReaders.emplace_back(AKey, &AReader);
}

ISectionReader* TDataFileManager::FindReader(const std::string& AKey) const {
  for (const auto& Entry : FSectionReaders)
    if (Entry.first == AKey)
      return Entry.second;
  return nullptr;
}

void TDataFileManager::Notify(TCatalogNotice::TKind AKind, const std::string& AText) {
  // The notice is stored before the handler runs, so the handler gets a reference into FNotices,
  // and the list keeps every notice even without a handler.
  FNotices.push_back({AKind, AText});
  if (FNoticeHandler)
    FNoticeHandler(FNotices.back());
}

TWarningSink TDataFileManager::GetWarningSink() {
  // The sink captures this, so it must not be called after the manager is destroyed.
  return [this](const std::string& AText) { Notify(TCatalogNotice::Warning, AText); };
}

void TDataFileManager::LoadResourceFile(const std::string& AFileName) {
  auto Archive = TZipArchive::Open(AFileName);
  // An archive that cannot be opened is skipped without a notice; an opened one is kept in
  // FResourceFileList after its resources are loaded.
  if (Archive == nullptr)
    return;
  FLayoutDataManager.LoadResources(*Archive);
  FResourceFileList.push_back(std::move(Archive));
}

void TDataFileManager::LoadFile(const std::string& AFileName, bool BaseFile) {
  const TPurgeOnExit Purge;
  const std::string Name = FileNamePart(AFileName);
  // Files are keyed by name without folder, so equally named files in two folders count as the
  // same file.
  if (FileDictionary->NameExists(Name)) {
    Notify(TCatalogNotice::Error, "File " + Name + " already loaded.");
    return;
  }
  std::error_code Error;
  if (!std::filesystem::is_regular_file(AFileName, Error)) {
    Notify(TCatalogNotice::Warning, "File " + AFileName + " not found!");
    return;
  }
  TSLDictionary* Dict = CheckedCast<TSLDictionary>(FStorage.GetObject(AFileName)->GetData());
  // The dictionary is registered before the format check, so a file of the wrong format still
  // counts as loaded and cannot be tried again under that name.
  FileDictionary->AddObject(Name, Dict);
  if (ReadInt32(*Dict, "FileFormat") != FComponentFileVersion) {
    Notify(TCatalogNotice::Error, "File " + Name + " has wrong format.");
    return;
  }
  ReadFileSections(*Dict, BaseFile);
}

void TDataFileManager::ReadFileSections(TSLDictionary& ADict, bool BaseFile) {
  // Records of files without a "UserGroup" entry get index 0, the same index as the first group
  // appended; each file with one appends its group, so indices follow load order.
  TUserGroupIndex UserGroup = 0;
  if (ADict.NameExists("UserGroup")) {
    TSLDictionary* Group = CheckedCast<TSLDictionary>(ADict.GetObjWithName("UserGroup"));
    UserGroup = FUserGroupArray->GetCount();
    FUserGroupArray->AddObject(Group);
  }

  // Every table is optional; a missing key leaves its manager as it was.
  if (const TSLArray* Images = FindArray(ADict, "RefImages"))
    FImageManager.ReadFromArray(*Images);
  if (const TSLArray* Layouts = FindArray(ADict, "LayoutData"))
    FLayoutDataManager.LoadLayoutData(*Layouts);
  FCoolingManager.Load(ADict);
  const std::pair<const char*, TReferenceManager<>*> Tables[] = {
      {"RefMotVariant", &MotorVariantManager},
      {"RefMotFamily", &MotorFamilyManager},
      {"RefMotFamilyGroup", &MotorFamilyGroupManager},
      {"RefMotModCategory", &MotorCategoryManager}};
  for (const auto& [Key, Table] : Tables)
    if (const TSLArray* Array = FindArray(ADict, Key))
      Table->ReadFromArray(*Array);
  if (const TSLArray* Array = FindArray(ADict, "RefLvtFamily"))
    LvtFamilyManager.ReadFromArray(*Array);
  const std::pair<const char*, TReferenceManager<>*> ModuleTables[] = {
      {"RefModuleFamily", &ModuleFamilyManager},
      {"RefModuleFamilyGroup", &ModuleFamilyGroupManager},
      {"RefMotPropFlags", &MotorPropertyFlagManager}};
  for (const auto& [Key, Table] : ModuleTables)
    if (const TSLArray* Array = FindArray(ADict, Key))
      Table->ReadFromArray(*Array);

  // Only the base file gives company data, the new-motor dictionaries and the supply list.
  if (BaseFile)
    ReadBaseSections(ADict);

  // Linear and rotary motors and levitors share one name prefix; drives, cables and modules each
  // have their own key, all defaulting to empty.
  const std::string MotPrefix = ReadStrOr(ADict, "MotNamePrefix", "");
  ReadSection(ADict, "MotorLinData", MotPrefix, UserGroup);
  ReadSection(ADict, "MotorRotData", MotPrefix, UserGroup);
  if (const TSLArray* Array = FindArray(ADict, "LevitorData"))
    LvtDataManager.ReadFromArray(*Array, MotPrefix, UserGroup);
  if (const TSLArray* Array = FindArray(ADict, "LevitorKitData"))
    FLvtKitManager.ReadFromArray(*Array);

  ReadSection(ADict, "ElectronicData", ReadStrOr(ADict, "EloNamePrefix", ""), UserGroup);
  ReadSection(ADict, "CableData", ReadStrOr(ADict, "CabNamePrefix", ""), UserGroup);

  const std::string ModulePrefix = ReadStrOr(ADict, "ModuleNamePrefix", "");
  if (const TSLArray* Array = FindArray(ADict, "ModuleLinData")) {
    ModuleDataManager.ReadFromArray(*Array, ModulePrefix, UserGroup);
    // The added-as-motor flag keeps modules of earlier files from being added again when a later
    // file brings more modules.
    if (FModuleMotorBuilder != nullptr)
      for (int I = 0; I < ModuleDataManager.GetCount(); ++I) {
        TModuleData& Module = *ModuleDataManager.GetModuleAtIndex(I);
        if (Module.IsAddedAsMotor())
          continue;
        FModuleMotorBuilder->AddModule(Module);
        Module.SetAddedAsMotor();
      }
  }
}

void TDataFileManager::ReadBaseSections(TSLDictionary& ADict) {
  if (ADict.NameExists("FileVersion"))
    FBaseFileVersion = ReadInt32(ADict, "FileVersion");
  if (ADict.NameExists("FileDate"))
    FBaseFileDate = ADict.GetStrWithName("FileDate");

  // CompanyData, NewLinData and NewRotData are required; a missing one raises an error out of the
  // base load.
  if (!ADict.NameExists("CompanyData"))
    RaiseError("CompanyData not found in BaseFile");
  FCompanyInfo =
      TRef<TSLDictionary>(CheckedCast<TSLDictionary>(ADict.GetObjWithName("CompanyData")));
  FCompanyLogo = ReadStrOr(*FCompanyInfo, "Logo", "");
  FPrintLogo = ReadStrOr(*FCompanyInfo, "PrintLogo", "");

  if (const TSLArray* Array = FindArray(ADict, "RefCompRepl"))
    MappingManager.ReadFromArray(*Array);

  for (const char* Key : {"NewLinData", "NewRotData"}) {
    if (!ADict.NameExists(Key))
      RaiseError(std::string(Key) + " not found in BaseFile");
    (std::string(Key) == "NewLinData" ? FNewLinData : FNewRotData) =
        TRef<TSLDictionary>(CheckedCast<TSLDictionary>(ADict.GetObjWithName(Key)));
  }

  // Without a supply manager the file's own list stands for it.
  ISectionReader* Supplies = FindReader("SupplyData");
  const TSLArray* SupplyArray = FindArray(ADict, "SupplyData");
  if (SupplyArray != nullptr && Supplies != nullptr)
    Supplies->ReadSection(*SupplyArray, "", 0);
  // E.g. a registered supply reader holding 3 records gives 3; without a reader a file array of 3
  // entries gives 3; either way 0 fails the base file.
  const int SupplyCount = Supplies != nullptr
                              ? Supplies->GetRecordCount()
                              : (SupplyArray != nullptr ? SupplyArray->GetCount() : 0);
  if (SupplyCount == 0)
    RaiseError("No Supply Types found in BaseFile");

  if (ADict.NameExists("Various"))
    FVariousData = TRef<TSLDictionary>(CheckedCast<TSLDictionary>(ADict.GetObjWithName("Various")));
}

void TDataFileManager::ReadSection(const TSLDictionary& ADict, const std::string& AKey,
                                   const std::string& ANamePrefix, TUserGroupIndex AUserGroup) {
  ISectionReader* Reader = FindReader(AKey);
  const TSLArray* Array = FindArray(ADict, AKey);
  // A missing reader or a missing array skips the section without a notice.
  if (Reader != nullptr && Array != nullptr)
    Reader->ReadSection(*Array, ANamePrefix, AUserGroup);
}

std::vector<std::string> TDataFileManager::ListComponentFiles(const std::string& AFolder) {
  std::vector<std::string> Files;
  std::error_code Error;
  // Errors end the scan: a missing folder gives an empty list, and a failing step keeps the files
  // found so far.
  for (std::filesystem::directory_iterator It(AFolder, Error), End; !Error && It != End;
       It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    std::error_code TypeError;
    // A failing type query counts as not a regular file.
    if (IsComponentFileName(Name) && It->is_regular_file(TypeError))
      Files.push_back(It->path().string());
  }
  // Directory order is arbitrary on POSIX file systems; name order makes the
  // merge of the catalogue the same on every machine.
  std::sort(Files.begin(), Files.end());
  return Files;
}

bool TDataFileManager::LoadStartupFiles(const std::string& AFolder) {
  const std::filesystem::path Folder(AFolder);
  LoadResourceFile((Folder / "resources.zip").string());
  LoadFile((Folder / "DEFAULT.DAT").string(), true);
  // GetInfo is empty when the base file gave no company data or no "ApplName", and then no
  // component file is read.
  if (GetInfo("ApplName").empty())
    return false;
  for (const std::string& File : ListComponentFiles(AFolder)) {
    // Errors of one component file become notices so the rest still load; errors of the base file
    // reach the caller.
    try {
      LoadFile(File, false);
    } catch (const EStroviaError& E) {
      Notify(TCatalogNotice::Error, "File " + FileNamePart(File) + ": " + E.what());
    }
  }
  return true;
}

void TDataFileManager::Setup(int /*AMode*/) {
  LvtTreeManager.Setup();
}

void TDataFileManager::WriteEloDataFile(const TSLNamedCollection& ASourceRecord,
                                        const std::string& NewName,
                                        const std::string& FileName) const {
  // The base file name is refused in any letter case and in any folder.
  if (EqualNoCase(FileNamePart(FileName), "DEFAULT.DAT"))
    RaiseError("can't override DEFAULT.DAT");
  const TPurgeOnExit Purge;
  const auto Dict = MakeRef<TSLDictionary>();
  Dict->SetStrWithName("FileType", "dat");
  Dict->SetIntWithName("FileFormat", FComponentFileVersion);
  Dict->SetIntWithName("FileVersion", 0);
  Dict->SetStrWithName("FileDate", TodayText());
  const TRef<TSLObject> Copy = const_cast<TSLNamedCollection&>(ASourceRecord).CopyObject();
  // The rename is applied to the object CopyObject returned, not to ASourceRecord; an empty
  // NewName keeps the record's own EloName.
  if (!NewName.empty())
    CheckedCast<TSLNamedCollection>(Copy.Get())->SetStrWithName("EloName", NewName);
  const auto Array = MakeRef<TSLArray>();
  Array->AddObject(Copy);
  Dict->AddObject("ElectronicData", TRef<TSLObject>(Array));
  TSLStorageObject* Storage = FStorage.CreateObject(FileName);
  Storage->SetData(Dict.Get());
  Storage->Write();
}

void TDataFileManager::ExportEloData(const std::string& OldName, const std::string& NewName,
                                     const std::string& FileName) const {
  // Files are searched in load order and the first match wins; a record matches when its file's
  // prefix plus its EloName equals OldName.
  for (const std::string& Name : GetLoadedFileNames()) {
    const auto& File = *CheckedCast<TSLDictionary>(FileDictionary->GetObjWithName(Name));
    const TSLArray* Drives = FindArray(File, "ElectronicData");
    if (Drives == nullptr) continue;
    const std::string Prefix = ReadStrOr(File, "EloNamePrefix", "");
    for (int I = 0; I < Drives->GetCount(); ++I) {
      const auto& Record = *CheckedCast<TSLNamedCollection>(Drives->GetObjAtIndex(I));
      if (Prefix + ReadStrOr(Record, "EloName", "") == OldName) {
        WriteEloDataFile(Record, NewName, FileName);
        return;
      }
    }
  }
  RaiseError("Electronic unit '" + OldName + "' not found in database.");
}

std::string TDataFileManager::GetInfo(const std::string& AKey) const {
  return FCompanyInfo ? ReadStrOr(*FCompanyInfo, AKey, "") : std::string();
}

std::string TDataFileManager::GetBomUrl() const {
  return FVariousData ? ReadStrOr(*FVariousData, "BomUrl", "") : "";
}

std::string TDataFileManager::GetUpdateUrl() const {
  return FVariousData ? ReadStrOr(*FVariousData, "UpdateUrl", "") : "";
}

std::string TDataFileManager::GetUserGroupCaption(TUserGroupIndex AUserGroup) const {
  // An index outside the groups read gives "Unknown" rather than an error.
  if (AUserGroup < 0 || AUserGroup >= GetUserGroupCount())
    return "Unknown";
  return ReadStrOr(*CheckedCast<TSLDictionary>(FUserGroupArray->GetObjAtIndex(AUserGroup)),
                   "UserGroupName", "");
}

std::string TDataFileManager::GetUserGroupDescription(const TUserGroups& AUserGroups) const {
  std::string Result;
  // Short names are joined by ", " in group index order; e.g. a set holding groups 0 and 2 of
  // three gives those two short names.
  for (TUserGroupIndex Group = 0; Group < GetUserGroupCount(); ++Group) {
    if (!AUserGroups.Contains(Group))
      continue;
    if (!Result.empty())
      Result += ", ";
    Result += ReadStrOr(*CheckedCast<TSLDictionary>(FUserGroupArray->GetObjAtIndex(Group)),
                        "UserGroupNameShort", "");
  }
  return Result;
}

std::vector<std::string> TDataFileManager::GetLoadedFileNames() const {
  std::vector<std::string> Names;
  // Names come in the order the files were added.
  for (int I = 0; I < FileDictionary->GetCount(); ++I)
    Names.push_back(FileDictionary->NameAtIndex(I));
  return Names;
}

} // namespace strovia
