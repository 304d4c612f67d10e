#include "data/paramid.h"
#include "selection/filtermodelmanager.h"
#include "selection/systemdatatable.h"
#include "support/expect_error.h"
#include "systemdata_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace strovia::test {
namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

class SystemDataTableTest : public SystemDataFixture {
protected:
  // The engine objects of AItem's group as (drive name, supply name).
  static TPairs PairsOf(const TResultGroupItem& AItem) {
    TPairs Result;
    for (const TFilterObject* Object : AItem.GetObjectList()) {
      const TSystemData& System = ItemAs<TSystemData>(Object->GetItem());
      Result.emplace_back(System.GetDrive().GetEloName(), System.GetSupply().GetName());
    }
    return Result;
  }

  static std::vector<std::string> GroupCaptions(const TFilterModelManager& AEngine) {
    std::vector<std::string> Result;
    const TResultGroup& Group = AEngine.GetResultGroup(1);
    for (int I = 0; I < Group.GetItemCount(); ++I)
      Result.push_back(Group.GetItem(I).GetCaption());
    return Result;
  }

  std::vector<std::string> Warnings;
  TFilterModelManager Engine;
};

// Which drives and supplies each motor is combined with: visible drives that
// run it on every supply they accept, the custom drive on its default supply
// only, a built-in drive whatever its visibility; hidden and semi-finished
// motors take no part, and a motor whose built-in drive is missing is left
// out with a warning.
TEST_F(SystemDataTableTest, EnumerationRules) {
  ReadDrives({
      {{"EloName", "'A'"}, {"RefId", "10"}, {"EloSupportSup", "3"}},
      {{"EloName", "'B'"}, {"RefId", "11"}, {"EloSupportSup", "6"}},
      {{"EloName", "'Old'"}, {"RefId", "12"}, {"EloSupportSup", "1"}, {"EloProdStatus", "7"}},
      {{"EloName", "'C'"}, {"RefId", "13"}, {"EloSupportSup", "5"}},
      {{"EloName", "'Custom'"},
       {"RefId", "9"},
       {"EloPropFlags", "1"},
       {"EloSupportSup", "31"},
       {"EloSupTypeDef", "3"},
       {"EloSupportMotFam_0", "2"}},
      {{"EloName", "'Int'"},
       {"RefId", "20"},
       {"EloPropFlags", "2"},
       {"EloProdStatus", "7"},
       {"EloSupportSup", "6"},
       {"EloSupportMotFam_0", "0"}},
      {{"EloName", "'Other'"},
       {"RefId", "14"},
       {"EloSupportMotFam_0", "0"},
       {"EloSupportMotFam_1", "1"}},
  });
  ReadLinear({
      {{"Mot_Name", "'M24'"}, {"Mot_CoolingInterface", "'CI2'"}},
      {{"Mot_Name", "'MC'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_ElMagSubInd", "1"}},
      {{"Mot_Name", "'MI'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_IntegratedDriveId", "20"}},
      {{"Mot_Name", "'MS'"},
       {"Mot_CoolingInterface", "'CI2'"},
       {"Mot_PropFlags", std::to_string(16384 + 64)}},
      {{"Mot_Name", "'MH'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_ProdStatus", "8"}},
      {{"Mot_Name", "'MN'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_ElMagMainInd", "2"}},
      {{"Mot_Name", "'MX'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_IntegratedDriveId", "99"}},
  });
  TSystemDataTable Table(Components(),
                         [this](const std::string& AText) { Warnings.push_back(AText); });
  Table.Enumerate(Engine);

  EXPECT_EQ(GroupCaptions(Engine), (std::vector<std::string>{"M24", "MC", "MI", "MN"}));
  EXPECT_EQ(Warnings,
            (std::vector<std::string>{
                "Integrated drive 99 of motor MX not found; the motor is left out of the system "
                "configurations"}));

  // Two moving parts x two coolings x three drives x two supplies each.
  const TResultGroupItem& M24 = Engine.GetResultGroup(1).GetItem(0);
  ASSERT_EQ(M24.GetObjectList().size(), 24u);
  const TPairs Block = {{"A", "DC24V"}, {"A", "DC48V"}, {"B", "DC48V"},
                        {"B", "DC72V"}, {"C", "DC24V"}, {"C", "DC72V"}};
  TPairs Expected;
  for (int Repeat = 0; Repeat < 4; ++Repeat)
    Expected.insert(Expected.end(), Block.begin(), Block.end());
  EXPECT_EQ(PairsOf(M24), Expected);
  // Moving part outermost, then the cooling variant in interface order.
  for (std::size_t I = 0; I < 24; ++I) {
    const TSystemData& System = ItemAs<TSystemData>(M24.GetObjectList()[I]->GetItem());
    EXPECT_EQ(System.GetMovingPart(), I < 12 ? mpSlider : mpStator) << I;
    EXPECT_EQ(System.GetCooling().GetCoolingType()->GetRefId(), (I % 12) < 6 ? 3 : 7) << I;
    EXPECT_EQ(M24.GetObjectList()[I]->GetCaption(), "M24");
  }

  const TPairs CustomOnDefault(4, {"Custom", "DC72V"});
  EXPECT_EQ(PairsOf(Engine.GetResultGroup(1).GetItem(1)), CustomOnDefault);
  TPairs BuiltIn;
  for (int Repeat = 0; Repeat < 4; ++Repeat)
    BuiltIn.insert(BuiltIn.end(), {{"Int", "DC48V"}, {"Int", "DC72V"}});
  EXPECT_EQ(PairsOf(Engine.GetResultGroup(1).GetItem(2)), BuiltIn);
  EXPECT_TRUE(Engine.GetResultGroup(1).GetItem(3).GetObjectList().empty());
  EXPECT_EQ(Table.GetCount(), 24 + 4 + 8);
  EXPECT_EQ(Engine.GetObjectCount(), Table.GetCount());

  // A deprecated drive named by a design becomes visible and takes part in
  // the next enumeration, which replaces the previous one.
  Drives.GetElectronic("Old")->SetVisible(true);
  Table.Enumerate(Engine);
  EXPECT_EQ(Engine.GetResultGroupCount(), 1);
  EXPECT_EQ(Engine.GetResultGroup(1).GetItem(0).GetObjectList().size(), 28u);
  EXPECT_EQ(Engine.GetObjectCount(), 28 + 4 + 8);
}

