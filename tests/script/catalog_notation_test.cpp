// Decodes every shipped catalogue file with the runtime's own decoder, so a
// notation or value-kind fault in the generated data fails here rather than
// at program start.

#include "notation_support.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/slrecord.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace strovia {
namespace {

namespace fs = std::filesystem;

// Every catalogue file is read from data/catalog under the STROVIA_SOURCE_DIR path given at
// compile time.
const fs::path kCatalogDir = fs::path(STROVIA_SOURCE_DIR) / "data" / "catalog";

// Motor parameters and their kinds (d real, l integer, s string), common
// ones first, then the linear ones.
const char* const kCommonParams =
    "Mot_AccMechLim:d Mot_CoolingInterface:s Mot_DefaultDriveId:l Mot_DirImgId:l "
    "Mot_ElMagMainInd:l "
    "Mot_ElMagSubInd:l Mot_Fam:l Mot_FamSortInd:l Mot_Name:s Mot_NameExtension:s Mot_ProdStatus:l "
    "Mot_SpeedMechLim:d Mot_UserGroup:l Mot_Variant:l MotAcc0PeakMinLimit:d MotFactNorm25:d "
    "MotLossKoeffEddy:d MotLossKoeffHyst:d MotSinKomPowKorrFact:d MotTempCalc:d MotTempCoMax:d "
    "MotTempComSup:l MotTempMax:d MotTempMin:d MotTempVirtMax:d Pri_Art_Kavrel:s Pri_Name:s "
    "Pri_ProdStatus:l Pri_UserGroup:l Pri_WindingType:s PriActLen:d PriCoInd:d PriCoRes25:d "
    "PriCoResTempCoeff:d PriDiam:d PriLen:d PriMass:d PriPhCurMax:d PriPhCurMaxRed:d PriPhNr:l "
    "PriPolePitch:d PriVoltCalc:d PriVoltMax:d PriWireDiam:d SecDiam:d SecLen:d SecMagTempCoeff:d "
    "SecMass:d SecMotFactScale:d ThermResVirt:d ThermTimeConstVirt:d Mot_IntegratedDriveId:l "
    "Mot_PropFlags:l MotFricBear:d";
// These are the parameters only linear motors hold. A linear record carries both lists, 54 + 28 =
// 82 fields, while a rotary record carries the common list plus SecRotInertia, 55 fields.
const char* const kLinearParams =
    "Mot_DirImgIdMovSt:l Mot_LayImgSlidSuffix:s Mot_LayoutId1:l Mot_LayoutId2:l Mot_LayoutId3:l "
    "Mot_LayoutId4:l Mot_LayoutId5:l MotFricHeat:d MotFricTypeDef:l MotFricTypeSup:l PriOrigPos:d "
    "PriLinEndpieceLen:d PriLinLenMechLim1:d PriLinLenMechLim2:d PriLinSecDirDef:s "
    "PriLinSecDirSupport:l PriLinSensAsymLen:d PriLinSensLenGap:d PriLinSensLenMag:d "
    "Sec_Art_Kavrel:s "
    "Sec_Name:s Sec_ProdStatus:l Sec_UserGroup:l SecOrigPos:d SecFricWip:d SecLinActLen:d "
    "SecLinEndpieceLen:d SecLinPolePitch:d";

// Splits the text on whitespace. Each item ends in ':' and a kind letter, so "Mot_Fam:l" becomes
// the pair ("Mot_Fam", 'l').
std::vector<std::pair<std::string, char>> ParseParams(const std::string& Text) {
  std::vector<std::pair<std::string, char>> Result;
  std::istringstream In(Text);
  std::string Item;
  while (In >> Item)
    Result.emplace_back(Item.substr(0, Item.size() - 2), Item.back());
  return Result;
}

// Reads one parameter with the getter of its kind; a value written with the
// wrong kind (an integer where a real belongs) fails with the runtime's error.
void ReadParam(const TSLRecord& Rec, const std::string& Name, char Kind) {
  // The value read is thrown away; only a throw from the getter counts. Any letter other than d, l
  // and b, including s, reads the value as a string.
  switch (Kind) {
  case 'd':
    (void)Rec.GetFloatWithName(Name);
    break;
  case 'l':
    (void)Rec.GetIntWithName(Name);
    break;
  case 'b':
    (void)Rec.GetBoolWithName(Name);
    break;
  default:
    (void)Rec.GetStrWithName(Name);
    break;
  }
}

// DEFAULT.DAT comes first, then the supplement files with the prefix and a lowercase ".dat"
// extension, sorted by name. The sort fixes an order that directory_iterator leaves unspecified.
std::vector<std::string> CatalogFiles() {
  std::vector<std::string> Names{"DEFAULT.DAT"};
  std::vector<std::string> Supplements;
  for (const auto& Entry : fs::directory_iterator(kCatalogDir)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.rfind("Kavrel_", 0) == 0 && Entry.path().extension() == ".dat")
      Supplements.push_back(Name);
  }
  std::sort(Supplements.begin(), Supplements.end());
  Names.insert(Names.end(), Supplements.begin(), Supplements.end());
  return Names;
}

class CatalogNotationTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const std::string& Name : CatalogFiles()) {
      // Binary mode hands the decoder the file's bytes without any newline translation.
      std::ifstream In(kCatalogDir / Name, std::ios::binary);
      ASSERT_TRUE(In) << Name;
      const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
      TRef<TSLObject> Root = FNotation.Decode(Text, false, Name);
      TRef<TSLDictionary> Dict = RefCast<TSLDictionary>(Root);
      // A fatal failure in SetUp keeps gtest from running the test body.
      ASSERT_TRUE(Dict) << Name << " holds no dictionary";
      FTexts[Name] = Text;
      FFiles[Name] = Dict;
    }
  }
  // The fixture drops its file references first, then purges the auto-release pool.
  void TearDown() override {
    FFiles.clear();
    PurgeAutoReleasePool();
  }

  // Returns nullptr when the file has no such key, so callers can skip files that lack a section.
  TSLArray* Section(const std::string& File, const std::string& Key) {
    TSLDictionary& Dict = *FFiles.at(File);
    return Dict.NameExists(Key) ? CheckedCast<TSLArray>(Dict.GetObjWithName(Key)) : nullptr;
  }

  // Every record of a section, from every file that has the section.
  std::vector<TSLRecord*> Records(const std::string& Key) {
    std::vector<TSLRecord*> Result;
    for (auto& [Name, Dict] : FFiles) {
      if (TSLArray* Arr = Section(Name, Key)) {
        for (int I = 0; I < Arr->GetCount(); ++I)
          Result.push_back(CheckedCast<TSLRecord>(Arr->GetObjAtIndex(I)));
      }
    }
    return Result;
  }

  test::TNotation FNotation;
  std::map<std::string, std::string> FTexts;
  std::map<std::string, TRef<TSLDictionary>> FFiles;
};

TEST_F(CatalogNotationTest, EveryFileDecodesWithTheComponentFormat) {
  // The base file and at least one supplement must have been found and decoded.
  ASSERT_GE(FFiles.size(), 2u); // the base file and at least one supplement
  for (auto& [Name, Dict] : FFiles)
    EXPECT_EQ(Dict->GetIntWithName("FileFormat"), 16) << Name;
}

TEST_F(CatalogNotationTest, BaseFileHoldsTheRequiredSections) {
  TSLDictionary& Base = *FFiles.at("DEFAULT.DAT");
  TSLDictionary* Company = CheckedCast<TSLDictionary>(Base.GetObjWithName("CompanyData"));
  EXPECT_FALSE(Company->GetStrWithName("ApplName").empty());
  EXPECT_EQ(Company->GetStrWithName("Logo").substr(0, 2), "BM");
  EXPECT_EQ(Company->GetStrWithName("PrintLogo").substr(0, 2), "BM");
  for (const char* Key : {"NewLinData", "NewRotData"}) {
    TSLDictionary* Design = CheckedCast<TSLDictionary>(Base.GetObjWithName(Key));
    EXPECT_EQ(Design->GetStrWithName("FileType"), "QXC") << Key;
    TSLDictionary* Settings = CheckedCast<TSLDictionary>(Design->GetObjWithName("GlobalSettings"));
    // The Mode setting must match the section: "Linear" for NewLinData and "Rotary" for
    // NewRotData.
    EXPECT_EQ(Settings->GetStrWithName("Mode"),
              std::string(Key) == "NewLinData" ? "Linear" : "Rotary");
    for (const char* Required : {"LoadMass", "LoadDryFriction", "LoadViscousFriction", "LoadAngle"})
      (void)Settings->GetFloatWithName(Required);
    EXPECT_GT(CheckedCast<TSLArray>(Design->GetObjWithName("SegmentDataArray"))->GetCount(), 0)
        << Key;
  }
  EXPECT_FALSE(CheckedCast<TSLDictionary>(Base.GetObjWithName("Various"))
                   ->GetStrWithName("UpdateUrl")
                   .empty());
  EXPECT_GT(Base.GetIntWithName("FileVersion"), 0);
}

