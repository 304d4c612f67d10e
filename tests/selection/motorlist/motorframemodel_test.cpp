/*
 * Tests the motor list frame model, which lists motors of one kind, linear or rotary, through a
 * filter manager. The manager has containers for stroke, force, best stroke, family, variant,
 * status and user group, and the model sorts by a default key or a chosen column. Model() builds
 * the model lazily: a test first reads its motors through the fixture, then the first Model() call
 * runs Init and Update(gmodLinear). Listed reads the motor column of each listed row. Motor
 * lengths are chosen so the standard and extended strokes are easy to work out.
 */
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/motor_fixture.h"
#include "selection/motorlist/motorfilterentries.h"
#include "selection/motorlist/motorframemodel.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Motors whose strokes follow from one number S, the slider's active
// length: with a long slider and the mechanical limits out of the way the
// standard stroke is S - 0.085 m and the extended stroke S - 0.03 m.
using TMotorValues = std::map<std::string, std::string>;

TMotorValues Motor(const std::string& AName, double ASliderActive, TMotorValues AMore = {}) {
  TMotorValues Values = {{"Mot_Name", "'" + AName + "'"},
                         {"SecLinActLen", std::to_string(ASliderActive)},
                         {"SecLen", std::to_string(ASliderActive + 0.2)},
                         {"PriLinLenMechLim2", "0.0"}};
  for (const auto& [Key, Value] : AMore)
    Values[Key] = Value;
  return Values;
}

class MotorFrameModelTest : public MotorFixture {
protected:
  MotorFrameModelTest() {
    // Families and variants get captions by RefId and an order by SortId, so family 2 (K37, SortId
    // 1) sorts before family 1 (K25, SortId 5).
    Families.ReadFromArray(*Text.Array(
        "[A [D /RefId 1 /Caption 'K25' /SortId 5] [D /RefId 2 /Caption 'K37' /SortId 1] ]"));
    Variants.ReadFromArray(*Text.Array(
        "[A [D /RefId 1 /Caption 'Standard' /SortId 1] [D /RefId 2 /Caption 'Short' /SortId 2] ]"));
  }

  // The frame model over the motors read so far, set up like the frame.
  TMotorFrameModel& Model() {
    // Building on first use lets each test read its motors before Init sees the motor list; later
    // calls return the same model.
    if (!FModel) {
      FModel = std::make_unique<TMotorFrameModel>(
          Units,
          TUserGroupTexts{[] { return 3; },
                          [](TUserGroupIndex AGroup) { return "Group " + std::to_string(AGroup); },
                          [](const TUserGroups& AGroups) {
                            std::string Text;
                            for (int G = 0; G < 3; ++G) {
                              if (AGroups.Contains(G))
                                Text += (Text.empty() ? "G" : ", G") + std::to_string(G);
                            }
                            return Text;
                          }});
      FModel->Init(MotorList);
      FModel->Update(gmodLinear);
    }
    return *FModel;
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> Names;
    for (int I = 0; I < Model().GetMotorCount(); ++I)
      Names.push_back(Model().CellText(I, TMotorFrameModel::mcMotor));
    return Names;
  }
  TFilterContainer& Container(TMotorFrameModel::TContainer AIndex) {
    return Model().GetFilterManager().GetFilterContainer(AIndex);
  }
  std::vector<std::string> Captions(TMotorFrameModel::TContainer AIndex) {
    std::vector<std::string> Result;
    for (int I = 0; I < Container(AIndex).Count(); ++I)
      Result.push_back(Container(AIndex).GetFilterEntry(I).GetCaption());
    return Result;
  }
  TMotorMinMaxFilter& Bound(TMotorFrameModel::TContainer AIndex, int AEntry) {
    // Throws std::bad_cast if the entry is not a min/max bound.
    return dynamic_cast<TMotorMinMaxFilter&>(Container(AIndex).GetFilterEntry(AEntry));
  }

  TConvertDataFactory Units;
  std::unique_ptr<TMotorFrameModel> FModel;
};