TEST_F(SystemDataTableTest, UnsupportedPhaseCountStopsTheEnumeration) {
  ReadDrives({{}});
  ReadLinear({{{"Mot_Name", "'M1'"}}, {{"Mot_Name", "'M4'"}, {"PriPhNr", "4"}}});
  TSystemDataTable Table(Components());
  EXPECT_ERROR_MSG(Table.Enumerate(Engine), "Unsupported PhNr");
  EXPECT_EQ(Table.GetCount(), 0);
  EXPECT_ERROR_MSG(Table.GetConfiguration(0), "Invalid configuration index");
  EXPECT_EQ(Engine.GetObjectCount(), 0);
  EXPECT_EQ(Engine.GetResultGroupCount(), 0);

  Linear("M4").GetPar().SetLongint(parPriPhNr, 0, 2);
  Table.Enumerate(Engine);
  EXPECT_EQ(GroupCaptions(Engine), (std::vector<std::string>{"M1", "M4"}));
  EXPECT_EQ(Engine.GetObjectCount(), 2 * 2 * 3 * 3);
}

// The custom drive follows the user's settings: filtering off disables its
// configurations, a new default supply moves them there; a custom supply
// disables its configurations until its filtering is on and takes its
// voltage when it is.
TEST_F(SystemDataTableTest, CustomDriveAndSupplyFollowTheUser) {
  ReadDrives({
      {{"EloName", "'Custom'"},
       {"RefId", "9"},
       {"EloPropFlags", "1"},
       {"EloSupportSup", "31"},
       {"EloSupTypeDef", "3"},
       {"EloPhCurMax", "100.0"}},
      {{"EloName", "'B'"},
       {"RefId", "11"},
       {"EloSupportSup", "10"},
       {"EloSupTypeDef", "2"},
       {"EloPhCurMax", "100.0"}},
  });
  ReadLinear({{{"Mot_Name", "'M'"},
               {"Mot_CoolingInterface", "'CI2'"},
               {"MotTempCalc", "80.0"},
               {"PriPhCurMax", "100.0"}}});
  TSystemDataTable Table(Components());
  Table.Enumerate(Engine);
  Engine.SetOnConfigItem(&TSystemDataTable::ConfigItem);
  Engine.Setup();

  TElecData& Custom = *Drives.GetElectronic("Custom");
  TSupplyData& CustomSupply = *Supplies.GetSupplyWithRefId(4);
  const double PhaseResistance = 2.0 * (1 + 0.004 * 55);
  // Per drive: enabled, supply and link voltage of its configurations.
  struct TExpect {
    bool Enabled;
    std::string Supply;
    double LinkVoltage;
  };
  const auto Check = [&](const std::string& AStep, const TExpect& ACustom,
                         const TExpect& ACustomSupplyOfB) {
    SCOPED_TRACE(AStep);
    for (int I = 0; I < Engine.GetObjectCount(); ++I) {
      const TFilterObject& Object = Engine.GetObject(I, false);
      const TSystemData& System = ItemAs<TSystemData>(Object.GetItem());
      const bool IsCustom = &System.GetDrive() == &Custom;
      if (!IsCustom && System.GetSupply().GetName() == "DC48V") {
        EXPECT_TRUE(Object.IsEnabled());
        continue;
      }
      const TExpect& Expect = IsCustom ? ACustom : ACustomSupplyOfB;
      EXPECT_EQ(Object.IsEnabled(), Expect.Enabled) << I;
      if (!Expect.Enabled)
        continue;
      EXPECT_EQ(System.GetSupply().GetName(), Expect.Supply) << I;
      EXPECT_EQ(Supplies.GetSupplyAtIndex(System.GetSupplyIndex()), &System.GetSupply()) << I;
      EXPECT_DOUBLE_EQ(System.GetLinkVoltage(), Expect.LinkVoltage) << I;
      // The figures follow the new link voltage.
      EXPECT_DOUBLE_EQ(System.GetMaxCurrent(), 0.9 * Expect.LinkVoltage / PhaseResistance) << I;
    }
  };

  Check("custom parts off", {false, "", 0}, {false, "", 0});

  Custom.SetFilteringEnabled(true);
  Custom.SetEloSupTypeDef(2);
  Engine.Config();
  Check("custom drive on, default supply DC48V", {true, "DC48V", 48}, {false, "", 0});

  Custom.SetEloSupTypeDef(4);
  Engine.Config();
  Check("custom drive on the custom supply, which is off", {false, "", 0}, {false, "", 0});

  CustomSupply.SetSupVolt(60);
  CustomSupply.SetFilteringEnabled(true);
  Engine.Config();
  Check("custom supply on at 60 V", {true, "CustomDC", 60}, {true, "CustomDC", 60});

  // A default supply the catalogue does not have leaves nothing to show.
  Custom.SetEloSupTypeDef(42);
  Engine.Config();
  Check("custom drive on an unknown supply", {false, "", 0}, {true, "CustomDC", 60});

  Custom.SetEloSupTypeDef(3);
  Custom.SetFilteringEnabled(false);
  Engine.Config();
  Check("custom drive off again", {false, "", 0}, {true, "CustomDC", 60});
}

} // namespace
} // namespace strovia::test
