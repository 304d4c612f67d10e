/*
 * Tests the columns that the system data manager offers for configurations: their captions and
 * order, the text, ordering and frozen values of the named columns, the tolerance of the maximum
 * force column, and the display units of the numeric columns. Each test builds TSystemData
 * configurations through Make, which keeps them alive in Made so that references taken earlier
 * stay valid. Columns come from Manager, which is built on Units, so changing a unit default in
 * Units changes the text the columns show and read.
 */
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "selection/enumdataadaptor.h"
#include "selection/systemdata.h"
#include "selection/systemdataadaptor.h"
#include "selection/systemdatamanager.h"
#include "support/expect_error.h"
#include "systemdata_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace strovia::test {
namespace {

// Configurations made directly: two motors (one guided, stator masses 0.5
// and 0.75 kg), two drives whose ids run against their list order, two
// supplies and the two cooling variants of "CI2".
class SystemDataAdaptorTest : public SystemDataFixture {
protected:
  SystemDataAdaptorTest() {
    // Drive A has id 11 and drive B id 10, against their list order. The currents 8, 8.004 and
    // 8.0125 A give, at 12 N/A, maximum forces of 96, 96.048 and 96.15 N.
    ReadDrives(
        {{{"EloName", "'A'"}, {"RefId", "11"}, {"EloCaption", "'Drive A'"}, {"EloPhCurMax", "8.0"}},
         {{"EloName", "'B'"},
          {"RefId", "10"},
          {"EloCaption", "'Drive B'"},
          {"EloPhCurMax", "8.004"}},
         {{"EloName", "'C'"},
          {"RefId", "12"},
          {"EloCaption", "'Drive C'"},
          {"EloPhCurMax", "8.0125"}}});
    // MA and MB differ in their flags, which NamedColumns reads as guided for MA and not for MB,
    // and in their stator mass, 0.5 against 0.75 kg.
    ReadLinear(
        {{{"Mot_Name", "'MA'"}, {"Mot_CoolingInterface", "'CI2'"}, {"Mot_PropFlags", "16385"}},
         {{"Mot_Name", "'MB'"}, {"Mot_CoolingInterface", "'CI2'"}, {"PriMass", "0.75"}}});
  }

  // Each configuration is held by unique_ptr, so its address stays fixed when Made grows and the
  // returned reference outlives later calls.
  const TSystemData& Make(const std::string& AMotor, TMovingPart AMovingPart, int ACooling,
                          int ADrive, int ASupply) {
    // ACooling indexes the variants of the motor's own cooling interface; 0 is the flange variant
    // and 1 the water one.
    const TCoolingData& Cooling =
        *Linear(AMotor).GetCoolingInterface()->GetCoolingAtIndex(ACooling);
    Made.push_back(std::make_unique<TSystemData>(Components(), Linear(AMotor), AMovingPart, Cooling,
                                                 ADrive, ASupply));
    return *Made.back();
  }

  const TDataAdaptor& Adaptor(TSysDatId AId) const { return Manager.GetSystemDataAdaptor(AId); }

