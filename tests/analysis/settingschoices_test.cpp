/*
 * Tests GetSettingsProblems on choices of motor, drive, supply and cooling taken from the shipped
 * catalogue in the source tree's data directory. The fixture fills a TSettingsChoices that raises
 * no problem, and each case then changes part of it. MakeSettingsCheckValues turns the choices
 * into the values that are checked. Results are compared as ordered lists of problem codes, so
 * both the set of problems and their order are fixed.
 */
#include "analysis/settingschoices.h"
#include "data/componentcatalog.h"
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/motorconfig.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/parammanager.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace strovia {
namespace {

// The configuration problems of choices made among the shipped catalogue's
// records.
class SettingsChoicesTest : public testing::Test {
public: // the cases below change the choices through the fixture
  void SetUp() override {
    // The file plugin is announced before the catalogue loads its startup files. The baseline is a
    // KVL25 motor with its default cooling on KD72-15, fed from 48 V DC at 40 C, with custom link
    // limits of 24..85 V and 10 A.
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    ASSERT_TRUE(Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear));
    Choices.Motor = Motor("KVL25-080S-200");
    Choices.Drive = Drive("KD72-15");
    Choices.Supply = Supply("DC48V");
    Choices.Cooling = Choices.Motor->GetCoolingInterface()->GetDefaultCooling();
    Choices.CustomLinkVoltMin = 24;
    Choices.CustomLinkVoltMax = 85;
    Choices.CustomDriveCurrent = 10;
    Choices.AmbTemp = 40;
  }

  // Each lookup records a failure on an unknown name but still returns null.
  const TMotorData* Motor(const std::string& AName) const {
    const TMotorData* Found = Catalog.GetMotData().GetLinearMotor(AName);
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  const TElecData* Drive(const std::string& AName) const {
    const TElecData* Found = Catalog.GetEloData().GetElectronic(AName);
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  const TSupplyData* Supply(const std::string& AName) const {
    const TSupplyData* Found = Catalog.GetSupData().GetSupply(AName);
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }

  // Keeps only each line's problem code, so cases compare codes alone.
  std::vector<TSettingsProblem> Problems() const {
    std::vector<TSettingsProblem> Found;
    for (const TSettingsProblemLine& Line : GetSettingsProblems(MakeSettingsCheckValues(Choices)))
      Found.push_back(Line.Problem);
    return Found;
  }

  // Storage and Params are declared before Catalog because Catalog is built from both.
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
  TSettingsChoices Choices;
};

TEST_F(SettingsChoicesTest, CatalogueChoicesRaiseTheirProblems) {
  using TProblems = std::vector<TSettingsProblem>;
  EXPECT_EQ(Problems(), TProblems{}) << "baseline";

  // Each case carries a name, a change applied to the fixture, and the problems expected in order.
  const struct {
    const char* Name;
    std::function<void(SettingsChoicesTest&)> Change;
    TProblems Expected;
  } Cases[] = {
      {"72 V drive on a 400 V mains supply",
       [](auto& T) { T.Choices.Supply = T.Supply("AC3x400V"); },
       {spSupplyVoltageTooHigh}},
      {"24 V supply at the drive's minimum",
       [](auto& T) { T.Choices.Supply = T.Supply("DC24V"); },
       {}},
      {"24 V supply under the 10 % tolerance",
       [](auto& T) {
         // With the tolerance on, the 24 V supply falls below the drive minimum it met exactly
         // without it.
         T.Choices.Supply = T.Supply("DC24V");
         T.Choices.SupplyTolerance = true;
       },
       {spSupplyVoltageTooLow}},
      {"400 V drive: other motor families and a 72 V supply",
       [](auto& T) {
         // Both problems are listed, drive first and then supply voltage.
         T.Choices.Drive = T.Drive("KD400-10");
         T.Choices.Supply = T.Supply("DC72V");
       },
       {spDriveNotSupported, spSupplyVoltageTooLow}},
      {"braking resistor on a drive without one",
       [](auto& T) {
         T.Choices.Drive = T.Drive("KD72-08");
         T.Choices.BrakingMethod = bmResistor;
       },
       {spBrakingMethodNotSupported}},
      {"braking resistor on a drive with one",
       [](auto& T) { T.Choices.BrakingMethod = bmResistor; },
       {}},
      {"winding braking on a drive with a resistor only",
       [](auto& T) { T.Choices.BrakingMethod = bmWinding; },
       {spBrakingMethodNotSupported}},
      {"motor with integrated drive on a separate drive",
       [](auto& T) {
         T.Choices.Motor = T.Motor("KVL37-120SI-360");
         T.Choices.Cooling = T.Choices.Motor->GetCoolingInterface()->GetDefaultCooling();
       },
       {spDriveNotSupported}},
      {"motor with its integrated drive",
       [](auto& T) {
         T.Choices.Motor = T.Motor("KVL37-120SI-360");
         T.Choices.Cooling = T.Choices.Motor->GetCoolingInterface()->GetDefaultCooling();
         // The drive is picked by catalogue ref id. ASSERT_NE inside this void lambda returns only
         // from the lambda, but it still marks the test failed.
         T.Choices.Drive = T.Catalog.GetEloData().GetElectronicWithRefId(20);
         ASSERT_NE(T.Choices.Drive, nullptr);
       },
       {}},
      {"custom drive with little current",
       [](auto& T) {
         T.Choices.Drive = T.Catalog.GetEloData().GetCustomDrive();
         // With the custom drive chosen, a CustomDriveCurrent of 1 raises the current capability
         // problem.
         T.Choices.CustomDriveCurrent = 1;
       },
       {spDriveCurrentCapability}},
      {"custom link voltages crossed",
       [](auto& T) {
         // The crossed custom range is flagged even though the chosen drive is KD72-15, not the
         // custom one.
         T.Choices.CustomLinkVoltMin = 60;
         T.Choices.CustomLinkVoltMax = 50;
       },
       {spCustomLinkVoltageRange}},
      {"nothing chosen yet",
       [](auto& T) {
         // With all four records null, no problem is raised.
         T.Choices.Motor = nullptr;
         T.Choices.Drive = nullptr;
         T.Choices.Supply = nullptr;
         T.Choices.Cooling = nullptr;
       },
       {}},
  };
  const TSettingsChoices Baseline = Choices;
  for (const auto& Case : Cases) {
    // Each case starts from a copy of the baseline, so no change carries over to the next case.
    Choices = Baseline;
    Case.Change(*this);
    EXPECT_EQ(Problems(), Case.Expected) << Case.Name;
  }
}

TEST_F(SettingsChoicesTest, SecondMotorOnTheSameCooling) {
  const TCoolingInterface& Interface = *Choices.Motor->GetCoolingInterface();
  // Walks the cooling list from index 0 until it finds a cooling whose second-motor coupling
  // factor is non-zero. A default cooling that already has one is kept.
  for (int I = 0; I < Interface.GetCount() && Choices.Cooling->GetMotPowCoupFact2nd() == 0; ++I)
    Choices.Cooling = Interface.GetCoolingAtIndex(I);
  ASSERT_NE(Choices.Cooling->GetMotPowCoupFact2nd(), 0) << "no shared cooling in the catalogue";
  // The allowed power of the second motor depends on the ambient temperature and the motor's
  // maximum winding temperature. An external power of 0 is undefined, the limit itself is
  // accepted, and 1 % over it is too high.
  const double MaxPower = Choices.Cooling->CalcMax2ndMotorPower(
      Choices.AmbTemp, Choices.Motor->GetPar().GetDouble(parMotTempMax, 0));
  ASSERT_GT(MaxPower, 0);

  Choices.ExtPower = 0;
  EXPECT_EQ(Problems(), std::vector<TSettingsProblem>{spExtPowerUndefined});
  Choices.ExtPower = MaxPower;
  EXPECT_EQ(Problems(), std::vector<TSettingsProblem>{});
  Choices.ExtPower = MaxPower * 1.01;
  EXPECT_EQ(Problems(), std::vector<TSettingsProblem>{spExtPowerTooHigh});
}

TEST_F(SettingsChoicesTest, ModuleWithBuiltInLevitorAgainstGravity) {
  TMotorConfig Config;
  Config.MotorData = Catalog.GetMotData().GetLinearMotor("KGL37-180-150");
  ASSERT_NE(Config.MotorData, nullptr);
  // Update runs after MotorData is set and before CalcIntLvtDirection, and the test needs a
  // non-zero direction.
  Config.Update();
  ASSERT_NE(Config.CalcIntLvtDirection(), 0);
  Choices.Motor = Config.MotorData;
  Choices.Cooling = Choices.Motor->GetCoolingInterface()->GetDefaultCooling();
  Choices.MotorConfig = &Config;

  // Sets the load angle, runs the check and keeps only the two levitor notes, so this motor's
  // other problems do not enter the comparison.
  const auto LevitorNotes = [this](double AAngle) {
    Choices.LoadAngle = AAngle;
    std::vector<TSettingsProblem> Notes;
    for (const TSettingsProblem P : Problems())
      if (P == spIntLvtNotCompensatingGravity || P == spIntLvtWithoutGravity)
        Notes.push_back(P);
    return Notes;
  };
  using TNotes = std::vector<TSettingsProblem>;
  // Angle 0 gives only the without-gravity note; ±π/2 are the two vertical mountings.
  EXPECT_EQ(LevitorNotes(0), TNotes{spIntLvtWithoutGravity});
  // The Levitor pushes one way: exactly one vertical mounting works against it.
  const TNotes Up = LevitorNotes(std::numbers::pi / 2);
  const TNotes Down = LevitorNotes(-std::numbers::pi / 2);
  EXPECT_EQ(Up.size() + Down.size(), 1U);
  EXPECT_EQ(Up.empty() ? Down : Up, TNotes{spIntLvtNotCompensatingGravity});

  // In rotary mode neither levitor note is raised at angle 0.
  Choices.Mode = gmodRotary;
  EXPECT_EQ(LevitorNotes(0), TNotes{});
}

} // namespace
} // namespace strovia