TEST_F(CatalogNotationTest, MotorRecordsHoldEveryParameterWithItsKind) {
  const auto Common = ParseParams(kCommonParams);
  const auto Linear = ParseParams(kLinearParams);
  // These counts check the parameter lists themselves: 54 common and 28 linear, which give the
  // field counts expected of each record below.
  ASSERT_EQ(Common.size(), 54u);
  ASSERT_EQ(Linear.size(), 28u);
  std::map<std::string, int> Names;
  const std::vector<TSLRecord*> LinearMotors = Records("MotorLinData");
  const std::vector<TSLRecord*> RotaryMotors = Records("MotorRotData");
  ASSERT_FALSE(LinearMotors.empty());
  ASSERT_FALSE(RotaryMotors.empty());
  for (TSLRecord* Rec : LinearMotors) {
    EXPECT_EQ(Rec->GetCount(), 82);
    for (const auto& [Name, Kind] : Common)
      EXPECT_NO_THROW(ReadParam(*Rec, Name, Kind)) << Name;
    for (const auto& [Name, Kind] : Linear)
      EXPECT_NO_THROW(ReadParam(*Rec, Name, Kind)) << Name;
    // Names are counted across all files, so a repeat in another file is caught too.
    ++Names[Rec->GetStrWithName("Mot_Name")];
  }
  // Names are unique but for the base motor that the accessories file
  // repeats on purpose.
  for (const auto& [Name, Count] : Names)
    EXPECT_EQ(Count, Name == "KVL25-080S-280" ? 2 : 1) << Name;
  for (TSLRecord* Rec : RotaryMotors) {
    EXPECT_EQ(Rec->GetCount(), 55);
    for (const auto& [Name, Kind] : Common)
      EXPECT_NO_THROW(ReadParam(*Rec, Name, Kind)) << Name;
    EXPECT_NO_THROW((void)Rec->GetFloatWithName("SecRotInertia"));
  }
}

TEST_F(CatalogNotationTest, OtherRecordsHoldTheirKeysWithTheirKinds) {
  const std::map<std::string, std::string> Sections{
      {"CoolingData",
       "CoolingInterface:s CoolingType:l ThermRes:d ThermTimeConst:d DefaultCooling:l "
       "LegacyCoolingFlag:l AddFlangeMass:d Hint_Description:s Hint_ImgId:l MotConstAtTCalc2nd:d "
       "MotPowCoupFact:d MotPowCoupFact2nd:d MotTempMax2nd:d ThermRes2nd:d"},
      {"ElectronicData",
       "EloName:s RefId:l EloPropFlags:l EloDcLinkVoltMin:d EloDcLinkVoltMax:d EloGainMax:d "
       "EloPhCurMax:d EloSupTypeDef:l EloTempComSup:l EloParEditMode:l EloThermModellCalc:l "
       "EloZkCapPerAxis:d EloCaption:s EloSupportSup:l EloSupVoltDefCust:d"},
      {"SupplyData", "Name:s Caption:s RefId:l SupType:l SupVolt:d SupCapacitance:d"},
      {"CableData", "CabName:s CabNameExt:s CabLenRes:d"},
      {"LevitorData",
       "Lvt_Name:s Lvt_Family:l Lvt_PropFlags:l Lvt_StMass:d Lvt_SdMass:d Lvt_Force:d "
       "Lvt_FricForceMax:d Lvt_Stroke:d Lvt_ZeroPos:d Lvt_PosSdActFrontIn:d Lvt_PosSdActBackOut:d"},
      {"LevitorKitData",
       "GroupName:s Item:s PriKitMass:d SecKitMass:d Lvt_PriPosOffset:d Lvt_SecPosOffset:d "
       "Lvt_SecDirRev:b Lvt1_NrOfLvt:l Lvt2_NrOfLvt:l"},
      {"ModuleLinData",
       "Mod_Name:s Mod_MotName:s Mod_Stroke:d PriLenMechLim1:d PriLenMechLim2:d ModPri_Mass:d "
       "ModSec_Mass:d ModSecLen:d Mod_PropFlags:l DirMotPri_ModPri:l ModRot_MomentOfInertia:d"},
      {"LayoutData",
       "RefId:l Pri_ImgName:s Pri_ImageObjLength:d PriLen:d Pri_PixRefFront_X:l Sec_ImgName:s"},
      {"RefLvtFamily", "RefId:l LvtForceSwitchDist:d LvtForceSwitch_C1:d LvtForceSwitch_C7:d"},
      {"RefCompRepl", "CompNameOld:s CompNameNew:s CompType:l CompReplMethod:l"},
  };
  // Each section must have at least one record across all files, and every record must read each
  // listed key with its kind.
  for (const auto& [Key, KeyKinds] : Sections) {
    const std::vector<TSLRecord*> Recs = Records(Key);
    EXPECT_FALSE(Recs.empty()) << Key;
    for (TSLRecord* Rec : Recs)
      for (const auto& [Name, Kind] : ParseParams(KeyKinds))
        EXPECT_NO_THROW(ReadParam(*Rec, Name, Kind)) << Key << " " << Name;
  }
}

