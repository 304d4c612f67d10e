#pragma once

#include "data/coolingmanager.h"
#include "data/imagereferenceentry.h"
#include "data/layoutdatamanager.h"
#include "data/layoutreferenceentry.h"
#include "data/lvtdatamanager.h"
#include "data/lvtfamilyreferenceentry.h"
#include "data/lvtkitmanager.h"
#include "data/lvttreemanager.h"
#include "data/mappingmanager.h"
#include "data/moduledatamanager.h"
#include "data/parammanager.h"
#include "data/referencemanager.h"
#include "data/sectionreader.h"
#include "data/usergroups.h"
#include "data/warningsink.h"
#include "data/ziparchive.h"
#include "script/ref.h"
#include "script/slarray.h"
#include "script/sldictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TStorageManager;

// A message the desktop program shows in a message box while loading;
// batch use prints it as a warning.
struct TCatalogNotice {
  enum TKind { Warning, Error };
  TKind Kind = Warning;
  std::string Text;
};

// Owns the whole component catalogue: it loads the layout picture archive,
// the base data file "DEFAULT.DAT" and the supplementary component files,
// reads their sections in a fixed order into the record managers, merges
// several files into one catalogue and keeps every file's data alive.
//
// Kinds read by managers outside this class (supplies, motors, drives,
// cables) plug in through RegisterSectionReader; a section without a reader
// is left in the file's dictionary.
class TDataFileManager {
public:
  // AParamManager and AStorage must outlive the manager.
  TDataFileManager(int32_t AComponentFileVersion, const TParamManager& AParamManager,
                   TStorageManager& AStorage);
  ~TDataFileManager();
  TDataFileManager(const TDataFileManager&) = delete;
  TDataFileManager& operator=(const TDataFileManager&) = delete;

  // AKey is one of "SupplyData", "MotorLinData", "MotorRotData",
  // "ElectronicData", "CableData"; the reader must outlive the manager.
  void RegisterSectionReader(const std::string& AKey, ISectionReader& AReader);
  void RegisterModuleMotorBuilder(IModuleMotorBuilder& ABuilder) {
    FModuleMotorBuilder = &ABuilder;
  }

  // Opens the archive and registers its layout pictures; a missing or
  // invalid archive is ignored.
  void LoadResourceFile(const std::string& AFileName);
  // Loads one data file. File-level problems (already loaded, not found,
  // wrong format) become notices; missing required base-file sections and
  // bad records fail with the runtime's or the system's error.
  void LoadFile(const std::string& AFileName, bool BaseFile);
  // The start-up set of AFolder: "resources.zip", "DEFAULT.DAT" as base file
  // and every "Kavrel_*.dat" (extension in any case) in name order. A
  // supplementary file that fails to load becomes a notice and the next one
  // is read. False when no application name was loaded: the caller stops.
  bool LoadStartupFiles(const std::string& AFolder);
  // The supplementary files of AFolder in load order (full paths).
  static std::vector<std::string> ListComponentFiles(const std::string& AFolder);
  // Builds the trees once all start-up files are loaded (AMode: 0 linear,
  // 1 rotary).
  void Setup(int AMode);

  // Writes ASourceRecord (a drive record) into a new component file,
  // renamed to NewName when that is not empty. A file named "DEFAULT.DAT"
  // (in any case) is refused.
  void WriteEloDataFile(const TSLNamedCollection& ASourceRecord, const std::string& NewName,
                        const std::string& FileName) const;
  // The same for the drive loaded under OldName (its file's name prefix
  // included): the record of the first file that holds it, as loading keeps it.
  void ExportEloData(const std::string& OldName, const std::string& NewName,
                     const std::string& FileName) const;

  std::string GetInfo(const std::string& AKey) const;
  std::string GetBomUrl() const;
  std::string GetUpdateUrl() const;
  // "UserGroupName" of the group; "Unknown" when the index is not loaded.
  std::string GetUserGroupCaption(TUserGroupIndex AUserGroup) const;
  // "UserGroupNameShort" of every loaded group in the set, joined by ", ".
  std::string GetUserGroupDescription(const TUserGroups& AUserGroups) const;
  int GetUserGroupCount() const { return FUserGroupArray->GetCount(); }

  // Notices in the order they arose; AHandler additionally sees each one as
  // it comes (a message box).
  const std::vector<TCatalogNotice>& GetNotices() const { return FNotices; }
  void SetNoticeHandler(std::function<void(const TCatalogNotice&)> AHandler) {
    FNoticeHandler = std::move(AHandler);
  }
  // A sink for the record managers' notices.
  TWarningSink GetWarningSink();
  // Answers the pick-one questions (replacement choices); none cancels.
  void SetSelectionHandler(TSelectionHandler AHandler) { FSelectionHandler = std::move(AHandler); }
  const TSelectionHandler& GetSelectionHandler() const { return FSelectionHandler; }

  // File names (without folder) in load order, including files refused for
  // their format.
  std::vector<std::string> GetLoadedFileNames() const;
  TSLDictionary& GetFileDictionary() const { return *FileDictionary; }