TEST_F(MotorFrameModelTest,
       BestStrokeListsTheCoveringMotorsAndTheNextLargerPerElectromagneticPair) {
  // Strokes (standard / extended, in m) are M1 0.115/0.17, M2 0.165/0.22 and M3 0.265/0.32 in pair
  // (0, 0); M4 0.215/0.27 and M5 0.315/0.37 in pair (1, 0); M6 0.195/0.25 in pair (1, 1).
  ReadLinear({Motor("M1", 0.20), Motor("M2", 0.25), Motor("M3", 0.35),
              Motor("M4", 0.30, {{"Mot_ElMagMainInd", "1"}}),
              Motor("M5", 0.40, {{"Mot_ElMagMainInd", "1"}}),
              Motor("M6", 0.28, {{"Mot_ElMagMainInd", "1"}, {"Mot_ElMagSubInd", "1"}})});
  ASSERT_NEAR(Linear("M1").CalcDefaultShortStroke(), 0.115, 1e-9);
  ASSERT_NEAR(Linear("M1").CalcDefaultLongStroke(), 0.17, 1e-9);
  ASSERT_NEAR(Linear("M2").CalcDefaultShortStroke(), 0.165, 1e-9);

  // Nothing on: every linear motor, in the default order (here by extended
  // stroke: 0.17, 0.22, 0.25, 0.27, 0.32 and 0.37 m).
  EXPECT_EQ(Listed(), (std::vector<std::string>{"M1", "M2", "M6", "M4", "M3", "M5"}));

  TBestMotorFilter& Best = *Model().GetBestMotorFilter();
  Best.SetFilterValue(0.14);
  Best.SetEnabled(true);
  // M1 covers 0.14; M2 is the next larger of pair (0, 0), M4 of (1, 0), M6
  // of (1, 1).
  EXPECT_EQ(Listed(), (std::vector<std::string>{"M1", "M2", "M6", "M4"}));
  EXPECT_EQ(Best.GetCaption(), "Best for " + Units.ToDefaultStr(uidLength, 0.14) + " [edit]");

  // The typed value is in the display unit; a text that is no number is 0.
  Best.SetValue(Units.ToDefaultStr(uidLength, 0.2));
  EXPECT_NEAR(Best.GetFilterValue(), 0.2, 1e-9);
  // At 0.2 M1 drops out because its extended 0.17 m is too short. M2 and M6 reach 0.2 only with
  // their extended strokes, while M4 (0.215) and M3 (0.265) have the smallest standard strokes
  // reaching it in pairs (1, 0) and (0, 0). Rows keep the default order.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"M2", "M6", "M4", "M3"}));
  Best.SetValue("abc");
  EXPECT_EQ(Best.GetFilterValue(), 0.0);
}

TEST_F(MotorFrameModelTest, StrokeAndForceBoundsOfOneContainerMustAllPass) {
  ReadLinear({Motor("M1", 0.20), Motor("M2", 0.25), Motor("M3", 0.35)});
  // A minimum of 0 passes every motor with a stroke.
  Bound(TMotorFrameModel::fcStroke, 1).SetEnabled(true);
  EXPECT_EQ(Listed().size(), 3u);
  // Extended strokes 0.17, 0.22 and 0.32 m: between 0.2 and 0.3 only M2.
  Bound(TMotorFrameModel::fcStroke, 1).SetFilterValue(0.2);
  // Stroke entries 1 and 2 are the minimum and maximum bounds; with both enabled, a motor must
  // pass each.
  Bound(TMotorFrameModel::fcStroke, 2).SetFilterValue(0.3);
  Bound(TMotorFrameModel::fcStroke, 2).SetEnabled(true);
  EXPECT_EQ(Listed(), std::vector<std::string>{"M2"});
  // The caption shows the bound in the display unit.
  EXPECT_EQ(Bound(TMotorFrameModel::fcStroke, 1).GetCaption(),
            "Min: " + Units.ToDefaultStr(uidLength, 0.2) + " [edit]");

  // A force bound above every motor's peak force leaves none.
  TMotorMinMaxFilter& MinForce = Bound(TMotorFrameModel::fcForce, 0);
  // The three motors differ only in slider length, and doubling M2's peak force at 25 °C gives a
  // bound none of them reaches.
  MinForce.SetFilterValue(Linear("M2").CalcForceMaxAt25C() * 2);
  MinForce.SetEnabled(true);
  EXPECT_TRUE(Listed().empty());

  // ResetFilter disables every bound, the force minimum included, so all three motors list again.
  Model().ResetFilter();
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_FALSE(MinForce.IsEnabled());
}

TEST_F(MotorFrameModelTest, RotaryMotorsFailStrokeBoundsInsteadOfFailingTheList) {
  ReadLinear({Motor("L1", 0.20)});
  ReadRotary({{{"Mot_Name", "'R1'"}}, {{"Mot_Name", "'R2'"}}}, 0);
  // Update returns true when the motor kind changes and false when that kind is already shown.
  EXPECT_TRUE(Model().Update(gmodRotary));
  EXPECT_FALSE(Model().Update(gmodRotary));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(Model().CellText(0, TMotorFrameModel::mcMaxStroke), "N/A");
  // A rotary motor has no stroke, so its cell reads N/A and an enabled stroke minimum rejects it
  // rather than failing the whole list.
  Bound(TMotorFrameModel::fcStroke, 1).SetEnabled(true);
  EXPECT_TRUE(Listed().empty());
  // Back on linear motors, the same enabled minimum of 0 lets L1 through.
  EXPECT_TRUE(Model().Update(gmodLinear));
  EXPECT_EQ(Listed(), std::vector<std::string>{"L1"});
}

