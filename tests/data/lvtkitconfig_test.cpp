#include "data/layoutdatamanager.h"
#include "data/lvtdata.h"
#include "data/lvtdatamanager.h"
#include "data/lvtkitconfig.h"
#include "data/lvtkitmanager.h"
#include "data/motorconfig.h"
#include "data/motordata.h"
#include "datatestsupport.h"
#include "script/sldictionary.h"
#include "shipped_catalog.h"
#include "support/expect_error.h"

#include <vector>

namespace strovia {
namespace {

// Group "KGM37" of the shipped catalogue. Kit "V3" holds one KLV20-150-45
// (first kind: 45 N, friction 3.5 N, stator 0.594 kg, slider 0.476 kg, zero
// position 0.077) and one KLV20-100-30 (second kind: 30 N, 3 N, 0.405 kg,
// 0.346 kg, zero position 0.052); kit masses 0.6 (stator side) and 0.3
// (slider side), offsets 0.02 and 0.015. Both Levitors reach their negative
// plateau 0.062 behind their zero point.
class LvtKitConfigTest : public test::ShippedCatalogSuite {
protected:
  static const TLvtKitGroup& Group() {
    return *Catalog().GetFiles().GetLvtKitManager().GetGroup("KGM37");
  }
  static const TLvtKitData* Kit(const std::string& AIdent) { return Group().GetData(AIdent); }
};

TEST_F(LvtKitConfigTest, KitPlacesBothKindsFromTheMotorZeroPosition) {
  TLvtKitConfig Config;
  Config.LvtKitData = Kit("V3");
  ASSERT_NE(Config.LvtKitData, nullptr);
  EXPECT_TRUE(Config.IsActive());
  EXPECT_EQ(Config.GetDescription(), "Levitor Kit V3 (KLV20-150-45 + KLV20-100-30)");

  Config.Update(0.1);
  ASSERT_TRUE(Config.GetLvt1Active());
  ASSERT_TRUE(Config.GetLvt2Active());
  EXPECT_NEAR(Config.GetLvt1SysOffset(), 0.02 - 0.1 + 0.077 - 0.015, 1e-12);
  EXPECT_NEAR(Config.GetLvt2SysOffset(), 0.02 - 0.1 + 0.052 - 0.015, 1e-12);

  // Where the second kind sits at its negative plateau the first one is on
  // its plateau as well.
  const double P = Config.GetLvt2SysOffset() + 0.062;
  EXPECT_NEAR(Config.CalcForce(P), -45 - 30, 1e-9);
  // Far outside both characteristics nothing acts.
  EXPECT_EQ(Config.CalcForce(P + 1), 0);

  EXPECT_DOUBLE_EQ(Config.CalcFriction(), 3.5 + 3.0);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpSlider), 0.3 + 0.476 + 0.346);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpStator), 0.6 + 0.594 + 0.405);
  EXPECT_EQ(Config.CalcMovingMass(static_cast<TMovingPart>(2)), 0);

  // The switches silence friction and mass unless the caller ignores them.
  Config.AddFriction = false;
  Config.AddMovingMass = false;
  EXPECT_EQ(Config.CalcFriction(), 0);
  EXPECT_DOUBLE_EQ(Config.CalcFriction(true), 6.5);
  EXPECT_EQ(Config.CalcMovingMass(mpSlider), 0);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpSlider, true), 0.3 + 0.476 + 0.346);
  EXPECT_NEAR(Config.CalcForce(P), -75, 1e-9);
}

TEST_F(LvtKitConfigTest, CountsMultiplyAndNoKitGivesNothing) {
  TLvtKitConfig Config;
  EXPECT_FALSE(Config.IsActive());
  EXPECT_EQ(Config.GetDescription(), "None");
  Config.Update(0);
  EXPECT_FALSE(Config.GetLvt1Active() || Config.GetLvt2Active());
  EXPECT_EQ(Config.CalcForce(0.062), 0);
  EXPECT_EQ(Config.CalcFriction(true), 0);
  EXPECT_EQ(Config.CalcMovingMass(mpSlider, true), 0);

  Config.LvtKitData = Kit("V2"); // two KLV20-100-30, kit masses 0.55 and 0.25
  Config.Update(0);
  EXPECT_TRUE(Config.GetLvt1Active());
  EXPECT_FALSE(Config.GetLvt2Active());
  EXPECT_NEAR(Config.CalcForce(Config.GetLvt1SysOffset() + 0.062), -60, 1e-9);
  EXPECT_DOUBLE_EQ(Config.CalcFriction(), 6);
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpStator), 0.55 + 2 * 0.405);

  // A copy acts like its source before its own Update.
  TLvtKitConfig Copy;
  Copy.Assign(Config);
  EXPECT_EQ(Copy.LvtKitData, Kit("V2"));
  const double P = Config.GetLvt1SysOffset() + 0.062;
  EXPECT_EQ(Copy.CalcForce(P), Config.CalcForce(P));
  Copy.Clear();
  EXPECT_EQ(Copy.LvtKitData, nullptr);
  EXPECT_TRUE(Copy.AddMovingMass && Copy.AddFriction);
  EXPECT_FALSE(Copy.GetLvt1Active());
}