  int32_t GetComponentFileVersion() const { return FComponentFileVersion; }
  const TParamManager& GetParamManager() const { return FParamManager; }
  TStorageManager& GetStorageManager() const { return FStorage; }
  const TMappingManager& GetMappingManager() const { return MappingManager; }
  const TCoolingManager& GetCoolingManager() const { return FCoolingManager; }
  const TReferenceManager<>& GetMotorVariants() const { return MotorVariantManager; }
  const TReferenceManager<>& GetMotorFamilies() const { return MotorFamilyManager; }
  const TReferenceManager<>& GetMotorFamilyGroups() const { return MotorFamilyGroupManager; }
  const TReferenceManager<>& GetMotorCategories() const { return MotorCategoryManager; }
  const TReferenceManager<>& GetModuleFamilies() const { return ModuleFamilyManager; }
  const TReferenceManager<>& GetModuleFamilyGroups() const { return ModuleFamilyGroupManager; }
  const TReferenceManager<>& GetMotorPropertyFlags() const { return MotorPropertyFlagManager; }
  const TImageManager& GetImages() const { return FImageManager; }
  const TReferenceManager<TLayoutReferenceEntry>& GetLayouts() const { return FLayoutManager; }
  const TModuleDataManager& GetModuleData() const { return ModuleDataManager; }
  const TLvtDataManager& GetLvtData() const { return LvtDataManager; }
  const TReferenceManager<TLvtFamilyReferenceEntry>& GetLvtFamily() const {
    return LvtFamilyManager;
  }
  const TLvtTreeManager& GetLvtTree() const { return LvtTreeManager; }
  const TLvtKitManager& GetLvtKitManager() const { return FLvtKitManager; }
  const TLayoutDataManager& GetLayoutDataManager() const { return FLayoutDataManager; }
  // "CompanyData" or null before the base file.
  TSLDictionary* GetCompanyInfo() const { return FCompanyInfo.Get(); }
  // Picture file bytes of "Logo" and "PrintLogo"; decoding is the drawing
  // layer's.
  const std::string& GetCompanyLogo() const { return FCompanyLogo; }
  const std::string& GetPrintLogo() const { return FPrintLogo; }
  // Design templates, null before the base file.
  TSLDictionary* GetNewLinData() const { return FNewLinData.Get(); }
  TSLDictionary* GetNewRotData() const { return FNewRotData.Get(); }
  TSLDictionary* GetVariousData() const { return FVariousData.Get(); }
  int32_t GetBaseFileVersion() const { return FBaseFileVersion; }
  const std::string& GetBaseFileDate() const { return FBaseFileDate; }

private:
  void Notify(TCatalogNotice::TKind AKind, const std::string& AText);
  void ReadFileSections(TSLDictionary& ADict, bool BaseFile);
  void ReadBaseSections(TSLDictionary& ADict);
  void ReadSection(const TSLDictionary& ADict, const std::string& AKey,
                   const std::string& ANamePrefix, TUserGroupIndex AUserGroup);
  ISectionReader* FindReader(const std::string& AKey) const;

  int32_t FComponentFileVersion;
  const TParamManager& FParamManager;
  TStorageManager& FStorage;
  TRef<TSLDictionary> FileDictionary;
  TMappingManager MappingManager;
  TImageManager FImageManager;
  TCoolingManager FCoolingManager{FImageManager};
  TReferenceManager<> MotorVariantManager;
  TReferenceManager<> MotorFamilyManager;
  TReferenceManager<> MotorFamilyGroupManager;
  TReferenceManager<> MotorCategoryManager;
  TReferenceManager<> ModuleFamilyManager;
  TReferenceManager<> ModuleFamilyGroupManager;
  TReferenceManager<> MotorPropertyFlagManager;
  TReferenceManager<TLayoutReferenceEntry> FLayoutManager;
  std::vector<std::unique_ptr<TZipArchive>> FResourceFileList;
  TLayoutDataManager FLayoutDataManager{FImageManager};
  TReferenceManager<TLvtFamilyReferenceEntry> LvtFamilyManager;
  TLvtDataManager LvtDataManager{LvtFamilyManager, FLayoutDataManager};
  TLvtTreeManager LvtTreeManager{LvtDataManager};
  TLvtKitManager FLvtKitManager;
  TModuleDataManager ModuleDataManager;
  TRef<TSLDictionary> FCompanyInfo;
  TRef<TSLArray> FUserGroupArray;
  std::string FCompanyLogo;
  std::string FPrintLogo;
  TRef<TSLDictionary> FNewLinData;
  TRef<TSLDictionary> FNewRotData;
  TRef<TSLDictionary> FVariousData;
  int32_t FBaseFileVersion = 0;
  std::string FBaseFileDate;

  std::vector<std::pair<std::string, ISectionReader*>> FSectionReaders;
  IModuleMotorBuilder* FModuleMotorBuilder = nullptr;
  std::vector<TCatalogNotice> FNotices;
  std::function<void(const TCatalogNotice&)> FNoticeHandler;
  TSelectionHandler FSelectionHandler;
};

} // namespace strovia
