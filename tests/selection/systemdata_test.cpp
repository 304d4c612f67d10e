#include "data/coolinginterface.h"
#include "selection/systemdata.h"
#include "support/expect_error.h"
#include "systemdata_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace strovia::test {
namespace {

class SystemDataTest : public SystemDataFixture {
protected:
  SystemDataTest() {
    // A drive at its current limit, one the motor limits and one the link
    // voltage limits (list order A, B, C).
    ReadDrives({
        {{"EloName", "'A'"}, {"RefId", "10"}, {"EloPhCurMax", "8.0"}, {"EloPropFlags", "32"}},
        {{"EloName", "'B'"}, {"RefId", "11"}, {"EloPhCurMax", "30.0"}},
        {{"EloName", "'C'"}, {"RefId", "12"}, {"EloPhCurMax", "30.0"}, {"EloGainMax", "0.5"}},
    });
    // Without iron losses the top speed is the reference velocity, the speed
    // at which the back-EMF uses up the link voltage.
    ReadLinear({{{"Mot_Name", "'MF'"},
                 {"Mot_CoolingInterface", "'CI2'"},
                 {"MotTempCalc", "80.0"},
                 {"MotLossKoeffHyst", "0.0"},
                 {"MotLossKoeffEddy", "0.0"},
                 {"PriPolePitch", "0.024"},
                 {"Mot_PropFlags", std::to_string(16384 + (1 << 22))}},
                {{"Mot_Name", "'MP'"}, {"Mot_CoolingInterface", "'CI2'"}}});
  }

  const TCoolingData& CoolingOf(const std::string& AMotor, int AIndex) {
    return *Linear(AMotor).GetCoolingInterface()->GetCoolingAtIndex(AIndex);
  }
};

TEST_F(SystemDataTest, FiguresOfOneConfiguration) {
  // The motor: force constant 10 x 1.2 at 25 C over its full active length,
  // 2 Ohm at 25 C (0.004 / K), 20 A peak; slider 0.2 kg, stator 0.5 kg.
  const double ForceConstant = 12.0;
  const double ResistanceAtCalc = 2.0 * (1 + 0.004 * (80 - 25));
  const double ResistanceAtMax = 2.0 * (1 + 0.004 * (110 - 25));
  struct TCase {
    int Drive;
    int Supply;
    double LinkVoltage;
    double Current; // A
  };
  const TCase Cases[] = {
      {0, 1, 48, 8.0},                         // the drive's 8 A
      {1, 2, 72, 20.0},                        // the motor's 20 A, though the drive has 30 A
      {2, 0, 24, 0.5 * 24 / ResistanceAtCalc}, // what the link voltage drives through the winding
  };
  for (const TCase& Case : Cases) {
    for (const TMovingPart MovingPart : {mpSlider, mpStator}) {
      for (int C = 0; C < 2; ++C) {
        SCOPED_TRACE("drive " + std::to_string(Case.Drive) + ", part " +
                     std::to_string(MovingPart) + ", cooling " + std::to_string(C));
        const TCoolingData& Cooling = CoolingOf("MF", C);
        const TSystemData System(Components(), Linear("MF"), MovingPart, Cooling, Case.Drive,
                                 Case.Supply);
        EXPECT_EQ(&System.GetDrive(), Drives.GetElectronicAtIndex(Case.Drive));
        EXPECT_EQ(&System.GetSupply(), Supplies.GetSupplyAtIndex(Case.Supply));
        EXPECT_DOUBLE_EQ(System.GetMotPhRes(), ResistanceAtCalc);
        EXPECT_DOUBLE_EQ(System.GetLinkVoltage(), Case.LinkVoltage);
        EXPECT_DOUBLE_EQ(System.GetMaxCurrent(), Case.Current);
        EXPECT_DOUBLE_EQ(System.GetMaxForce(), ForceConstant * Case.Current);
        EXPECT_DOUBLE_EQ(System.GetMaxAccl0(),
                         ForceConstant * Case.Current / (MovingPart == mpSlider ? 0.2 : 0.5));
        // Three phases at the full link voltage (gain 1, no cable).
        EXPECT_DOUBLE_EQ(System.GetMaxSpeed(),
                         3 * (Case.LinkVoltage / std::sqrt(3.0)) / (2 * ForceConstant));
        // Heat the cooling carries away from 110 C down to 25 C.
        const double Loss = (110 - 25) / Cooling.GetThermRes();
        EXPECT_DOUBLE_EQ(System.GetMaxRmsForce(),
                         std::sqrt(2 * Loss / (3 * ResistanceAtMax)) * ForceConstant);
        EXPECT_DOUBLE_EQ(System.GetShortStroke(), Linear("MF").CalcDefaultShortStroke());
        EXPECT_DOUBLE_EQ(System.GetExtendedStroke(), Linear("MF").CalcDefaultLongStroke());
        EXPECT_EQ(System.GetBestFlags(), 0);
      }
    }
  }
  // The fixture's geometry tells the two strokes apart.
  EXPECT_GT(Linear("MF").CalcDefaultLongStroke(), Linear("MF").CalcDefaultShortStroke() + 0.01);
}

TEST_F(SystemDataTest, Safety2SNeedsMotorAndDrive) {
  struct TCase {
    const char* Motor;
    int Drive;
    bool Safety2S;
  };
  const TCase Cases[] = {{"MF", 0, true}, {"MF", 1, false}, {"MP", 0, false}, {"MP", 1, false}};
  for (const TCase& Case : Cases) {
    const TSystemData System(Components(), Linear(Case.Motor), mpSlider, CoolingOf(Case.Motor, 0),
                             Case.Drive, 1);
    EXPECT_EQ(System.GetSafety2S(), Case.Safety2S) << Case.Motor << " on drive " << Case.Drive;
  }
}

TEST_F(SystemDataTest, BestFlagsChangeOnlyTheMaskedBits) {
  TSystemData System(Components(), Linear("MF"), mpSlider, CoolingOf("MF", 0), 0, 1);
  struct TStep {
    int Mask;
    int Flags;
    int Result;
  };
  const TStep Steps[] = {{1, 1, 1}, {4, 15, 5}, {2, 0, 5}, {1, 0, 4}, {15, 10, 10}, {8, 0, 2}};
  for (const TStep& Step : Steps) {
    System.SetBestFlags(Step.Mask, Step.Flags);
    EXPECT_EQ(System.GetBestFlags(), Step.Result) << Step.Mask << "/" << Step.Flags;
  }
}

TEST_F(SystemDataTest, PartsAreCheckedWhenMade) {
  Linear("MP").GetPar().SetLongint(parPriPhNr, 0, 1);
  EXPECT_ERROR_MSG(TSystemData(Components(), Linear("MP"), mpSlider, CoolingOf("MP", 0), 0, 1),
                   "Unsupported PhNr");
  EXPECT_ERROR_MSG(TSystemData(Components(), Linear("MF"), mpSlider, CoolingOf("MF", 0), 3, 1),
                   "Invalid drive index");
  EXPECT_ERROR_MSG(TSystemData(Components(), Linear("MF"), mpSlider, CoolingOf("MF", 0), 0, -1),
                   "Invalid supply index");
  // A two-phase motor is supported.
  Linear("MP").GetPar().SetLongint(parPriPhNr, 0, 2);
  EXPECT_GT(
      TSystemData(Components(), Linear("MP"), mpSlider, CoolingOf("MP", 0), 0, 1).GetMaxForce(), 0);
}

} // namespace
} // namespace strovia::test
