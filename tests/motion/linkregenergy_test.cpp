/*
 * Drives the link regenerative-energy table through hand-built segment cycles and checks every row
 * it produces. TLinkCycle gives each segment a time function at 0, a power table at Power, the
 * link table at Table and one sub-function per further row. It then chains the segments and
 * updates them in the cycle's order. The tests trace exact numbers for short cycles, check balance
 * and bounds over a seeded random cycle, and keep degenerate settings finite. They also expect
 * typecast errors where a link table is missing.
 */
#include "functiontestsupport.h"
#include "motion/kinematicfunction.h"
#include "motion/linkregenergyfunction.h"
#include "motion/linkregenergysubfunction.h"
#include "support/expect_error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace strovia {
namespace {

using testing::TTestCycle;
using testing::TTestSegment;
using TRow = TLinkRegEnergyFunction::TRow;

// Function indices of the fixture: time, electrical power, the table and its
// rows 1..6 as sub-functions 3..8.
constexpr int Power = 1, Table = 2;
// Row r is read through the function at Table + r: row 0 is the table itself, row 1 is at index 3
// and row 6 at index 8.
int RowFunction(int ARow) { return Table + ARow; }

// With these defaults a full link sits at Voltage(10) = sqrt(100² + 2·10/0.01) ≈ 109.5.
struct TLinkSettings {
  double EnergyLimit = 10;
  double VoltageMax = 100;
  double Capacity = 0.01;
};

// A cycle of segments with the given relative times and electrical powers.
class TLinkCycle {
public:
  TLinkSettings Settings;
  TTestCycle Cycle;

