/*
 * Tests TMotorSelectionModel, which offers the motor tree level by level, tracks the chosen motor
 * and builds a reset list of design values that the motor's defaults would change. SetUp loads
 * categories, families, two drives and four motors, builds the linear tree and sets the current
 * design. Each test then creates a model over Tree, Drives and Current and preselects a motor with
 * SetMotor. After that it reads the levels, changes selections, toggles reset entries and compares
 * the design values that GetResult returns.
 */
#include "data/elodatamanager.h"
#include "data/motorselectionmodel.h"
#include "data/mottreemanager.h"
#include "motor_fixture.h"

namespace strovia {
namespace {

class MotorSelection : public test::MotorFixture {
protected:
  void SetUp() override {
    Categories.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption '%s Motors'] [D /RefId 2 /Caption 'Empty'] ]"));
    // Group 2 has no caption; it holds only family F3, home of the hidden motor.
    FamilyGroups.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'G' /GroupId 1] [D /RefId 2 /GroupId 2] ]"));
    Families.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'F1' /GroupId 1] [D /RefId 2 /Caption 'F2' /GroupId 1]"
                                       " [D /RefId 3 /Caption 'F3' /GroupId 2] ]"));
    Drives.ReadFromArray(*Text.Array("[A [D /EloName 'D1' /RefId 1 /EloPropFlags 0 /EloDcLinkVoltMin 24.0"
                                     " /EloDcLinkVoltMax 85.0 /EloGainMax 0.9 /EloPhCurMax 10.0 /EloSupTypeDef 1"
                                     " /EloTempComSup 0 /EloParEditMode 0 /EloThermModellCalc 1 /EloZkCapPerAxis 0.001"
                                     " /EloCaption 'Drive one' /EloSupportSup 1 /EloSupVoltDefCust 0.0 ]"
                                     " [D /EloName 'D2' /RefId 2 /EloPropFlags 0 /EloDcLinkVoltMin 24.0"
                                     " /EloDcLinkVoltMax 85.0 /EloGainMax 0.9 /EloPhCurMax 10.0 /EloSupTypeDef 1"
                                     " /EloTempComSup 0 /EloParEditMode 0 /EloThermModellCalc 1 /EloZkCapPerAxis 0.001"
                                     " /EloCaption 'Drive two' /EloSupportSup 1 /EloSupVoltDefCust 0.0 ] ]"),
                         "", 0);
    // Flag 12 (default moving stator) and 14 (stator may move) on B.
    ReadLinear({{{"Mot_Name", "'A'"}, {"Mot_Fam", "1"}, {"Mot_DefaultDriveId", "2"}},
                {{"Mot_Name", "'B'"}, {"Mot_Fam", "1"}, {"Pri_WindingType", "'H'"}, {"Mot_PropFlags", "10240"},
                 {"PriLinSecDirDef", "'Reversed'"}, {"MotFricTypeDef", "3"}, {"Mot_DefaultDriveId", "1"}},
                {{"Mot_Name", "'C'"}, {"Mot_Fam", "2"}},
                {{"Mot_Name", "'Hidden'"}, {"Mot_Fam", "3"}, {"Mot_ProdStatus", "8"}}});
    // Set up after the motors are read, so the tree can hold them.
    Tree.Setup(gmodLinear);
    // The design runs A on the fan, without wipers and with drive D1.
    Current.CoolingType = 2;
    Current.FrictionType = ftWiper0;
    Current.Drive = Drives.GetElectronic("D1");
  }

  static std::vector<std::string> Captions(const TMotorSelectionModel& AModel, int ALevel) {
    return AModel.GetLevel(ALevel).Captions;
  }
  // Renders each entry together with its check mark, so a whole list compares as one vector.
  static std::vector<std::string> Texts(const TMotorResetList& AList) {
    std::vector<std::string> Result;
    for (int I = 0; I < AList.GetCount(); ++I)
      Result.push_back(AList.GetEntry(I).Text + (AList.GetEntry(I).Checked ? " [x]" : " [ ]"));
    return Result;
  }

  TEloDataManager Drives;
  TMotTreeManager Tree{MotorList};
  TMotorDesignValues Current;
};

using Texts_ = std::vector<std::string>;

