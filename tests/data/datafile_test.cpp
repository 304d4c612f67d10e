/*
 * Drives TDataFileManager through real files written to a temporary folder: base and component
 * files in notation text, start-up folder scans, scrambled storage and drive export. Section
 * readers and a module builder are registered as recording fakes, so each test sees which sections
 * reached them, with which name prefix and user group, and in what order. The second argument of
 * LoadFile marks the base file, whose company, template, mapping and supply sections are read
 * once; the same sections in a component file are ignored. Problems at file level are collected as
 * notices, while a missing required section or an object of the wrong kind throws.
 */
#include "data/datafilemanager.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace strovia {
namespace {

// Stands in for a record manager: remembers every section it was handed.
class TRecordingReader : public ISectionReader {
public:
  // One entry per ReadSection call: the file's name prefix, its user group, and the record names
  // in array order.
  struct TCall {
    std::string Prefix;
    TUserGroupIndex Group;
    std::vector<std::string> Names;
  };
  explicit TRecordingReader(std::string ANameKey) : FNameKey(std::move(ANameKey)) {}
  // Each entry must be a named collection. Its name is read under the key this reader was built
  // with, so one class serves every section.
  void ReadSection(const TSLArray& AArray, const std::string& ANamePrefix,
                   TUserGroupIndex AUserGroup) override {
    TCall Call{ANamePrefix, AUserGroup, {}};
    for (int I = 0; I < AArray.GetCount(); ++I)
      Call.Names.push_back(
          CheckedCast<TSLNamedCollection>(AArray.GetObjAtIndex(I))->GetStrWithName(FNameKey));
    // Count adds up the records over all calls, and GetRecordCount reports that total.
    Count += AArray.GetCount();
    Calls.push_back(std::move(Call));
  }
  int GetRecordCount() const override { return Count; }
  std::vector<TCall> Calls;
  int Count = 0;

private:
  std::string FNameKey;
};

class TRecordingBuilder : public IModuleMotorBuilder {
public:
  // Every module handed over is recorded in load order, duplicates included.
  void AddModule(const TModuleData& AModule) override { Added.push_back(AModule.GetName()); }
  std::vector<std::string> Added;
};

// Holds every section a base file must have, plus optional ones that the tests read back.
// MissingRequiredBaseSectionsStopTheLoad erases exact substrings of this text, so its wording
// matters.
const char* const kBaseSections =
    "/FileVersion 7 /FileDate '2026-01-02'"
    " /CompanyData [D /ApplName 'Strovia' /HomeURL 'home' /Logo 'BMxx' /PrintLogo 'BMyy']"
    " /RefCompRepl [A [D /CompNameOld 'Old' /CompNameNew 'New' /CompType 1 /CompReplMethod 1] ]"
    " /NewLinData [D /Mode 'Linear'] /NewRotData [D /Mode 'Rotary']"
    " /SupplyData [A [D /Name 'S1'] [D /Name 'S2'] ]"
    " /Various [D /BomUrl 'bom' /UpdateUrl 'upd']";

// Builds a /UserGroup entry; a file that contains one declares a new user group.
std::string Group(const std::string& Name, const std::string& Short) {
  return "/UserGroup [D /UserGroupName '" + Name + "' /UserGroupNameShort '" + Short + "']";
}

// Builds an ElectronicData array with one record per name; an empty list gives an empty array.
std::string Drives(const std::vector<std::string>& Names) {
  std::string Text = "/ElectronicData [A";
  for (const auto& Name : Names)
    Text += " [D /EloName '" + Name + "']";
  return Text + " ]";
}

// A module record with every key filled in; only the name varies, so two records made here differ
// by name alone.
std::string ModuleRecord(const std::string& Name) {
  return "[D /Mod_Name '" + Name +
         "' /Mod_MotName 'M' /Mod_Fam 0 /Mod_FamGroup 0 /Mod_GuideName 'g' /Mod_Stroke 0.1"
         " /Mod_ElMagMainInd 0 /Mod_ElMagSubInd 0 /ModPriLen 0.1 /PriLenMechLim1 0.0 "
         "/PriLenMechLim2 0.0"
         " /ModPri_Mass 1.0 /ModSec_Mass 1.0 /ModPriOrigPos 0.0 /ModSecOrigPos 0.0 /ModSecLen 0.2 "
         "/Mod_ProdStatus 5"
         " /ModFricBear 1.0 /ModFricTypeDef 1 /ModFricTypeSup 1 /Mod_AccMechLim 1.0 "
         "/Mod_SpeedMechLim 1.0"
         " /DirMotPri_ModPri 1 /DirMotSec_ModSec 1 /DirMotSec_MotPri 1 /ModRot_MotName '' "
         "/ModRot_DirImgId 0"
         " /ModRot_MomentOfInertia 0.0 /ModRot_Friction 0.0 /ModRot_CoolingInterface '' "
         "/Mod_CoolingInterface 'C'"
         " /Mod_PropFlags 0 /Mod_IntegratedDriveId 0 /Mod_DirImgId 0 /Mod_DirImgIdMovSt 0 "
         "/Mod_LayoutId1 0"
         " /Mod_LayoutId2 0 /Mod_LayoutId3 0 /Mod_LayoutId4 0 /Mod_LayoutId5 0]";
}

// A Lvt record with a force of 30; only the name varies between calls.
std::string LevitorRecord(const std::string& Name) {
  return "[D /Lvt_Name '" + Name +
         "' /Lvt_Family 0 /Lvt_PropFlags 0 /Lvt_StName 'st' /Lvt_SdName 'sd'"
         " /Lvt_StMass 0.4 /Lvt_SdMass 0.3 /Lvt_StDiam 0.04 /Lvt_SdDiam 0.02 /Lvt_StLen 0.16 "
         "/Lvt_SdLen 0.27"
         " /Lvt_Force 30.0 /Lvt_FricForceMax 3.0 /Lvt_Stroke 0.1 /Lvt_ZeroPos 0.05 /Lvt_ZeroPosRev "
         "0.06"
         " /Lvt_PosSdActFrontIn -0.118 /Lvt_PosSdActFrontOut -0.006 /Lvt_PosSdActBackIn 0.006"
         " /Lvt_PosSdActBackOut 0.118]";
}

// A kit in group G whose first Lvt slot names Lvt, and whose second slot names None with a count
// of zero. Its display name is Kit followed by Item, which is how notices refer to it.
std::string KitRecord(const std::string& Item, const std::string& Lvt) {
  return "[D /GroupName 'G' /Item '" + Item + "' /Name 'Kit " + Item +
         "' /NameExtension '' /PriKitMass 0.3"
         " /SecKitMass 0.2 /Lvt_PriPosOffset 0.0 /Lvt_SecPosOffset 0.0 /Lvt_SecDirRev #0 "
         "/Lvt1_NrOfLvt 1"
         " /Lvt2_NrOfLvt 0 /Lvt1_Name '" +
         Lvt + "' /Lvt2_Name 'None']";
}

// Every test gets a fresh manager over file-plugin storage, with readers for four sections and the
// builder registered before any load.
class DataFileTest : public testing::TTempFolderTest {
protected:
  void SetUp() override {
    TTempFolderTest::SetUp();
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    // Catalog is created after the readers and the builder it is handed, is declared after them,
    // and is the first thing TearDown drops.
    Catalog = std::make_unique<TDataFileManager>(16, Params, Storage);
    Catalog->RegisterSectionReader("SupplyData", Supplies);
    Catalog->RegisterSectionReader("ElectronicData", Elo);
    Catalog->RegisterSectionReader("CableData", Cables);
    Catalog->RegisterSectionReader("MotorLinData", LinearMotors);
    Catalog->RegisterModuleMotorBuilder(Builder);
  }
  void TearDown() override {
    // The catalogue is released before the pool is purged and before the temporary folder is
    // removed.
    Catalog.reset();
    PurgeAutoReleasePool();
    TTempFolderTest::TearDown();
  }

