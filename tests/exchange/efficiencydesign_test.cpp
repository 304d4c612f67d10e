/*
 * Checks one cycle of the shipped pick-and-place example against values worked out by hand.
 * TEfficiency.Update reads the recalculated segment factory, and BuildEfficiencyDocument turns the
 * result into the electric and pneumatic tables whose cells and text lines are compared.
 */
#include "analysis/efficiency.h"
#include "analysis/efficiencytable.h"
#include "exchangetestsupport.h"
#include "motion/segmentfactory.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace strovia {
namespace {

// The pick-and-place example: 60 mm out in 80 ms, 100 ms standstill, 60 mm
// back in 80 ms, 100 ms standstill.
TEST(EfficiencyDesignTest, OneCycleOfAnExampleByHand) {
  test::TWorkspaceFixture F;
  F.File().LoadFile(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");
  // Recalculate must run after loading so that the factory holds samples for the loaded design
  // before anything reads them.
  F.Workspace.Recalculate();
  const TSegmentFactory& Factory = F.Workspace.GetFactory();

  TEfficiency E;
  E.Update(Factory);
  EXPECT_NEAR(E.GetTotCycleTime(), 0.36, 1e-12);
  EXPECT_NEAR(E.GetAbsMovingDist(), 0.12, 1e-9);

  // Mean of the positive supply power, from the samples by the trapezoid
  // rule.
  double Energy = 0;
  int Segment = 0;
  for (std::int32_t I = 1; I <= Factory.GetSampleCount(); ++I) {
    const double T0 = Factory.GetValue(0, I - 1, Segment, true);
    const double T1 = Factory.GetValue(0, I, Segment, true);
    // Negative power samples count as zero, so a sample pair of -3 and 4 over 0.01 s adds (0 + 4)
    // / 2 * 0.01 = 0.02 and never lowers the energy.
    const double P0 = std::max(Factory.GetValue(40, I - 1, Segment, true), 0.0);
    const double P1 = std::max(Factory.GetValue(40, I, Segment, true), 0.0);
    Energy += (P0 + P1) / 2 * (T1 - T0);
  }
  // Dividing by the 0.36 s cycle time turns the energy of one cycle into a mean power.
  const double MeanPower = Energy / 0.36;
  // Requiring a clearly positive mean keeps the 1 % relative tolerance below from shrinking to
  // zero.
  ASSERT_GT(MeanPower, 1.0);
  EXPECT_NEAR(E.GetMeanMotorPower(), MeanPower, 0.01 * MeanPower);

  const double Electric = (E.GetMeanMotorPower() / 0.91 + 15) / 0.833;
  const TEfficiencyDocument Doc = BuildEfficiencyDocument(E, TCurrency::currencyEUR);
  const auto& Row = Doc.Electric.Rows.at(0);
  EXPECT_NEAR(Row[1].Value, Electric, 1e-9);
  EXPECT_NEAR(Row[2].Value, Electric * 8, 1e-9);
  EXPECT_NEAR(Row[3].Value, Electric * 4, 1e-9);
  EXPECT_NEAR(Row[4].Value, Electric * 8 * 0.12, 1e-9);

  // Bore 20 mm: pi * (0.01 m)² * 7 * 0.12 m per cycle, 80 million cycles.
  const auto& Bore20 = Doc.Pneumatic.Rows.at(3);
  EXPECT_EQ(Bore20[0].Text, "20");
  EXPECT_NEAR(Bore20[1].Value, 23222.652895336, 1e-6);
  EXPECT_NEAR(Bore20[3].Value, 2744.495342176, 1e-6);
  EXPECT_NEAR(Bore20[4].Value, 1372.247671088, 1e-6);
  EXPECT_NEAR(Bore20[5].Value, 527.787565803, 1e-6);
  // The 23222.65 cell prints rounded to whole units, with an apostrophe between the thousands.
  EXPECT_EQ(Bore20[1].Text, "23'223");
  EXPECT_EQ(Doc.Pneumatic.Rows.at(10)[1].Text, "580'566");
  EXPECT_EQ(Doc.MovingDistanceLine, "Total Moving Distance per Cycle: 0.120m");
  EXPECT_EQ(Doc.CycleTimeLine, "Total Cycle Time: 0.360s");
}

} // namespace
} // namespace strovia