TEST_F(CatalogNotationTest, RecordsOfASectionShareOneDefinition) {
  // The definition is written once per file and then referenced by handle;
  // a wrong handle would give another dictionary (or fail outright).
  for (auto& [Name, Dict] : FFiles) {
    TSLArray* Motors = Section(Name, "MotorLinData");
    // A file with fewer than two linear motors has nothing to compare and is skipped.
    if (Motors == nullptr || Motors->GetCount() < 2)
      continue;
    // Pointer equality shows that every record refers to one definition object, not equal copies.
    TSLDictionary* First = CheckedCast<TSLRecord>(Motors->GetObjAtIndex(0))->GetRecDef();
    for (int I = 1; I < Motors->GetCount(); ++I)
      EXPECT_EQ(CheckedCast<TSLRecord>(Motors->GetObjAtIndex(I))->GetRecDef(), First) << Name;
  }
}

TEST_F(CatalogNotationTest, CustomComponentsAndCrossReferencesExist) {
  int CustomSupplies = 0;
  std::set<int64_t> CustomTypes;
  std::set<int64_t> Supplies;
  for (TSLRecord* Rec : Records("SupplyData")) {
    Supplies.insert(Rec->GetIntWithName("RefId"));
    // A supply voltage of exactly 0 marks a custom supply. Exactly three such supplies must exist,
    // with types 0, 1 and 2.
    if (Rec->GetFloatWithName("SupVolt") == 0.0) {
      ++CustomSupplies;
      CustomTypes.insert(Rec->GetIntWithName("SupType"));
    }
  }
  EXPECT_EQ(CustomSupplies, 3);
  EXPECT_EQ(CustomTypes, (std::set<int64_t>{0, 1, 2}));

  int CustomDrives = 0;
  std::set<int64_t> Drives;
  for (TSLRecord* Rec : Records("ElectronicData")) {
    Drives.insert(Rec->GetIntWithName("RefId"));
    // Bit 0 of EloPropFlags marks a custom drive, and exactly one drive must have it.
    if (Rec->GetIntWithName("EloPropFlags") & 1)
      ++CustomDrives;
    // Supply RefIds are collected before this loop, so every drive's EloSupTypeDef can be looked
    // up among them.
    EXPECT_TRUE(Supplies.count(Rec->GetIntWithName("EloSupTypeDef")))
        << Rec->GetStrWithName("EloName");
  }
  EXPECT_EQ(CustomDrives, 1);

  std::set<std::string> Interfaces;
  for (TSLRecord* Rec : Records("CoolingData"))
    Interfaces.insert(Rec->GetStrWithName("CoolingInterface"));
  for (const char* Key : {"MotorLinData", "MotorRotData"}) {
    for (TSLRecord* Rec : Records(Key)) {
      const std::string Name = Rec->GetStrWithName("Mot_Name");
      EXPECT_TRUE(Interfaces.count(Rec->GetStrWithName("Mot_CoolingInterface"))) << Name;
      // A positive integrated drive id takes precedence over the default drive id. Whichever is
      // used must be the RefId of a drive in the catalogue.
      const int64_t Integrated = Rec->GetIntWithName("Mot_IntegratedDriveId");
      EXPECT_TRUE(
          Drives.count(Integrated > 0 ? Integrated : Rec->GetIntWithName("Mot_DefaultDriveId")))
          << Name;
    }
  }
}

TEST_F(CatalogNotationTest, DecodedFilesSurviveAnEncodeAndDecode) {
  for (auto& [Name, Dict] : FFiles) {
    // Re-encodes each decoded tree and decodes it again; IsEqual must find the result equal to the
    // first decode.
    TRef<TSLObject> Again = FNotation.Decode(FNotation.Encode(Dict.Get()), false, Name);
    EXPECT_TRUE(Dict->IsEqual(Again.Get())) << Name;
  }
}

} // namespace
} // namespace strovia