TEST_F(LvtKitConfigTest, PersistenceWritesActiveKitsAndWarnsAboutUnknownOnes) {
  TLvtKitConfig Source;
  Source.LvtKitData = Kit("V2");
  Source.AddMovingMass = false;
  const auto Dict = MakeRef<TSLDictionary>();
  Source.WriteToDict(*Dict);
  ASSERT_EQ(Dict->GetCount(), 3);
  EXPECT_EQ(Dict->NameAtIndex(0), "LvtKit");
  EXPECT_EQ(Dict->NameAtIndex(1), "LvtKitAddMovingMass");
  EXPECT_EQ(Dict->NameAtIndex(2), "LvtKitAddFriction");
  EXPECT_EQ(Dict->GetStrWithName("LvtKit"), "V2");

  std::vector<std::string> Warnings;
  const TWarningSink Warn = [&](const std::string& AText) { Warnings.push_back(AText); };
  TLvtKitConfig Read;
  Read.ReadFromDict(*Dict, Group(), Warn);
  EXPECT_EQ(Read.LvtKitData, Kit("V2"));
  EXPECT_FALSE(Read.AddMovingMass);
  EXPECT_TRUE(Read.AddFriction);
  EXPECT_TRUE(Warnings.empty());

  // A file without kit clears; an unknown kit is reported and left unset.
  Read.ReadFromDict(*MakeRef<TSLDictionary>(), Group(), Warn);
  EXPECT_EQ(Read.LvtKitData, nullptr);
  EXPECT_TRUE(Read.AddMovingMass);
  Dict->SetStrWithName("LvtKit", "V9");
  Read.LvtKitData = Kit("V1");
  Read.ReadFromDict(*Dict, Group(), Warn);
  EXPECT_EQ(Read.LvtKitData, nullptr);
  EXPECT_EQ(Warnings, std::vector<std::string>{
                          "Levitor Kit V9 contained in this configuration is not found"});

  // With a known kit both switches are required.
  const auto Partial = MakeRef<TSLDictionary>();
  Partial->SetStrWithName("LvtKit", "V1");
  Partial->SetBoolWithName("LvtKitAddMovingMass", true);
  EXPECT_ERROR_MSG(Read.ReadFromDict(*Partial, Group(), Warn),
                   "TSLDictionary error: no object named LvtKitAddFriction");

  // No kit: nothing written.
  const auto Empty = MakeRef<TSLDictionary>();
  TLvtKitConfig().WriteToDict(*Empty);
  EXPECT_EQ(Empty->GetCount(), 0);
}

// The motor configuration carries the kit and places it at the motor's
// symmetric active position; the force comes back in user direction.
TEST_F(LvtKitConfigTest, MotorConfigurationPlacesItsKit) {
  TMotorData* Module = Catalog().GetMotData().GetLinearMotor("KGM37-120-200");
  ASSERT_NE(Module, nullptr);
  ASSERT_TRUE(Module->IsModule());
  for (const TMovingPart Part : {mpSlider, mpStator}) {
    SCOPED_TRACE(Part);
    TMotorConfig Config;
    Config.MotorData = Module;
    Config.MovingPart = Part;
    Config.RefPos = 0.05;
    Config.Update();
    Config.FLvtKitConfig.LvtKitData = Kit("V1");
    Config.UpdateLvtKitConfig();
    const TLvtKitConfig& KitConfig = Config.GetLvtKitConfig();
    ASSERT_TRUE(KitConfig.GetLvt1Active());
    EXPECT_NEAR(KitConfig.GetLvt1SysOffset(),
                0.02 - Module->CalcSymActPos(Config.SliderMounting) + 0.052 - 0.015, 1e-12);
    const double U = Config.MotToUcsPosition(KitConfig.GetLvt1SysOffset() + 0.062);
    EXPECT_NEAR(Config.CalcLvtKitForce(U), -30 / Config.GetScale(), 1e-9);
  }

  TMotorConfig Rotary;
  Rotary.MotorData = Catalog().GetMotData().GetDefaultRotMot();
  ASSERT_NE(Rotary.MotorData, nullptr);
  Rotary.Update();
  Rotary.FLvtKitConfig.LvtKitData = Kit("V1");
  Rotary.FLvtKitConfig.Update(0);
  Rotary.UpdateLvtKitConfig();
  EXPECT_EQ(Rotary.CalcLvtKitForce(0.062), 0);
}

