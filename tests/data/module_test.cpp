/*
 * Checks that the module data manager reads module records from a notation array, keeps their
 * values, links them to module families, Levitors and kit groups, and stops with an error when a
 * required key is absent. SetUp loads one Levitor family, one Levitor 'L', one kit group 'KG' and
 * module family 1 before each test. Module() produces a record holding every required key, so each
 * test adds only the keys it checks. The managers are fixture members, and each one is handed the
 * managers it resolves names against.
 */
#include "data/layoutdatamanager.h"
#include "data/lvtdatamanager.h"
#include "data/lvtkitmanager.h"
#include "data/moduledatamanager.h"
#include "datatestsupport.h"
#include "support/expect_error.h"

namespace strovia {
namespace {

// A module record with every required key; Extra adds the optional ones.
std::string Module(const std::string& Name, const std::string& Extra = "") {
  // Extra goes in just before the closing bracket, so its keys must start with a space. Mod_Fam 1
  // matches the family read in SetUp. Mod_FamGroup 7 matches nothing, because Groups stays empty.
  return "[D /Mod_Name '" + Name +
         "' /Mod_MotName 'KVL25-080' /Mod_Fam 1 /Mod_FamGroup 7 /Mod_GuideName 'Ball'"
         " /Mod_Stroke 0.1 /Mod_ElMagMainInd 1 /Mod_ElMagSubInd 2 /ModPriLen 0.17 /PriLenMechLim1 "
         "0.02"
         " /PriLenMechLim2 -0.15 /ModPri_Mass 0.9 /ModSec_Mass 0.4 /ModPriOrigPos 0.01 "
         "/ModSecOrigPos 0.02"
         " /ModSecLen 0.28 /Mod_ProdStatus 5 /ModFricBear 4.0 /ModFricTypeDef 1 /ModFricTypeSup 1"
         " /Mod_AccMechLim 400.0 /Mod_SpeedMechLim 3.0 /DirMotPri_ModPri -1 /DirMotSec_ModSec 1 "
         "/DirMotSec_MotPri -1"
         " /ModRot_MotName '' /ModRot_DirImgId 0 /ModRot_MomentOfInertia 0.0 /ModRot_Friction 0.0"
         " /ModRot_CoolingInterface '' /Mod_CoolingInterface 'KVL25-080' /Mod_PropFlags 16385"
         " /Mod_IntegratedDriveId 0 /Mod_DirImgId 5 /Mod_DirImgIdMovSt 2 /Mod_LayoutId1 141 "
         "/Mod_LayoutId2 0"
         " /Mod_LayoutId3 0 /Mod_LayoutId4 0 /Mod_LayoutId5 9" +
         Extra + "]";
}

class ModuleTest : public testing::TNotationFixture {
protected:
  void SetUp() override {
    // SetUp reads this reference data again for every test, so the module records in each test
    // resolve against the same single Levitor, kit group and family.
    LvtFamilies.ReadFromArray(
        *Array("[A [D /RefId 1 /LvtForceSwitchDist 0.012 /LvtForceSwitch_C1 1.0"
               " /LvtForceSwitch_C3 0.1 /LvtForceSwitch_C5 0.01 /LvtForceSwitch_C7 0.0] ]"));
    // Levitor 'L' gives 30 N. Its front zone spans -0.118..-0.006 and its back zone 0.006..0.118,
    // which the M3 and M4 force checks depend on.
    Levitors.ReadFromArray(*Array("[A [D /Lvt_Name 'L' /Lvt_Family 1 /Lvt_PropFlags 0 /Lvt_StName "
                                  "'st' /Lvt_SdName 'sd' /Lvt_StMass 0.4"
                                  " /Lvt_SdMass 0.3 /Lvt_StDiam 0.04 /Lvt_SdDiam 0.02 /Lvt_StLen "
                                  "0.16 /Lvt_SdLen 0.27 /Lvt_Force 30.0"
                                  " /Lvt_FricForceMax 3.0 /Lvt_Stroke 0.1 /Lvt_ZeroPos 0.05 "
                                  "/Lvt_ZeroPosRev 0.06 /Lvt_PosSdActFrontIn -0.118"
                                  " /Lvt_PosSdActFrontOut -0.006 /Lvt_PosSdActBackIn 0.006 "
                                  "/Lvt_PosSdActBackOut 0.118] ]"),
                           "", 0);
    Kits.ReadFromArray(
        *Array("[A [D /GroupName 'KG' /Item 'V1' /Name 'Kit' /NameExtension '' /PriKitMass 0.3"
               " /SecKitMass 0.2 /Lvt_PriPosOffset 0.0 /Lvt_SecPosOffset 0.0 /Lvt_SecDirRev #0"
               " /Lvt1_NrOfLvt 0 /Lvt2_NrOfLvt 0 /Lvt1_Name 'None' /Lvt2_Name 'None'] ]"));
    Families.ReadFromArray(*Array("[A [D /RefId 1 /Caption 'Guided'] ]"));
  }
  // C++ constructs members in declaration order, so the reference managers and Images must be
  // declared before the managers that take references to them. Moving a line below its user would
  // hand that user an unconstructed object.
  TReferenceManager<> Families, Groups;
  TReferenceManager<TLvtFamilyReferenceEntry> LvtFamilies;
  TImageManager Images;
  TLayoutDataManager Layouts{Images};
  TLvtDataManager Levitors{LvtFamilies, Layouts};
  TLvtKitManager Kits{Levitors, {}};
  // Modules resolves family, group, Levitor and kit names only through this context.
  TModuleDataManager Modules{TModuleContext{Families, Groups, Levitors, Kits}};
};

TEST_F(ModuleTest, ModulesKeepTheirValuesAndResolveLevitorsAndKits) {
  // The third argument, 3, becomes each module's user group (checked below). The "P-" argument
  // does not become part of the lookup name.
  Modules.ReadFromArray(
      *Array("[A " + Module("M1") +
             Module("M2", " /Mod_LvtName 'None' /Mod_LvtKitGroupName 'None'") +
             Module("M3", " /Mod_LvtName 'L' /Mod_LvtNrOfDevices 2 /Mod_LvtMotPosOffset -0.06 "
                          "/Mod_LvtKitGroupName 'KG'") +
             Module("M4", " /Mod_LvtName 'L' /Mod_LvtNrOfDevices 1 /Mod_LvtMotPosOffset 0.06") +
             Module("M5", " /Mod_LvtName 'Unknown' /Mod_LvtNrOfDevices 1 /Mod_LvtMotPosOffset 0.0"
                          " /Mod_LvtKitGroupName 'Other'") +
             Module("M1", " /Mod_NameExtension 'again'") + " ]"),
      "P-", 3);
  // The second M1 is kept as its own entry, so six records give a count of six.
  ASSERT_EQ(Modules.GetCount(), 6);
  const TModuleData& M1 = *Modules.GetModule("M1");
  // A name lookup returns the first record with that name, here the one at index 0, not the repeat
  // at index 5.
  EXPECT_EQ(&M1, Modules.GetModuleAtIndex(0));
  EXPECT_EQ(Modules.GetModuleAtIndex(5)->GetNameExtension(), "again");
  EXPECT_EQ(Modules.GetModule("P-M1"), nullptr);
  EXPECT_EQ(M1.GetNameExtension(), "");
  EXPECT_EQ(M1.GetModuleFamily()->GetCaption(), "Guided");
  // Groups holds no entry 7, so the lookup yields an entry whose RefId is 0 instead of a null
  // pointer.
  EXPECT_EQ(M1.GetModuleFamilyGroup()->GetRefId(), 0);
  EXPECT_EQ(M1.GetDirMotPriModPri(), -1);
  // Mod_LayoutId1..5 map to indices 0..4. Index 5 lies past them and reads 0.
  EXPECT_EQ(M1.GetLayoutId(0), 141);
  EXPECT_EQ(M1.GetLayoutId(4), 9);
  EXPECT_EQ(M1.GetLayoutId(5), 0);
  EXPECT_DOUBLE_EQ(M1.GetPriLenMechLim2(), -0.15);
  EXPECT_TRUE(M1.GetUserGroups().Contains(3));
  EXPECT_FALSE(M1.GetUserGroups().Contains(0));
  // Only adding a module to a motor list marks it as a motor, and nothing here does that.
  EXPECT_FALSE(M1.IsAddedAsMotor());

  // M1 has no Levitor key, M2 names 'None', and M5 names an unknown Levitor and an unknown kit
  // group. All three end up with no Levitor, zero direction, zero force and no kit group.
  for (const char* Name : {"M1", "M2", "M5"}) {
    const TModuleData& M = *Modules.GetModule(Name);
    EXPECT_EQ(M.GetLvtData(), nullptr) << Name;
    EXPECT_EQ(M.GetLvtDirection(), 0) << Name;
    EXPECT_EQ(M.CalcLvtForce(0), 0) << Name;
    EXPECT_EQ(M.GetLvtKitGroup(), nullptr) << Name;
  }
  // The Levitor sits with its positive zone (-0.118..-0.006) over position 0
  // when shifted by -0.06, with its negative zone when shifted by +0.06.
  const TModuleData& M3 = *Modules.GetModule("M3");
  EXPECT_EQ(M3.GetLvtData(), Levitors.GetLvtData("L"));
  // Two devices at 30 N each give 60 N in magnitude.
  EXPECT_DOUBLE_EQ(M3.CalcLvtForce(0), -60);
  EXPECT_EQ(M3.GetLvtDirection(), -1);
  EXPECT_EQ(M3.GetLvtKitGroup(), Kits.GetGroup("KG"));
  const TModuleData& M4 = *Modules.GetModule("M4");
  // One device gives the Levitor's single 30 N.
  EXPECT_DOUBLE_EQ(M4.CalcLvtForce(0), 30);
  EXPECT_EQ(M4.GetLvtDirection(), 1);
}

TEST_F(ModuleTest, MissingKeysStopTheLoad) {
  std::string Text = Module("M");
  // 22 is the length of " /Mod_GuideName 'Ball'", so the key and its leading space are removed
  // together.
  Text.replace(Text.find(" /Mod_GuideName 'Ball'"), 22, "");
  EXPECT_ERROR_MSG(Modules.ReadFromArray(*Array("[A " + Text + " ]"), "", 0),
                   "TSLDictionary error: no object named Mod_GuideName");
  // A Levitor name asks for its count and offset.
  EXPECT_ERROR_MSG(
      Modules.ReadFromArray(*Array("[A " + Module("M", " /Mod_LvtName 'L'") + " ]"), "", 0),
      "TSLDictionary error: no object named Mod_LvtNrOfDevices");
}

} // namespace
} // namespace strovia