  void Append(std::vector<double> ATimes, std::vector<double> APowers) {
    // N is one less than the number of times, so ATimes and APowers both describe samples 0..N and
    // must have the same length.
    auto& S = Cycle.Append(static_cast<std::int32_t>(ATimes.size()) - 1);
    double Start = 0;
    // Start times are absolute: the sum of the last relative time of each segment appended before.
    // S itself is skipped because its times are not set yet.
    for (const auto& Previous : Cycle.Segments)
      if (Previous.get() != &S)
        Start += Previous->Curve->Times.back();
    S.Data().SetStartTime(Start);
    S.Curve->Times = std::move(ATimes);
    S.Add<TTimeFunction>();
    S.AddTable(std::move(APowers));
    // The lambdas read Settings only when the table calls them, so settings changed after Append
    // still take effect.
    TLinkRegEnergyMethods Methods{[this] { return Settings.EnergyLimit; },
                                  [this] { return Settings.VoltageMax; },
                                  [this] { return Settings.Capacity; }};
    S.Add<TLinkRegEnergyFunction>(0, Power, Methods);
    for (int Row = 1; Row < TLinkRegEnergyFunction::RowCount; ++Row)
      S.Add<TLinkRegEnergySubFunction>(Table, Row);
  }
  void Update() {
    // UpdateFunctions finishes pass 1 of the link table in every segment before pass 2. That is
    // how the energy left at the cycle end becomes segment 0's starting energy.
    Cycle.Chain();
    Cycle.UpdateFunctions();
  }
  std::vector<double> Row(std::size_t ASegment, int ARow) {
    return Cycle.Segments.at(ASegment)->Values(RowFunction(ARow));
  }
  // Solves E = C/2·(V² − Vmax²) for V, e.g. Voltage(6) = sqrt(10000 + 1200) ≈ 105.8.
  double Voltage(double AEnergy) const {
    return std::sqrt(Settings.VoltageMax * Settings.VoltageMax + 2 * AEnergy / Settings.Capacity);
  }
};

void ExpectRow(const std::vector<double>& AActual, const std::vector<double>& AExpected,
               const char* ARow) {
  ASSERT_EQ(AActual.size(), AExpected.size()) << ARow;
  for (std::size_t I = 0; I < AActual.size(); ++I)
    EXPECT_NEAR(AActual[I], AExpected[I], 1e-9) << ARow << " sample " << I;
}

TEST(LinkRegEnergyTest, BrakesTheExcessAndStartsWithTheEnergyLeftAtTheCycleEnd) {
  TLinkCycle L;
  // 24 J regenerated in 2.5 s, then 6.5 J drawn (trapezoids of 1 s).
  L.Append({0, 1, 2, 3, 4}, {-8, -8, -8, 4, 4});
  L.Update();
  // Pass 1 ends with 6 J stored; pass 2 starts from there.
  ExpectRow(L.Row(0, TRow::rowStoredEnergy), {6, 10, 10, 10, 6}, "stored");
  // From 6 J the trapezoid steps are 8, 8, 2 and −4 J. Step 1 hits the 10 J limit and brakes 4,
  // the next steps brake 8 and 2, and step 4 falls back to 6 J. Brake power is each step's braked
  // energy over its 1 s.
  ExpectRow(L.Row(0, TRow::rowBrakeEnergy), {0, 4, 12, 14, 14}, "brake energy");
  // The pulse sums braking over consecutive braking steps and drops to 0 at step 4, which brakes
  // nothing.
  ExpectRow(L.Row(0, TRow::rowBrakePulseEnergy), {0, 4, 12, 14, 0}, "pulse");
  ExpectRow(L.Row(0, TRow::rowBrakePower), {0, 4, 8, 2, 0}, "brake power");
  ExpectRow(L.Row(0, TRow::rowSupplyEnergy), {0, 0, 0, 0, 0}, "supply energy");
  ExpectRow(L.Row(0, TRow::rowSupplyPower), {0, 0, 0, 0, 0}, "supply power");
  ExpectRow(L.Row(0, TRow::rowLinkVoltage),
            {L.Voltage(6), L.Voltage(10), L.Voltage(10), L.Voltage(10), L.Voltage(6)}, "voltage");
  // The table function itself reads as the stored energy.
  EXPECT_EQ(L.Cycle.Segments[0]->F(Table).GetValue(4), 6);
}

TEST(LinkRegEnergyTest, LaterSegmentsContinueThePreviousOneAndDrawFromTheSupply) {
  TLinkCycle L;
  L.Append({0, 1, 2}, {-6, -6, -6});
  L.Append({0, 1, 2}, {-6, 10, 10});
  L.Update();
  // Pass 1 leaves B empty, so A starts from 0, stores 6 and then 12, and brakes the 2 J above the
  // limit.
  ExpectRow(L.Row(0, TRow::rowStoredEnergy), {0, 6, 10}, "A stored");
  ExpectRow(L.Row(0, TRow::rowBrakeEnergy), {0, 0, 2}, "A brake energy");
  ExpectRow(L.Row(0, TRow::rowBrakePower), {0, 0, 2}, "A brake power");
  // B starts from A's last values. Step 1 loses 2 J and step 2 loses 10 J from 8 J, so 2 J come
  // from the supply and the link falls to 100.
  ExpectRow(L.Row(1, TRow::rowStoredEnergy), {10, 8, 0}, "B stored");
  ExpectRow(L.Row(1, TRow::rowBrakeEnergy), {2, 2, 2}, "B brake energy");
  ExpectRow(L.Row(1, TRow::rowBrakePulseEnergy), {2, 0, 0}, "B pulse");
  ExpectRow(L.Row(1, TRow::rowBrakePower), {2, 0, 0}, "B brake power");
  ExpectRow(L.Row(1, TRow::rowSupplyEnergy), {0, 0, 2}, "B supply energy");
  ExpectRow(L.Row(1, TRow::rowSupplyPower), {0, 0, 2}, "B supply power");
  ExpectRow(L.Row(1, TRow::rowLinkVoltage), {L.Voltage(10), L.Voltage(8), 100}, "B voltage");
}

TEST(LinkRegEnergyTest, BalanceHoldsAndStaysInBoundsOverARandomCycle) {
  // A fixed seed gives the same six segments on every run: 1 to 12 steps of 0.05 s each, with
  // powers between −40 and 30.
  std::mt19937 Random(20261213);
  std::uniform_real_distribution<double> PowerDist(-40, 30);
  std::uniform_int_distribution<int> CountDist(1, 12);
  TLinkCycle L;
  for (int Segment = 0; Segment < 6; ++Segment) {
    const int N = CountDist(Random);
    std::vector<double> Times, Powers;
    for (int I = 0; I <= N; ++I) {
      Times.push_back(0.05 * I);
      Powers.push_back(PowerDist(Random));
    }
    L.Append(Times, Powers);
  }
  L.Update();
  for (std::size_t K = 0; K < L.Cycle.Segments.size(); ++K) {
    auto& S = *L.Cycle.Segments[K];
    const auto Times = S.Values(0);
    const auto Powers = S.Values(Power);
    const auto Stored = L.Row(K, TRow::rowStoredEnergy);
    const auto Brake = L.Row(K, TRow::rowBrakeEnergy);
    const auto Supply = L.Row(K, TRow::rowSupplyEnergy);
    const auto Voltage = L.Row(K, TRow::rowLinkVoltage);
    for (std::size_t J = 0; J < Stored.size(); ++J) {
      EXPECT_GE(Stored[J], 0);
      EXPECT_LE(Stored[J], L.Settings.EnergyLimit);
      EXPECT_NEAR(Voltage[J], L.Voltage(Stored[J]), 1e-9);
      if (J == 0)
        continue;
      // The trapezoid of power over the step, negated so that regenerated energy is positive.
      const double Regenerated = -(Powers[J - 1] + Powers[J]) / 2 * (Times[J] - Times[J - 1]);
      const double BrakeStep = Brake[J] - Brake[J - 1];
      const double SupplyStep = Supply[J] - Supply[J - 1];
      // Only one of braking and drawing happens in a step, and the energy
      // balance closes: stored change = regenerated - braked + drawn.
      EXPECT_GE(BrakeStep, 0);
      EXPECT_GE(SupplyStep, 0);
      EXPECT_TRUE(BrakeStep == 0 || SupplyStep == 0);
      EXPECT_NEAR(Stored[J] - Stored[J - 1], Regenerated - BrakeStep + SupplyStep, 1e-9);
      // Braking happens only with a full link, drawing only with an empty one.
      if (BrakeStep > 0) {
        EXPECT_EQ(Stored[J], L.Settings.EnergyLimit);
      }
      if (SupplyStep > 0) {
        EXPECT_EQ(Stored[J], 0);
      }
    }
    // Each segment continues where the previous one ended.
    if (K == 0)
      continue;
    // Every row, the table's own at row 0 included, must carry over across the segment boundary.
    for (int Row = 0; Row < TLinkRegEnergyFunction::RowCount; ++Row)
      EXPECT_EQ(L.Row(K, Row).front(), L.Row(K - 1, Row).back()) << "row " << Row;
  }
}

TEST(LinkRegEnergyTest, DegenerateLinksStayFinite) {
  const struct {
    const char* Case;
    TLinkSettings Settings;
    std::vector<double> Times;
    std::vector<double> ExpectedBrakeEnergy;
    std::vector<double> ExpectedVoltage;
  } Cases[] = {
      // Without capacitance nothing is stored: all regenerated energy is
      // braked and the link sits at the supply voltage.
      {"no capacitance", {0, 100, 0}, {0, 1, 2}, {0, 5, 10}, {100, 100, 100}},
      // A drive limit below the supply leaves no room either.
      {"negative energy limit", {-3, 100, 0.01}, {0, 1, 2}, {0, 5, 10}, {100, 100, 100}},
      // A segment of zero duration moves no energy and has no power.
      {"zero duration", {10, 100, 0.01}, {0, 0, 0}, {0, 0, 0}, {100, 100, 100}},
  };
  // Each case gets powers of −5, so every 1 s step regenerates 5 J, and nothing is regenerated
  // when all times are 0.
  for (const auto& C : Cases) {
    TLinkCycle L;
    L.Settings = C.Settings;
    L.Append(C.Times, {-5, -5, -5});
    L.Update();
    ExpectRow(L.Row(0, TRow::rowBrakeEnergy), C.ExpectedBrakeEnergy, C.Case);
    ExpectRow(L.Row(0, TRow::rowLinkVoltage), C.ExpectedVoltage, C.Case);
    for (int Row = 0; Row < TLinkRegEnergyFunction::RowCount; ++Row)
      for (const double V : L.Row(0, Row))
        EXPECT_TRUE(std::isfinite(V)) << C.Case << " row " << Row;
  }
}

TEST(LinkRegEnergyTest, TableReadsAndSubFunctionBindingAreChecked) {
  TLinkCycle L;
  L.Append({0, 1}, {0, 0});
  L.Update();
  auto& S = *L.Cycle.Segments[0];
  // This sub-function is bound to the power table, which is not a link table, so its first update
  // fails.
  const int Wrong = S.Add(std::make_unique<TLinkRegEnergySubFunction>(Power, 1));
  EXPECT_ERROR_MSG(S.Segment->UpdateFunction(Wrong, 1), "Invalid class typecast");
  const auto& Link = static_cast<const TLinkRegEnergyFunction&>(S.F(Table));
  // All powers are 0, so the link stays empty and reads the supply voltage.
  EXPECT_EQ(Link.GetSubValue(TRow::rowLinkVoltage, 1), 100);
  // Rows run 0..6 and samples 0..1 here, so row 7, row −1 and sample 2 are all out of range.
  EXPECT_THROW(Link.GetSubValue(7, 0), std::out_of_range);
  EXPECT_THROW(Link.GetSubValue(-1, 0), std::out_of_range);
  EXPECT_THROW(Link.GetSubValue(0, 2), std::out_of_range);
}

TEST(LinkRegEnergyTest, ThePreviousSegmentMustHoldALinkTableAtTheSameIndex) {
  TTestCycle Cycle;
  auto& First = Cycle.Append(1);
  First.Add<TTimeFunction>();
  First.AddTable({0, 0});
  First.AddTable({0, 0}); // not a link table
  auto& Second = Cycle.Append(1);
  Second.Add<TTimeFunction>();
  Second.AddTable({0, 0});
  const TGetValueMethod One = [] { return 1.0; };
  Second.Add<TLinkRegEnergyFunction>(0, Power, TLinkRegEnergyMethods{One, One, One});
  Cycle.Chain();
  Second.Curve->Times = {0, 1};
  // Second's link table looks up the predecessor's function at the same index, which is a plain
  // table, so its pass-1 update fails.
  EXPECT_ERROR_MSG(Second.Segment->UpdateFunction(Table, 1), "Invalid class typecast");
}

} // namespace
} // namespace strovia