TEST_F(MotorSelection, InitialMotorPreselectsItsPathAndLeavesTheResetsUnchecked) {
  TMotorSelectionModel Model(Tree, Drives, Current);
  Model.SetMotor(&Linear("A"));
  // The hidden motor's category and family are not listed.
  EXPECT_EQ(Captions(Model, 0), (Texts_{"Linear Motors"}));
  EXPECT_FALSE(Model.GetLevel(0).Enabled);
  EXPECT_EQ(Captions(Model, 2), (Texts_{"F1", "F2"}));
  EXPECT_TRUE(Model.GetLevel(2).Enabled);
  EXPECT_EQ(Captions(Model, 4), (Texts_{"Standard", "H-Type"}));
  EXPECT_EQ(Model.GetLevel(4).Selected, 0);
  EXPECT_EQ(Captions(Model, 5), (Texts_{"A"}));
  EXPECT_EQ(Model.GetMotor(), &Linear("A"));
  // A's defaults differ from the design in cooling (Still air instead of Fan), friction (1 wiper
  // instead of none) and drive (D2 instead of D1), which gives three entries.
  EXPECT_EQ(Texts(Model.GetResetList()),
            (Texts_{"Cooling Type: Flange @ Still air [ ]", "Friction Type: 1 Wiper [ ]", "Drive: Drive two [ ]"}));
  EXPECT_FALSE(Model.GetResetList().IsAllChecked());
  EXPECT_TRUE(Model.GetResetList().IsAllEnabled());
  // Nothing checked: OK changes nothing.
  const TMotorDesignValues Result = Model.GetResult();
  EXPECT_EQ(Result.CoolingType, 2);
  EXPECT_EQ(Result.Drive, Drives.GetElectronic("D1"));
}

TEST_F(MotorSelection, UserChangeRefillsBelowAndChecksEveryReset) {
  TMotorSelectionModel Model(Tree, Drives, Current);
  Model.SetMotor(&Linear("A"));
  // H-Type holds only B, so B becomes the selected motor.
  Model.Select(4, 1);  // the H winding
  EXPECT_EQ(Captions(Model, 5), (Texts_{"B"}));
  EXPECT_EQ(Model.GetMotor(), &Linear("B"));
  // B brings the reversed mounting, a moving stator from flags 12 and 14, and 2 wipers from
  // MotFricTypeDef 3.
  EXPECT_EQ(Texts(Model.GetResetList()),
            (Texts_{"Cooling Type: Flange @ Still air [x]", "Slider Mounting: Reversed [x]", "Moving Part: Stator [x]",
                    "Friction Type: 2 Wipers [x]"}));  // B's default drive D1 is the design's already
  EXPECT_TRUE(Model.GetResetList().IsAllChecked());
  // Unchecking entry 1, the slider mounting, keeps the design's mounting while the other checked
  // entries apply.
  Model.GetResetList().SetChecked(1, false);
  const TMotorDesignValues Result = Model.GetResult();
  EXPECT_EQ(Result.CoolingType, 1);
  EXPECT_EQ(Result.SliderMounting, smRegular);  // unchecked: kept
  EXPECT_EQ(Result.MovingPart, mpStator);
  EXPECT_EQ(Result.FrictionType, ftWiper2);
  EXPECT_EQ(Result.Drive, Drives.GetElectronic("D1"));
  Model.GetResetList().SetAllChecked(false);
  EXPECT_FALSE(Model.GetResetList().IsAllChecked());

  // A change at the family level selects the first entries below it.
  Model.Select(2, 1);
  EXPECT_EQ(Captions(Model, 5), (Texts_{"C"}));
  EXPECT_EQ(Model.GetMotor(), &Linear("C"));
}

TEST_F(MotorSelection, NoDriveResetWithoutADriveInTheDesign) {
  // With no drive in the design, A's default drive D2 adds no entry.
  Current.Drive = nullptr;
  TMotorSelectionModel Model(Tree, Drives, Current);
  Model.SetMotor(&Linear("A"));
  EXPECT_EQ(Texts(Model.GetResetList()), (Texts_{"Cooling Type: Flange @ Still air [ ]", "Friction Type: 1 Wiper [ ]"}));
}

} // namespace
} // namespace strovia