// Kits written for these tests: a reversed slider mounting picks the
// Levitor's reversed zero position; a kit whose Levitors are unknown has no
// active kind.
class LvtKitSyntheticTest : public testing::TNotationFixture {
protected:
  void SetUp() override {
    Families.ReadFromArray(*Array(
        "[A [D /RefId 1 /SortId 10 /Caption 'F' /LvtForceSwitchDist 0.012 /LvtForceSwitch_C1 1.0"
        " /LvtForceSwitch_C3 0.1 /LvtForceSwitch_C5 0.01 /LvtForceSwitch_C7 0.0] ]"));
    Levitors.ReadFromArray(
        *Array("[A [D /Lvt_Name 'L' /Lvt_Family 1 /Lvt_PropFlags 0 /Lvt_StName 'st' /Lvt_SdName "
               "'sd' /Lvt_StMass 0.4 /Lvt_SdMass 0.3 /Lvt_StDiam 0.04 /Lvt_SdDiam 0.02 /Lvt_StLen "
               "0.16 /Lvt_SdLen 0.27 /Lvt_Force 30.0 /Lvt_FricForceMax 3.0 /Lvt_Stroke 0.1 "
               "/Lvt_ZeroPos 0.05 /Lvt_ZeroPosRev 0.06 /Lvt_PosSdActFrontIn -0.118 "
               "/Lvt_PosSdActFrontOut -0.006 /Lvt_PosSdActBackIn 0.006 /Lvt_PosSdActBackOut "
               "0.118] ]"),
        "", 0);
    const auto Kit = [](const std::string& Item, bool Reversed, const std::string& Lvt) {
      return "[D /GroupName 'G' /Item '" + Item + "' /Name '" + Item +
             "' /NameExtension '' /PriKitMass 0.3 /SecKitMass 0.2 /Lvt_PriPosOffset 0.02 "
             "/Lvt_SecPosOffset 0.01 /Lvt_SecDirRev " +
             (Reversed ? "#1" : "#0") + " /Lvt1_NrOfLvt 1 /Lvt2_NrOfLvt 0 /Lvt1_Name '" + Lvt +
             "' /Lvt2_Name 'None']";
    };
    Kits.ReadFromArray(*Array("[A " + Kit("N", false, "L") + Kit("R", true, "L") +
                              Kit("X", false, "Gone") + " ]"));
  }
  TReferenceManager<TLvtFamilyReferenceEntry> Families;
  TImageManager Images;
  TLayoutDataManager Layouts{Images};
  TLvtDataManager Levitors{Families, Layouts};
  std::vector<std::string> Warnings;
  TLvtKitManager Kits{Levitors, [this](const std::string& AText) { Warnings.push_back(AText); }};
};

TEST_F(LvtKitSyntheticTest, ReversedSliderUsesTheReversedZeroPosition) {
  TLvtKitConfig Regular;
  Regular.LvtKitData = Kits.GetGroup("G")->GetData("N");
  Regular.Update(0.1);
  TLvtKitConfig Reversed;
  Reversed.LvtKitData = Kits.GetGroup("G")->GetData("R");
  Reversed.Update(0.1);
  EXPECT_NEAR(Regular.GetLvt1SysOffset(), 0.02 - 0.1 + 0.05 - 0.01, 1e-12);
  EXPECT_NEAR(Reversed.GetLvt1SysOffset(), 0.02 - 0.1 + 0.06 - 0.01, 1e-12);
}

TEST_F(LvtKitSyntheticTest, KitWithoutLevitorsIsInactiveAndNotWritten) {
  ASSERT_EQ(Warnings.size(), 1u);
  TLvtKitConfig Config;
  Config.LvtKitData = Kits.GetGroup("G")->GetData("X");
  ASSERT_NE(Config.LvtKitData, nullptr);
  EXPECT_FALSE(Config.IsActive());
  Config.Update(0);
  EXPECT_FALSE(Config.GetLvt1Active() || Config.GetLvt2Active());
  EXPECT_EQ(Config.CalcForce(0), 0);
  EXPECT_EQ(Config.CalcFriction(), 0);
  // The mounting parts of the kit still move.
  EXPECT_DOUBLE_EQ(Config.CalcMovingMass(mpSlider), 0.2);
  const auto Dict = MakeRef<TSLDictionary>();
  Config.WriteToDict(*Dict);
  EXPECT_EQ(Dict->GetCount(), 0);
}

} // namespace
} // namespace strovia
