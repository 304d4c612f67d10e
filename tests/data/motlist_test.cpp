/*
 * Checks the motor list behind MotorFixture, which keeps linear and rotary motors in separate
 * lists. The tests cover lookup by name and index, defaults, and merging of a repeated name across
 * user groups. They also cover notices when a cooling interface is unknown and how family,
 * category and variant references resolve. The last tests turn one module record into a linear and
 * a rotary motor built on base motors. ReadLinear and ReadRotary take records as key/value
 * overrides, and problems during loading are collected in Notices rather than thrown.
 */
#include "motor_fixture.h"
#include "support/expect_error.h"

namespace strovia {
namespace {

using MotorLists = test::MotorFixture;

TEST_F(MotorLists, LookupsAndDefaults) {
  ReadLinear({{{"Mot_Name", "'A'"}}, {{"Mot_Name", "'B'"}}});
  ReadRotary({{{"Mot_Name", "'R'"}}});
  EXPECT_EQ(MotorList.LinearMotorCount(), 2);
  EXPECT_EQ(MotorList.RotMotCount(), 1);
  // The default of each list is the first motor read into it.
  EXPECT_EQ(MotorList.GetDefaultLinearMotor()->GetName(), "A");
  EXPECT_EQ(MotorList.GetLinearMotorAtIndex(1)->GetName(), "B");
  // Any index outside 0..count-1 gives a null pointer, whether it is past the end or negative.
  EXPECT_EQ(MotorList.GetLinearMotorAtIndex(2), nullptr);
  EXPECT_EQ(MotorList.GetRotMotAtIndex(-1), nullptr);
  EXPECT_EQ(MotorList.GetDefaultRotMot()->GetName(), "R");
  EXPECT_EQ(MotorList.GetLinearMotor("R"), nullptr);  // each kind has its own list
  // Name lookup is case-sensitive.
  EXPECT_EQ(MotorList.GetLinearMotor("a"), nullptr);
  EXPECT_TRUE(MotorList.GetDefaultLinearMotor()->IsLinear());
  EXPECT_NE(dynamic_cast<TLinearMotorData*>(MotorList.GetDefaultLinearMotor()), nullptr);
  EXPECT_NE(dynamic_cast<TRotMotData*>(MotorList.GetDefaultRotMot()), nullptr);
  EXPECT_TRUE(Notices.empty());
}

TEST_F(MotorLists, RepeatedNameKeepsTheFirstAndGainsTheGroup) {
  // The second argument is the user group the records are read into.
  ReadLinear({{{"Mot_Name", "'A'"}, {"PriMass", "0.5"}}}, 1);
  ReadLinear({{{"Mot_Name", "'A'"}, {"PriMass", "9.0"}}}, 2);
  ASSERT_EQ(MotorList.LinearMotorCount(), 1);
  // The second read of 'A' changes no values, so the first record's PriMass of 0.5 stays. Only its
  // group 2 is merged in.
  EXPECT_DOUBLE_EQ(Linear("A").GetPar().GetDouble(parPriMass, 0), 0.5);
  EXPECT_EQ(Linear("A").GetUserGroups(), test::Groups({1, 2}));
  // A motor of the base file's group 0 gains nothing.
  ReadLinear({{{"Mot_Name", "'B'"}}}, 0);
  // B was first read in group 0, so reading it again in group 3 leaves its groups at {0}.
  ReadLinear({{{"Mot_Name", "'B'"}}}, 3);
  EXPECT_EQ(Linear("B").GetUserGroups(), test::Groups({0}));
}

TEST_F(MotorLists, UnknownCoolingInterfaceEndsTheArray) {
  ReadLinear({{{"Mot_Name", "'A'"}}, {{"Mot_Name", "'X'"}, {"Mot_CoolingInterface", "'Nope'"}}, {{"Mot_Name", "'C'"}}});
  // Reading stops at X, so C is never added and only A counts.
  EXPECT_EQ(MotorList.LinearMotorCount(), 1);
  EXPECT_EQ(Notices, (std::vector<std::string>{"CoolingInterface not defined for X",
                                               "Error loading X - CoolingInterface Nope not found"}));
}

TEST_F(MotorLists, MissingKeyOrWrongKindFails) {
  EXPECT_THROW(ReadLinear({{{"PriWireDiam", "-"}}}), EStroviaError);
  EXPECT_ERROR_MSG(ReadLinear({{{"PriMass", "1"}}}), "Invalid class typecast");
  // Neither failing read leaves a motor behind.
  EXPECT_EQ(MotorList.LinearMotorCount(), 0);
}

TEST_F(MotorLists, ClassificationIsResolved) {
  // The chain runs from family 1 to its GroupId 2, then from family group 2 to its GroupId 4,
  // which is the motor's category.
  Categories.ReadFromArray(*Text.Array("[A [D /RefId 4 /Caption '%s Motors'] [D /RefId 5 /Caption 'Modules'] ]"));
  FamilyGroups.ReadFromArray(*Text.Array("[A [D /RefId 2 /Caption 'Tubular' /GroupId 4] ]"));
  Families.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'K25' /GroupId 2] ]"));
  Variants.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'Standard'] ]"));
  // The empty override set is read back below under the name "M". U names family 9, which does not
  // exist.
  ReadLinear({{}, {{"Mot_Name", "'U'"}, {"Mot_Fam", "9"}}});
  const TMotorData& M = Linear("M");
  EXPECT_EQ(M.GetMotorFamily()->GetCaption(), "K25");
  EXPECT_EQ(M.GetMotorFamilyGroup()->GetCaption(), "Tubular");
  EXPECT_EQ(M.GetMotorCategory()->GetRefId(), 4);
  EXPECT_EQ(M.GetMotorVariant()->GetCaption(), "Standard");
  // A plain motor has no module family, so these lookups give entries whose RefId is 0.
  EXPECT_EQ(M.GetModuleFamily()->GetRefId(), 0);
  EXPECT_EQ(M.GetModuleFamilyGroup()->GetRefId(), 0);
  const TMotorData& U = Linear("U");
  // An unresolved family falls back to an entry with this caption, spelled as the code spells it.
  // Its category resolves to RefId 0.
  EXPECT_EQ(U.GetMotorFamily()->GetCaption(), "Undefinied");
  EXPECT_EQ(U.GetMotorCategory()->GetRefId(), 0);
}