  // Writes a data file of format 16 with the given top-level entries.
  std::string WriteFile(const std::string& Name, const std::string& Body, int Format = 16) {
    // The body is wrapped in a dictionary headed by FileFormat. Passing a different Format writes
    // a file that the manager rejects.
    WriteRaw(PathOf(Name), "[D /FileFormat " + std::to_string(Format) + " " + Body + " ]");
    return PathOf(Name);
  }
  std::string WriteBase(const std::string& Extra = "") {
    // The base file is always written as DEFAULT.DAT, and Extra adds sections after kBaseSections.
    return WriteFile("DEFAULT.DAT", std::string(kBaseSections) + " " + Extra);
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> Texts;
    for (const auto& Notice : Catalog->GetNotices())
      Texts.push_back(Notice.Text);
    return Texts;
  }

  TStorageManager Storage;
  TParamManager Params;
  TRecordingReader Supplies{"Name"}, Elo{"EloName"}, Cables{"CabName"}, LinearMotors{"Mot_Name"};
  TRecordingBuilder Builder;
  std::unique_ptr<TDataFileManager> Catalog;
};

TEST_F(DataFileTest, BaseFileProvidesCompanyTemplatesAndSupplies) {
  // Passing true loads this file as the base file.
  Catalog->LoadFile(WriteBase(), true);
  EXPECT_TRUE(Catalog->GetNotices().empty());
  EXPECT_EQ(Catalog->GetBaseFileVersion(), 7);
  EXPECT_EQ(Catalog->GetBaseFileDate(), "2026-01-02");
  EXPECT_EQ(Catalog->GetInfo("ApplName"), "Strovia");
  // A key that is absent from CompanyData reads back as an empty string.
  EXPECT_EQ(Catalog->GetInfo("Contact"), "");
  EXPECT_EQ(Catalog->GetCompanyLogo(), "BMxx");
  EXPECT_EQ(Catalog->GetPrintLogo(), "BMyy");
  EXPECT_EQ(Catalog->GetBomUrl(), "bom");
  EXPECT_EQ(Catalog->GetUpdateUrl(), "upd");
  EXPECT_EQ(Catalog->GetNewLinData()->GetStrWithName("Mode"), "Linear");
  EXPECT_EQ(Catalog->GetNewRotData()->GetStrWithName("Mode"), "Rotary");
  EXPECT_EQ(Catalog->GetMappingManager().GetNewName("Old", ctMotor), "New");
  ASSERT_EQ(Supplies.Calls.size(), 1u);
  EXPECT_EQ(Supplies.Calls[0].Names, (std::vector<std::string>{"S1", "S2"}));
  // Retained: the templates survive the pool purges of later loads.
  PurgeAutoReleasePool();
  EXPECT_EQ(Catalog->GetNewLinData()->GetStrWithName("Mode"), "Linear");

  // A component file's base sections are ignored.
  Catalog->LoadFile(
      WriteFile("Kavrel_A.dat",
                std::string(kBaseSections)
                    .replace(std::string(kBaseSections).find("'Strovia'"), 9, "'Other'")),
      false);
  EXPECT_EQ(Catalog->GetInfo("ApplName"), "Strovia");
  EXPECT_EQ(Catalog->GetBaseFileVersion(), 7);
  EXPECT_EQ(Supplies.Calls.size(), 1u);
  // The mapping count stays at 1, which shows that this file's RefCompRepl section was not read.
  EXPECT_EQ(Catalog->GetMappingManager().GetCount(), 1);
  EXPECT_EQ(Catalog->GetLoadedFileNames(),
            (std::vector<std::string>{"DEFAULT.DAT", "Kavrel_A.dat"}));
}

TEST_F(DataFileTest, MissingRequiredBaseSectionsStopTheLoad) {
  // Each pair is a section to erase and the message LoadFile must throw without it.
  const std::pair<const char*, const char*> Cases[] = {
      {"/CompanyData [D /ApplName 'Strovia' /HomeURL 'home' /Logo 'BMxx' /PrintLogo 'BMyy']",
       "CompanyData not found in BaseFile"},
      {"/NewLinData [D /Mode 'Linear']", "NewLinData not found in BaseFile"},
      {"/NewRotData [D /Mode 'Rotary']", "NewRotData not found in BaseFile"},
      {"/SupplyData [A [D /Name 'S1'] [D /Name 'S2'] ]", "No Supply Types found in BaseFile"}};
  for (const auto& [Section, Message] : Cases) {
    std::string Body = kBaseSections;
    Body.erase(Body.find(Section), std::string(Section).size());
    // Each case uses a fresh manager, so no state left by the previous load can satisfy the check.
    TDataFileManager Fresh(16, Params, Storage);
    EXPECT_ERROR_MSG(Fresh.LoadFile(WriteFile("DEFAULT.DAT", Body), true), Message);
  }
  // An empty supply list counts as none, with or without a supply reader.
  std::string Body = kBaseSections;
  // 34 is the length of the two-record supply array, which is replaced by an empty one.
  Body.replace(Body.find("[A [D /Name 'S1'] [D /Name 'S2'] ]"), 34, "[A ]");
  // WithoutReader has no supply reader registered, while Catalog has one; both throw the same
  // error.
  TDataFileManager WithoutReader(16, Params, Storage);
  EXPECT_ERROR_MSG(WithoutReader.LoadFile(WriteFile("DEFAULT.DAT", Body), true),
                   "No Supply Types found in BaseFile");
  EXPECT_ERROR_MSG(Catalog->LoadFile(WriteFile("DEFAULT.DAT", Body), true),
                   "No Supply Types found in BaseFile");
  // A section of the wrong kind is the runtime's type error.
  Body = kBaseSections;
  // 30 is the length of the whole NewRotData entry, and the string put in its place is not a
  // dictionary.
  Body.replace(Body.find("/NewRotData [D /Mode 'Rotary']"), 30, "/NewRotData 'x'");
  TDataFileManager WrongKind(16, Params, Storage);
  EXPECT_ERROR_MSG(WrongKind.LoadFile(WriteFile("DEFAULT.DAT", Body), true),
                   "Invalid class typecast");
}

TEST_F(DataFileTest, FileLevelProblemsBecomeNotices) {
  Catalog->LoadFile(WriteBase(), true);
  // Format 15 differs from the 16 the manager was built for.
  const std::string Wrong = WriteFile("Kavrel_Old.dat", Drives({"D0"}), 15);
  Catalog->LoadFile(Wrong, false);
  // The first load gives the format error and the second an already-loaded notice, so even a
  // rejected file is recorded as loaded.
  Catalog->LoadFile(Wrong, false);
  // A missing file's notice carries the full path, whereas the other notices give only the file
  // name.
  Catalog->LoadFile(PathOf("Kavrel_None.dat"), false);
  const std::string Good = WriteFile("Kavrel_Good.dat", Drives({"D1"}));
  Catalog->LoadFile(Good, false);
  Catalog->LoadFile(Good, false);
  // The same name in another folder is the same file to the catalogue.
  std::filesystem::create_directories(Dir / "other");
  WriteRaw(PathOf("other/Kavrel_Good.dat"), "[D /FileFormat 16 " + Drives({"D2"}) + " ]");
  // Only the file name is compared, so this copy in a subfolder is refused and D2 is never read.
  Catalog->LoadFile(PathOf("other/Kavrel_Good.dat"), false);

  EXPECT_EQ(NoticeTexts(),
            (std::vector<std::string>{
                "File Kavrel_Old.dat has wrong format.", "File Kavrel_Old.dat already loaded.",
                "File " + PathOf("Kavrel_None.dat") + " not found!",
                "File Kavrel_Good.dat already loaded.", "File Kavrel_Good.dat already loaded."}));
  // The format failure is an Error, while the missing file at index 2 is only a Warning.
  EXPECT_EQ(Catalog->GetNotices()[0].Kind, TCatalogNotice::Error);
  EXPECT_EQ(Catalog->GetNotices()[2].Kind, TCatalogNotice::Warning);
  ASSERT_EQ(Elo.Calls.size(), 1u);
  EXPECT_EQ(Elo.Calls[0].Names, (std::vector<std::string>{"D1"}));
  // The wrong-format file stays in the loaded list although none of its sections was read, while
  // the missing file is absent.
  EXPECT_EQ(Catalog->GetLoadedFileNames(),
            (std::vector<std::string>{"DEFAULT.DAT", "Kavrel_Old.dat", "Kavrel_Good.dat"}));
  // A file whose data is not a dictionary.
  WriteRaw(PathOf("Kavrel_Array.dat"), "[A 1 2 ]");
  // Data that is not a dictionary throws instead of becoming a notice.
  EXPECT_ERROR_MSG(Catalog->LoadFile(PathOf("Kavrel_Array.dat"), false), "Invalid class typecast");
}

TEST_F(DataFileTest, UserGroupsArePerFileInLoadOrder) {
  // The base file declares no group, so the first component file's group takes index 0. The second
  // file declares none and is read with 0 here, and the third file's group becomes 1.
  Catalog->LoadFile(WriteBase(Drives({"B"})), true);
  Catalog->LoadFile(WriteFile("Kavrel_1.dat", Group("One", "G1") + " " + Drives({"X"})), false);
  Catalog->LoadFile(WriteFile("Kavrel_2.dat", Drives({"Y"})), false);
  Catalog->LoadFile(WriteFile("Kavrel_3.dat", Group("Three", "G3") + " " + Drives({"Z"})), false);
  std::vector<TUserGroupIndex> Groups;
  for (const auto& Call : Elo.Calls)
    Groups.push_back(Call.Group);
  EXPECT_EQ(Groups, (std::vector<TUserGroupIndex>{0, 0, 0, 1}));
  EXPECT_EQ(Catalog->GetUserGroupCount(), 2);
  EXPECT_EQ(Catalog->GetUserGroupCaption(0), "One");
  EXPECT_EQ(Catalog->GetUserGroupCaption(1), "Three");
  // An index past the last group gives Unknown.
  EXPECT_EQ(Catalog->GetUserGroupCaption(2), "Unknown");
  TUserGroups Set;
  Set.Include(1);
  Set.Include(0);
  Set.Include(5);
  // 104 lies outside the set's range and is dropped, as the next line shows.
  Set.Include(104);
  EXPECT_FALSE(Set.Contains(104));
  // The set holds 0, 1 and 5. Only 0 and 1 are declared groups, so the description joins their
  // short names and skips 5.
  EXPECT_EQ(Catalog->GetUserGroupDescription(Set), "G1, G3");
  EXPECT_EQ(Catalog->GetUserGroupDescription(TUserGroups()), "");
}

TEST_F(DataFileTest, BaseFileWithAGroupPushesComponentFilesToOne) {
  // When the base file declares a group, that group takes index 0, so the first component file's
  // group becomes 1.
  Catalog->LoadFile(WriteBase(Group("Standard", "STD") + " " + Drives({"B"})), true);
  Catalog->LoadFile(WriteFile("Kavrel_1.dat", Group("One", "G1") + " " + Drives({"X"})), false);
  ASSERT_EQ(Elo.Calls.size(), 2u);
  EXPECT_EQ(Elo.Calls[0].Group, 0);
  EXPECT_EQ(Elo.Calls[1].Group, 1);
}

TEST_F(DataFileTest, PrefixesApplyToTheirFileOnly) {
  Catalog->LoadFile(WriteBase(), true);
  Catalog->LoadFile(
      WriteFile("Kavrel_X.dat", "/CableData [A [D /CabName 'C0'] ] /EloNamePrefix 'X-' " +
                                    Drives({"D1"}) + " /CabNamePrefix 'K-'"),
      false);
  Catalog->LoadFile(
      WriteFile("Kavrel_Y.dat", Drives({"D2"}) +
                                    " /CabNamePrefix 'K-' /CableData [A [D /CabName 'C1'] ]"
                                    " /MotNamePrefix 'M-' /MotorLinData [A [D /Mot_Name 'm'] ]"),
      false);
  ASSERT_EQ(Elo.Calls.size(), 2u);
  EXPECT_EQ(Elo.Calls[0].Prefix, "X-");
  // The X- prefix does not carry over into the next file.
  EXPECT_EQ(Elo.Calls[1].Prefix, "");
  ASSERT_EQ(Cables.Calls.size(), 2u);
  // The cable prefix of Kavrel_X is read whatever its position in the file.
  EXPECT_EQ(Cables.Calls[0].Prefix, "K-");
  EXPECT_EQ(Cables.Calls[1].Prefix, "K-");
  ASSERT_EQ(LinearMotors.Calls.size(), 1u);
  EXPECT_EQ(LinearMotors.Calls[0].Prefix, "M-");
}

TEST_F(DataFileTest, TablesLevitorsKitsAndModulesMergeAcrossFiles) {
  Catalog->LoadFile(WriteBase("/RefMotFamily [A [D /RefId 5 /Caption 'first'] ]"
                              " /LevitorData [A " +
                              LevitorRecord("L1") +
                              " ]"
                              " /ModuleLinData [A " +
                              ModuleRecord("Mod1") + " ]"),
                    true);
  Catalog->LoadFile(
      WriteFile("Kavrel_A.dat", "/RefMotFamily [A [D /RefId 5 /Caption 'second'] [D /RefId 6] ]"
                                " /LevitorData [A " +
                                    LevitorRecord("L1") + LevitorRecord("L2") +
                                    " ]"
                                    " /LevitorKitData [A " +
                                    KitRecord("A", "L1") + KitRecord("B", "L3") +
                                    " ] /ModuleLinData [A " + ModuleRecord("Mod1") +
                                    ModuleRecord("Mod2") + " ]"),
      false);
  // RefId 5 appears twice and the first file's record wins, so the table holds only RefIds 5 and
  // 6.
  EXPECT_EQ(Catalog->GetMotorFamilies().GetCount(), 2);
  EXPECT_EQ(Catalog->GetMotorFamilies().GetRefEntry(5)->GetCaption(), "first");
  // Three Lvt records were read, L1 from both files plus L2, and all three are counted; duplicate
  // names are kept here, unlike duplicate RefIds.
  EXPECT_EQ(Catalog->GetLvtData().GetCount(), 3);
  EXPECT_EQ(Catalog->GetLvtKitManager().GetGroup("G")->GetData("A")->GetLvt1(),
            Catalog->GetLvtData().GetLvtData("L1"));
  // Kit B names L3, which no file defines; this becomes a notice and the load carries on.
  EXPECT_EQ(NoticeTexts(),
            (std::vector<std::string>{"Levitor L3 contained in Levitor kit Kit B not found"}));
  EXPECT_EQ(Catalog->GetModuleData().GetCount(), 3);
  // The builder receives every module record, so the duplicate Mod1 is handed over twice.
  EXPECT_EQ(Builder.Added, (std::vector<std::string>{"Mod1", "Mod1", "Mod2"}));
  for (int I = 0; I < 3; ++I)
    EXPECT_TRUE(Catalog->GetModuleData().GetModuleAtIndex(I)->IsAddedAsMotor());
  // Index 1, the Mod1 record from the component file, carries group 0.
  EXPECT_TRUE(Catalog->GetModuleData().GetModuleAtIndex(1)->GetUserGroups().Contains(0));

  Catalog->Setup(0);
  EXPECT_EQ(Catalog->GetLvtTree().GetRootNode().GetNode(0)->GetCount(), 3);
}

TEST_F(DataFileTest, StartupLoadsComponentFilesInNameOrderAndSkipsDamagedOnes) {
  // The archive is copied in so that the start-up load finds the layout images, which gives the
  // same 19 as the shipped folder.
  std::filesystem::copy_file(STROVIA_SOURCE_DIR "/data/catalog/resources.zip",
                             PathOf("resources.zip"));
  WriteBase();
  WriteFile("Kavrel_b.DAT", Drives({"B"}));
  WriteFile("Kavrel_a.dat", Drives({"A"}));
  // The lower-case name is left out of the listing while the upper-case .DAT extension is kept, so
  // the prefix match is case-sensitive and the extension match is not.
  WriteFile("kavrel_c.dat", Drives({"C"}));
  WriteFile("Kavrel_d.dat.bak", Drives({"D"}));
  // This file lacks its closing brackets, so it is listed but fails to parse.
  WriteRaw(PathOf("Kavrel_bad.dat"), "[D /FileFormat 16 /ElectronicData [A [D /EloName 'E'] ");
  WriteFile("Kavrel_e.dat", Drives({"E"}));
  // A directory whose name looks like a data file is not listed.
  std::filesystem::create_directories(Dir / "Kavrel_dir.dat");

  std::vector<std::string> Names;
  for (const auto& File : TDataFileManager::ListComponentFiles(Dir.string()))
    Names.push_back(std::filesystem::path(File).filename().string());
  // The file ending in b.DAT sorts ahead of the one ending in bad.dat, because '.' comes before
  // 'a'.
  EXPECT_EQ(Names, (std::vector<std::string>{"Kavrel_a.dat", "Kavrel_b.DAT", "Kavrel_bad.dat",
                                             "Kavrel_e.dat"}));

  std::vector<std::string> Shown;
  // The handler sees each notice as it is raised, and the same list stays readable through
  // GetNotices.
  Catalog->SetNoticeHandler([&](const TCatalogNotice& Notice) { Shown.push_back(Notice.Text); });
  EXPECT_TRUE(Catalog->LoadStartupFiles(Dir.string()));
  EXPECT_EQ(Catalog->GetLayoutDataManager().GetImageCount(), 19);
  std::vector<std::string> Loaded;
  for (const auto& Call : Elo.Calls)
    Loaded.insert(Loaded.end(), Call.Names.begin(), Call.Names.end());
  // E, which comes after the damaged file, is still read: the parse failure skips only that one
  // file.
  EXPECT_EQ(Loaded, (std::vector<std::string>{"A", "B", "E"}));
  ASSERT_EQ(Shown.size(), 1u);
  // The single notice starts with the damaged file's name and a colon, followed by the parse error
  // text.
  EXPECT_EQ(Shown[0].rfind("File Kavrel_bad.dat: ", 0), 0u) << Shown[0];
  EXPECT_EQ(NoticeTexts(), Shown);
}

TEST_F(DataFileTest, StartupWithoutBaseFileOrApplicationNameStops) {
  // Without DEFAULT.DAT the start-up load returns false and leaves one not-found notice.
  EXPECT_FALSE(Catalog->LoadStartupFiles(Dir.string()));
  EXPECT_EQ(NoticeTexts(),
            (std::vector<std::string>{"File " + PathOf("DEFAULT.DAT") + " not found!"}));

  TDataFileManager Empty(16, Params, Storage);
  std::string Body = kBaseSections;
  // Replaces the nine-character quoted name with an empty string, which leaves ApplName empty.
  Body.replace(Body.find("'Strovia'"), 9, "''");
  WriteFile("DEFAULT.DAT", Body);
  WriteFile("Kavrel_a.dat", Drives({"A"}));
  EXPECT_FALSE(Empty.LoadStartupFiles(Dir.string()));
  // The base file loads, but the empty ApplName stops start-up before any component file is read.
  EXPECT_EQ(Empty.GetLoadedFileNames(), (std::vector<std::string>{"DEFAULT.DAT"}));
}

TEST_F(DataFileTest, ScrambledComponentFilesLoad) {
  Catalog->LoadFile(WriteBase(), true);
  const auto Data = RefCast<TSLDictionary>(
      Storage.DecodeStringToObject("[D /FileFormat 16 " + Drives({"S"}) + " ]"));
  TSLStorageObject* Obj = Storage.CreateObject(PathOf("Kavrel_S.dat"));
  Obj->SetData(Data.Get());
  // sfEASCII writes the scrambled text form, recognised by the leading marker checked below;
  // LoadFile reads it just as it reads plain text.
  Obj->SetFormat(sfEASCII);
  Obj->Write();
  ASSERT_EQ(ReadRaw(PathOf("Kavrel_S.dat")).substr(0, 4), "%SLE");
  Catalog->LoadFile(PathOf("Kavrel_S.dat"), false);
  ASSERT_EQ(Elo.Calls.size(), 1u);
  EXPECT_EQ(Elo.Calls[0].Names, (std::vector<std::string>{"S"}));
}

TEST_F(DataFileTest, ExportedDriveFilesLoadAgain) {
  Catalog->LoadFile(WriteBase(Drives({"D1"})), true);
  // Loaded files are kept by name in the file dictionary, which is how the base record is fetched
  // back.
  TSLDictionary* Base =
      CheckedCast<TSLDictionary>(Catalog->GetFileDictionary().GetObjWithName("DEFAULT.DAT"));
  const TSLNamedCollection& Record = *CheckedCast<TSLNamedCollection>(
      CheckedCast<TSLArray>(Base->GetObjWithName("ElectronicData"))->GetObjAtIndex(0));
  // Writes the record as a one-drive component file under the name D1-copy.
  Catalog->WriteEloDataFile(Record, "D1-copy", PathOf("Kavrel_Export.dat"));
  Catalog->LoadFile(PathOf("Kavrel_Export.dat"), false);
  ASSERT_EQ(Elo.Calls.size(), 2u);
  EXPECT_EQ(Elo.Calls[1].Names, (std::vector<std::string>{"D1-copy"}));
  // The stored record keeps its own name, because the rename applies only to the written copy.
  EXPECT_EQ(Record.GetStrWithName("EloName"), "D1");
  const auto Written =
      RefCast<TSLDictionary>(Storage.DecodeStringToObject(ReadRaw(PathOf("Kavrel_Export.dat"))));
  EXPECT_EQ(Written->GetStrWithName("FileType"), "dat");
  EXPECT_EQ(Written->GetIntWithName("FileVersion"), 0);
  EXPECT_EQ(Written->GetStrWithName("FileDate").size(), 10u);
  // The guard compares the target name without regard to case, so default.dat is refused and
  // nothing is written.
  EXPECT_ERROR_MSG(Catalog->WriteEloDataFile(Record, "", PathOf("default.dat")),
                   "can't override DEFAULT.DAT");
  EXPECT_FALSE(std::filesystem::exists(PathOf("default.dat")));
}

// The drive is found by the name it was loaded under, prefix included; the
// written file carries the format this program loads.
TEST_F(DataFileTest, ExportEloDataByLoadedName) {
  Catalog->LoadFile(WriteBase(Drives({"D1"})), true);
  Catalog->LoadFile(
      WriteFile("Kavrel_X.dat", "/EloNamePrefix 'X-' /ElectronicData [A [D /EloName 'D1' /Tag 'x'] ]"),
      false);
  const auto ReadBack = [this](const std::string& Name) {
    return RefCast<TSLDictionary>(Storage.DecodeStringToObject(ReadRaw(PathOf(Name))));
  };
  const auto FirstDrive = [](const TSLDictionary& File) {
    return CheckedCast<TSLNamedCollection>(
        CheckedCast<TSLArray>(File.GetObjWithName("ElectronicData"))->GetObjAtIndex(0));
  };

  // An empty new name keeps the name the record had in its file, so the written record is D1
  // without the X- prefix and keeps its Tag.
  Catalog->ExportEloData("X-D1", "", PathOf("Kavrel_Prefixed.dat"));
  const auto Prefixed = ReadBack("Kavrel_Prefixed.dat");
  EXPECT_EQ(Prefixed->GetIntWithName("FileFormat"), 16);
  EXPECT_EQ(FirstDrive(*Prefixed)->GetStrWithName("EloName"), "D1");
  EXPECT_EQ(FirstDrive(*Prefixed)->GetStrWithName("Tag"), "x");

  // D1 without a prefix is the base file's drive, which has no Tag, and it is written out as D9.
  Catalog->ExportEloData("D1", "D9", PathOf("Kavrel_Renamed.dat"));
  const auto Renamed = ReadBack("Kavrel_Renamed.dat");
  EXPECT_FALSE(FirstDrive(*Renamed)->NameExists("Tag"));
  // Loading the export back raises no notice, since its file name has not been loaded before.
  Catalog->LoadFile(PathOf("Kavrel_Renamed.dat"), false);
  ASSERT_EQ(Elo.Calls.size(), 3u);
  EXPECT_EQ(Elo.Calls[2].Names, (std::vector<std::string>{"D9"}));
  for (const auto& Notice : Catalog->GetNotices()) ADD_FAILURE() << Notice.Text;

  // An unknown drive throws before any file is created.
  EXPECT_ERROR_MSG(Catalog->ExportEloData("D2", "", PathOf("Kavrel_None.dat")),
                   "Electronic unit 'D2' not found in database.");
  EXPECT_FALSE(std::filesystem::exists(PathOf("Kavrel_None.dat")));
}

} // namespace
} // namespace strovia