  TConvertDataFactory Units;
  // Units must be declared before Manager, because members are initialised in declaration order
  // and Manager is built on Units.
  TSystemDataManager Manager{Units};
  std::vector<std::unique_ptr<TSystemData>> Made;
};

TEST_F(SystemDataAdaptorTest, ColumnsInTheirOrder) {
  const char* const Captions[SysDatIdCount] = {"Motor",
                                               "Moving Part",
                                               "Cooling",
                                               "Drive",
                                               "Supply",
                                               "Guided",
                                               "Short Motor",
                                               "Stainless Steel",
                                               "ATEX",
                                               "High Clearance",
                                               "High Performance",
                                               "Extended Stroke",
                                               "Integrated Drive",
                                               "Max. Stroke",
                                               "Short Stroke",
                                               "Max. Force",
                                               "Cont. Force",
                                               "Max. Accl0",
                                               "Stator Mass",
                                               "Stator Length",
                                               "Slider Mass",
                                               "Slider Length"};
  // ASSERT stops the test here, so the loop below never indexes past the Captions array.
  ASSERT_EQ(Manager.GetAdaptorCount(), SysDatIdCount);
  for (int Id = 0; Id < SysDatIdCount; ++Id)
    EXPECT_EQ(Manager.GetSystemDataAdaptor(Id).GetCaption(), Captions[Id]);
  // Both ids just outside the valid range, one below and one at SysDatIdCount, must be rejected by
  // the static factory.
  for (const int Id : {-1, SysDatIdCount})
    EXPECT_ERROR_MSG(TSystemDataManager::CreateAdaptor(Id, Units),
                     "TSystemDataManager.Create: undefined data ID");
  EXPECT_ERROR_MSG(Manager.GetSystemDataAdaptor(SysDatIdCount), "Invalid data adaptor index");
}

// Text, order and frozen value of the named columns, for a pair of
// configurations that differ in that column only.
TEST_F(SystemDataAdaptorTest, NamedColumns) {
  struct TCase {
    TSysDatId Id;
    const TSystemData& Low;
    const TSystemData& High;
    std::string LowText;
    std::string HighText;
  };
  // The two configurations of each case differ only in the column under test, and Low must sort
  // first. In the drive case, index 1 (drive B, id 10) is the low one.
  const TCase Cases[] = {
      {sysDat_MovingPart, Make("MA", mpSlider, 0, 0, 0), Make("MA", mpStator, 0, 0, 0), "Slider",
       "Stator"},
      // Flange group (sort 0) before the water group (sort 5).
      {sysDat_Cooling, Make("MA", mpSlider, 0, 0, 0), Make("MA", mpSlider, 1, 0, 0),
       "Flange @ Plate", "Water @ Jacket"},
      // Drive B (id 10) before drive A (id 11) whatever their list order.
      {sysDat_Drive, Make("MA", mpSlider, 0, 1, 0), Make("MA", mpSlider, 0, 0, 0), "Drive B",
       "Drive A"},
      {sysDat_Supply, Make("MA", mpSlider, 0, 0, 0), Make("MA", mpSlider, 0, 0, 4), "24 V DC",
       "1 x 230 V AC"},
      {sysDat_MotPropGuidedMotor, Make("MB", mpSlider, 0, 0, 0), Make("MA", mpSlider, 0, 0, 0),
       "No", "Yes"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Adaptor(Case.Id).GetCaption());
    const TDataAdaptor& Column = Adaptor(Case.Id);
    EXPECT_EQ(Column.ObjToStr(Case.Low), Case.LowText);
    EXPECT_EQ(Column.ObjToStr(Case.High), Case.HighText);
    // Compare must return exactly -1, 0 or 1, not just any value of the right sign.
    EXPECT_EQ(Column.Compare(Case.Low, Case.High), -1);
    EXPECT_EQ(Column.Compare(Case.High, Case.Low), 1);
    EXPECT_EQ(Column.Compare(Case.Low, Case.Low), 0);
    // The frozen value holds High's value, so Low compares below it and High compares equal to it.
    const auto Frozen = Column.CreateDataValue(Case.High);
    EXPECT_EQ(Frozen->Compare(Case.Low), -1);
    EXPECT_EQ(Frozen->Compare(Case.High), 0);
  }

  // The enumeration values: the cooling type's id with its group's sort id
  // in the thousands.
  const auto Cooling = Adaptor(sysDat_Cooling).CreateDataValue(Make("MA", mpSlider, 1, 0, 0));
  // The cooling column is an enumeration column, so its values carry a number, a sort id and a
  // text.
  const auto& Water = static_cast<const TEnumDataValue&>(*Cooling);
  EXPECT_EQ(Water.GetNum(), 7);
  // This is the water group's sort id 5 times 1000 plus the Jacket type's sort id 1. GetNum above
  // gives the type's id, 7.
  EXPECT_EQ(Water.GetSid(), 5001);
  EXPECT_EQ(Water.GetStr(), "Water @ Jacket");
}

// The named columns compare without building their text; the order must
// still be the one of their values and sort keys, between configurations of
// one motor as between different motors.
TEST_F(SystemDataAdaptorTest, NamedColumnsCompareByTheirValuesAndSortKeys) {
  // 2 motors × 2 moving parts × 2 coolings × 2 supplies give 16 configurations. The cooling index
  // also serves as the drive index.
  std::vector<const TSystemData*> Systems;
  for (const char* Motor : {"MA", "MB"})
    for (const TMovingPart MovingPart : {mpSlider, mpStator})
      for (int Cooling = 0; Cooling < 2; ++Cooling)
        for (const int Supply : {0, 4})
          Systems.push_back(&Make(Motor, MovingPart, Cooling, Cooling, Supply));
  for (const TSysDatId Id :
       {sysDat_MovingPart, sysDat_Cooling, sysDat_MotPropGuidedMotor, sysDat_MotPropShortMotor,
        sysDat_MotPropStainlessSteel, sysDat_MotPropAtexMotor, sysDat_MotPropHighClearance,
        sysDat_MotPropHighPerformance, sysDat_MotPropExtendedStroke,
        sysDat_MotPropIntegratedDrive}) {
    SCOPED_TRACE(Adaptor(Id).GetCaption());
    // dynamic_cast to a reference throws if a column is not an enumeration column, which fails the
    // test.
    const auto& Column = dynamic_cast<const TEnumDataAdaptor&>(Adaptor(Id));
    const auto Key = [&Column](const TSystemData& ASystem) {
      int Num = 0, Sid = 0;
      std::string Text;
      Column.ObjToEnum(ASystem, Num, Sid, Text);
      // Sid comes first in the pair, so pairs order by sort key and fall back to the number only
      // when the sort keys are equal.
      return std::pair{Sid, Num};
    };
    for (const TSystemData* A : Systems)
      for (const TSystemData* B : Systems) {
        // Plain is the reference order, taken from comparing the key pairs.
        const int Plain = Key(*A) < Key(*B) ? -1 : (Key(*B) < Key(*A) ? 1 : 0);
        EXPECT_EQ(Column.Compare(*A, *B), Plain);
        // A value frozen from B and compared with A must give the same answer as Compare(A, B).
        EXPECT_EQ(Column.CreateDataValue(*B)->Compare(*A), Plain);
      }
  }
}

TEST_F(SystemDataAdaptorTest, EveryMotorAgreesInTheMotorColumn) {
  const TDataAdaptor& Column = Adaptor(sysDat_Motor);
  const TSystemData& A = Make("MA", mpSlider, 0, 0, 0);
  const TSystemData& B = Make("MB", mpStator, 1, 1, 1);
  EXPECT_EQ(Column.ObjToStr(A), "MA");
  EXPECT_EQ(Column.ObjToStr(B), "MB");
  // The motors' texts differ, yet the column ranks every motor as equal.
  EXPECT_EQ(Column.Compare(A, B), 0);
  EXPECT_EQ(Column.CreateDataValue(A)->Compare(B), 0);
}

// Maximum forces 12 N/A x 8 A, 8.004 A and 8.0125 A: 0.048 N apart is the
// same force, 0.15 N apart is not.
TEST_F(SystemDataAdaptorTest, MaxForceAgreesWithinItsResolution) {
  const TDataAdaptor& Column = Adaptor(sysDat_MaxForce);
  const TSystemData& At8 = Make("MA", mpSlider, 0, 0, 0);
  const TSystemData& Near = Make("MA", mpSlider, 0, 1, 0);
  const TSystemData& Far = Make("MA", mpSlider, 0, 2, 0);
  // The differences are 12 × 0.004 = 0.048 N and 12 × 0.0125 = 0.15 N.
  ASSERT_NEAR(Near.GetMaxForce() - At8.GetMaxForce(), 0.048, 1e-9);
  ASSERT_NEAR(Far.GetMaxForce() - At8.GetMaxForce(), 0.15, 1e-9);
  // 0.048 N is within the column's resolution, so the forces compare equal in both directions.
  EXPECT_EQ(Column.Compare(At8, Near), 0);
  EXPECT_EQ(Column.Compare(Near, At8), 0);
  EXPECT_EQ(Column.Compare(At8, Far), -1);
  // The frozen value of Far lies above At8, so At8 compares below it.
  EXPECT_EQ(Column.CreateDataValue(Far)->Compare(At8), -1);
  EXPECT_EQ(Column.CreateDataValue(At8)->Compare(Near), 0);
}

// Figures and motor parameters read and show their values in the display
// unit of their dimension.
TEST_F(SystemDataAdaptorTest, NumericColumnsSpeakTheDisplayUnit) {
  // Both configurations move the stator, so acceleration is divided by the stator masses 0.5 and
  // 0.75 kg.
  const TSystemData& A = Make("MA", mpStator, 0, 0, 0);
  const TSystemData& B = Make("MB", mpStator, 0, 0, 0);
  struct TCase {
    TSysDatId Id;
    double ValueA;
    double ValueB;
  };
  // 12 N/A × 8 A / 0.5 kg = 192 and 12 × 8 / 0.75 = 128.
  const TCase Cases[] = {
      {sysDat_MaxStroke, A.GetExtendedStroke(), B.GetExtendedStroke()},
      {sysDat_ShortStroke, A.GetShortStroke(), B.GetShortStroke()},
      {sysDat_MaxForce, A.GetMaxForce(), B.GetMaxForce()},
      {sysDat_ContForce, A.GetMaxRmsForce(), B.GetMaxRmsForce()},
      {sysDat_MaxAccl0, 12 * 8 / 0.5, 12 * 8 / 0.75},
      {sysDat_StatorMass, 0.5, 0.75},
      {sysDat_StatorLength, 0.13, 0.13},
      {sysDat_SliderMass, 0.2, 0.2},
      {sysDat_SliderLength, 0.26, 0.26},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Adaptor(Case.Id).GetCaption());
    const auto& Column = dynamic_cast<const TSystemDoubleDataAdaptor&>(Adaptor(Case.Id));
    EXPECT_DOUBLE_EQ(Column.ObjToVal(A), Case.ValueA);
    EXPECT_DOUBLE_EQ(Column.ObjToVal(B), Case.ValueB);
    // The text must match the unit factory's default formatting for the column's unit.
    EXPECT_EQ(Column.ObjToStr(A), Units.ToDefaultStr(Column.GetUnitId(), Case.ValueA));
  }

  const auto& Mass = dynamic_cast<const TSystemDoubleDataAdaptor&>(Adaptor(sysDat_StatorMass));
  EXPECT_EQ(Mass.Compare(A, B), -1);
  // The default mass unit shows grams, so 0.75 kg reads "750 g". A bare "750" is read in grams,
  // while an explicit "2 kg" overrides the default.
  EXPECT_EQ(Mass.ObjToStr(B), "750 g");
  EXPECT_DOUBLE_EQ(Mass.StrToVal("750"), 0.75);
  EXPECT_DOUBLE_EQ(Mass.StrToVal("2 kg"), 2.0);
  // The adaptors read the shared Units, so after this call both their text and bare input switch
  // to kilograms.
  Units.SetDefault(uidMass, 2); // kg
  EXPECT_EQ(Mass.ObjToStr(B), "0.75 kg");
  EXPECT_DOUBLE_EQ(Mass.StrToVal("0.5"), 0.5);
  // Text that names no value of the dimension reads as 0.
  EXPECT_DOUBLE_EQ(Mass.StrToVal("heavy"), 0.0);
  EXPECT_DOUBLE_EQ(Mass.StrToVal("3 parsecs"), 0.0);
}

} // namespace
} // namespace strovia::test