// A module record; Extra replaces nothing and adds keys.
std::string ModuleText(const std::string& Name, const std::string& LinBase, const std::string& RotBase) {
  // The values are chosen to be checked in ModuleBecomesALinearAndARotaryMotor. They include
  // ModFricBear 6.0, DirMotSec_MotPri -1, Mod_IntegratedDriveId 7, the rotary inertia 0.004 and
  // the rotary friction 0.3.
  return "[D /Mod_Name '" + Name + "' /Mod_NameExtension 'mx' /Mod_MotName '" + LinBase +
         "' /Mod_Fam 3 /Mod_FamGroup 6 /Mod_GuideName 'Ball rail' /Mod_Stroke 0.1 /Mod_ElMagMainInd 2"
         " /Mod_ElMagSubInd 5 /ModPriLen 0.2 /PriLenMechLim1 0.01 /PriLenMechLim2 -0.12 /ModPri_Mass 1.5"
         " /ModSec_Mass 0.7 /ModPriOrigPos 0.03 /ModSecOrigPos -0.02 /ModSecLen 0.3 /Mod_ProdStatus 4"
         " /ModFricBear 6.0 /ModFricTypeDef 1 /ModFricTypeSup 1 /Mod_AccMechLim 200.0 /Mod_SpeedMechLim 2.5"
         " /DirMotPri_ModPri -1 /DirMotSec_ModSec 1 /DirMotSec_MotPri -1 /ModRot_MotName '" + RotBase +
         "' /ModRot_DirImgId 0 /ModRot_MomentOfInertia 0.004 /ModRot_Friction 0.3 /ModRot_CoolingInterface 'CI'"
         " /Mod_CoolingInterface 'CI' /Mod_PropFlags 512 /Mod_IntegratedDriveId 7 /Mod_DirImgId 0"
         " /Mod_DirImgIdMovSt 0 /Mod_LayoutId1 0 /Mod_LayoutId2 0 /Mod_LayoutId3 0 /Mod_LayoutId4 0"
         " /Mod_LayoutId5 0 ]";
}