TEST_F(MotorFrameModelTest, AutoSetupAddsOneEntryPerValueInSortOrderOnlyOnce) {
  ReadLinear({Motor("A", 0.2, {{"Mot_Fam", "1"}, {"Mot_ProdStatus", "5"}}),
              Motor("B", 0.2, {{"Mot_Fam", "2"}, {"Mot_ProdStatus", "4"}, {"Mot_Variant", "2"}}),
              Motor("C", 0.2, {{"Mot_Fam", "1"}, {"Mot_ProdStatus", "5"}})});
  // Family entries follow SortId: K37 (SortId 1) comes before K25 (SortId 5).
  EXPECT_EQ(Captions(TMotorFrameModel::fcFamily), (std::vector<std::string>{"K37", "K25"}));
  EXPECT_EQ(Captions(TMotorFrameModel::fcVariant), (std::vector<std::string>{"Standard", "Short"}));
  EXPECT_EQ(Container(TMotorFrameModel::fcStatus).Count(), 2);
  // User group entries come from the group count callback, not from the motors, so all three
  // appear.
  EXPECT_EQ(Captions(TMotorFrameModel::fcUserGroup),
            (std::vector<std::string>{"Group 0", "Group 1", "Group 2"}));
  EXPECT_EQ(Container(TMotorFrameModel::fcFamily).GetTitle(), "Motor family");

  // Families are alternatives.
  Container(TMotorFrameModel::fcFamily).GetFilterEntry(1).SetEnabled(true);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "C"}));
  // With K37 (B) also on, B joins A and C.
  Container(TMotorFrameModel::fcFamily).GetFilterEntry(0).SetEnabled(true);
  EXPECT_EQ(Listed().size(), 3u);

  // A later start (component files loaded) adds nothing for known values.
  Model().Init(MotorList);
  // The counts are unchanged after the second Init, so known values are not added twice.
  EXPECT_EQ(Container(TMotorFrameModel::fcFamily).Count(), 2);
  EXPECT_EQ(Container(TMotorFrameModel::fcUserGroup).Count(), 3);
}

TEST_F(MotorFrameModelTest, DefaultOrderGoesByFamilyActiveLengthWindingVariantThenStroke) {
  // Each motor differs from Short in one key. Fam0 leads on its family sort index despite the
  // longest slider, and Act05 leads family 1 on its primary active length. Long follows Short on
  // stroke yet precedes Var2, so variant outranks stroke; Var2 precedes TypeA, so winding type
  // outranks variant.
  ReadLinear({Motor("Long", 0.35, {{"Mot_FamSortInd", "1"}}),
              Motor("TypeA", 0.20, {{"Mot_FamSortInd", "1"}, {"Pri_WindingType", "'A'"}}),
              Motor("Short", 0.20, {{"Mot_FamSortInd", "1"}}),
              Motor("Var2", 0.20, {{"Mot_FamSortInd", "1"}, {"Mot_Variant", "2"}}),
              Motor("Act05", 0.20, {{"Mot_FamSortInd", "1"}, {"PriActLen", "0.05"}}),
              Motor("Fam0", 0.40, {{"Mot_FamSortInd", "0"}})});
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"Fam0", "Act05", "Short", "Long", "Var2", "TypeA"}));
  // IndexOf gives the motor's row in the current order.
  EXPECT_EQ(Model().IndexOf(&Linear("Long")), 3);
}

TEST_F(MotorFrameModelTest, AColumnSortFallsBackToTheDefaultOrderOnTies) {
  // MotFactNorm25 gives Strong a peak force above the other two. Those two tie on force and fall
  // back to the default order, shorter stroke first.
  ReadLinear({Motor("Strong", 0.20, {{"MotFactNorm25", "20.0"}}), Motor("WeakLong", 0.35),
              Motor("WeakShort", 0.20)});
  Model().SetSortColumn(TMotorFrameModel::mcMaxForce);
  EXPECT_EQ(Model().GetSortColumn(), TMotorFrameModel::mcMaxForce);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"WeakShort", "WeakLong", "Strong"}));
  EXPECT_EQ(Model().CellText(2, TMotorFrameModel::mcMaxForce),
            Units.ToDefaultStr(uidForce, Linear("Strong").CalcForceMaxAt25C()));
  // Row 5 is past the three listed motors, so the cell text is empty.
  EXPECT_EQ(Model().CellText(5, TMotorFrameModel::mcMotor), "");
}

TEST_F(MotorFrameModelTest, UserGroupOrderPutsGroupZeroFirstThenTheDescriptions) {
  // All read in group 1.
  ReadLinear({Motor("A", 0.30), Motor("B", 0.25), Motor("C", 0.35), Motor("D", 0.20)}, 1);
  // B also joins group 2 and C joins group 0, so their descriptions differ from the "G1" of A and
  // D.
  Linear("B").AddUserGroup(2);
  Linear("C").AddUserGroup(0);
  Model().SetSortColumn(TMotorFrameModel::mcUserGroup);
  // C is in group 0; then "G1" (A and D, equal: by stroke) before "G1, G2".
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C", "D", "A", "B"}));
  EXPECT_EQ(Model().CellText(0, TMotorFrameModel::mcUserGroup), "G0, G1");
}

} // namespace
} // namespace strovia::test