TEST_F(MotorLists, ModuleBecomesALinearAndARotaryMotor) {
  ModuleFamilies.ReadFromArray(*Text.Array("[A [D /RefId 3 /Caption 'Axis'] ]"));
  ModuleFamilyGroups.ReadFromArray(*Text.Array("[A [D /RefId 6 /Caption 'Axes' /GroupId 5] ]"));
  Categories.ReadFromArray(*Text.Array("[A [D /RefId 5 /Caption 'Modules'] ]"));
  ReadLinear({{{"Mot_Name", "'B'"}}});
  ReadRotary({{{"Mot_Name", "'R'"}}});
  // Group 4 given here becomes the only user group of both module motors.
  Modules.ReadFromArray(*Text.Array("[A " + ModuleText("Mod", "B", "R") + " ]"), "", 4);
  // Each list gains one motor, appended after its base motor, so the module motors sit at index 1.
  MotorList.AddModule(*Modules.GetModuleAtIndex(0));
  ASSERT_EQ(MotorList.LinearMotorCount(), 2);
  ASSERT_EQ(MotorList.RotMotCount(), 2);

  const TMotorData& Base = Linear("B");
  const TMotorData& L = *MotorList.GetLinearMotorAtIndex(1);
  const IParamRecord& P = L.GetPar();
  EXPECT_TRUE(L.IsModule());
  EXPECT_EQ(L.GetBaseMotor(), &Base);
  EXPECT_EQ(L.GetModuleData(), Modules.GetModuleAtIndex(0));
  EXPECT_EQ(L.GetName(), "Mod");
  EXPECT_EQ(L.GetNameWithExtension(), "Mod (mx)");
  EXPECT_EQ(L.GetProductStatus(), 4);
  EXPECT_TRUE(L.HasPropFlag(mpfMergedType));
  EXPECT_EQ(P.GetLongint(parMot_IntegratedDriveId, 0), 7);
  EXPECT_EQ(P.GetLongint(parMot_ElMagMainInd, 0), 2);
  EXPECT_EQ(P.GetLongint(parMot_ElMagSubInd, 0), 5);
  EXPECT_DOUBLE_EQ(P.GetDouble(parMot_AccMechLim, 0), 200);
  EXPECT_DOUBLE_EQ(P.GetDouble(parMot_SpeedMechLim, 0), 2.5);
  EXPECT_DOUBLE_EQ(P.GetDouble(parPriLen, 0), 0.2);
  EXPECT_DOUBLE_EQ(P.GetDouble(parSecLen, 0), 0.3);
  EXPECT_DOUBLE_EQ(P.GetDouble(parPriOrigPos, 0), 0.03);
  EXPECT_DOUBLE_EQ(P.GetDouble(parSecOrigPos, 0), -0.02);
  // The system friction comes from ModFricBear, 6.0.
  EXPECT_DOUBLE_EQ(L.CalcSystemFriction(ftWiper0), 6);
  EXPECT_EQ(L.DefaultFrictionType(), ftWiper0);
  // "DirMotSec_MotPri" -1: reversed slider, and only that mounting.
  EXPECT_EQ(L.GetDefaultSliderMounting(), smReversed);
  EXPECT_TRUE(L.IsSliderMountingSupported(smReversed));
  EXPECT_FALSE(L.IsSliderMountingSupported(smRegular));
  EXPECT_EQ(L.GetModuleFamily()->GetCaption(), "Axis");
  // Family group 6 has GroupId 5, and that is the category RefId.
  EXPECT_EQ(L.GetMotorCategory()->GetRefId(), 5);  // from the module family group
  EXPECT_EQ(L.GetUserGroups(), test::Groups({4}));
  EXPECT_EQ(L.CalcGuideName(), "Integrated");  // flag 10
  // The stroke geometry keeps the base motor's slider and the module's limits.
  EXPECT_DOUBLE_EQ(L.GetBaseMotorSecLen(), 0.26);
  // Both limits shift by the same 0.0675. The minimum starts from PriLenMechLim1 (0.01 - 0.0675 =
  // -0.0575). The maximum starts from the base slider length 0.26 plus PriLenMechLim2 -0.12 (0.26
  // - 0.12 - 0.0675 = 0.0725).
  EXPECT_NEAR(L.CalcMechMin(smReversed), 0.01 - 0.0675, 1e-12);
  EXPECT_NEAR(L.CalcMechMax(smReversed), 0.26 - 0.12 - 0.0675, 1e-12);
  // The module's ModPri_Mass of 1.5 kg is shown split into the base motor's 0.5 kg plus the 1 kg
  // the module adds.
  EXPECT_EQ(L.GetPriMassStr(1), "1.5 kg (0.5 kg + 1 kg)");
  // The base motor is untouched.
  EXPECT_EQ(Base.GetName(), "B");
  // The module's ModPriLen of 0.2 applies only to the new motor. The base keeps its own 0.13.
  EXPECT_DOUBLE_EQ(Base.GetPar().GetDouble(parPriLen, 0), 0.13);

  const TMotorData& R = *MotorList.GetRotMotAtIndex(1);
  EXPECT_EQ(R.GetName(), "Mod");
  // The rotary motor takes its inertia and friction from the ModRot_ keys, 0.004 and 0.3.
  EXPECT_DOUBLE_EQ(R.GetPar().GetDouble(parSecRotInertia, 0), 0.004);
  EXPECT_DOUBLE_EQ(R.CalcSystemFriction(ftWiper0), 0.3);
  EXPECT_EQ(R.GetDefaultSliderMounting(), smReversed);
  EXPECT_TRUE(Notices.empty());
}

TEST_F(MotorLists, ModuleWithUnknownBaseMotorGivesNoMotor) {
  ReadLinear({{{"Mot_Name", "'B'"}}});
  // Lin names an unknown linear base and no rotary base. Rot names no linear base and an unknown
  // rotary base. An empty base name adds no motor and no notice, so only two notices appear.
  Modules.ReadFromArray(*Text.Array("[A " + ModuleText("Lin", "Nope", "") + ModuleText("Rot", "", "Gone") + " ]"), "",
                        0);
  MotorList.AddModule(*Modules.GetModuleAtIndex(0));
  MotorList.AddModule(*Modules.GetModuleAtIndex(1));
  EXPECT_EQ(MotorList.LinearMotorCount(), 1);
  EXPECT_EQ(MotorList.RotMotCount(), 0);
  EXPECT_EQ(Notices, (std::vector<std::string>{"Error loading Lin - base motor Nope not found",
                                               "Error loading Rot - base motor Gone not found"}));
}

TEST_F(MotorLists, ModuleMotorWithoutCoolingIsNotAdded) {
  ReadLinear({{{"Mot_Name", "'B'"}}});
  std::string Text_ = ModuleText("Mod", "B", "");
  // 26 is the length of "/Mod_CoolingInterface 'CI'". find matches this key and not the ModRot_
  // one, because that key's name differs.
  Text_.replace(Text_.find("/Mod_CoolingInterface 'CI'"), 26, "/Mod_CoolingInterface 'XX'");
  Modules.ReadFromArray(*Text.Array("[A " + Text_ + " ]"), "", 0);
  MotorList.AddModule(*Modules.GetModuleAtIndex(0));
  // The unknown interface stops the module motor from being added, so only B remains.
  EXPECT_EQ(MotorList.LinearMotorCount(), 1);
  EXPECT_EQ(Notices, (std::vector<std::string>{"CoolingInterface not defined for Mod",
                                               "Error loading Mod - CoolingInterface XX not found"}));
}

} // namespace
} // namespace strovia
