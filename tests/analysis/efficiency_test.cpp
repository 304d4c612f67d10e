/*
 * Tests TEfficiency and the tables built from it. It checks the power, electricity and air
 * consumption formulas against hand-computed numbers, the number format of table cells, and the
 * document with one linear motor row and one row per pneumatic bore. A currency switch may change
 * only the cost column, its header and its footnote. Cost factors are read from a settings
 * dictionary and written back into it, keeping keys the code does not know.
 */
#include "analysis/efficiency.h"
#include "analysis/efficiencytable.h"
#include "script/error.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace strovia {
namespace {

// A cycle of 0.8 s moving 0.24 m in all with a mean supply power of 40 W.
TEfficiency SampleCycle() {
  TEfficiency Efficiency;
  // Arguments in the order mean supply power, moving distance, cycle time.
  Efficiency.SetCycleValues(40.0, 0.24, 0.8);
  return Efficiency;
}

TEST(EfficiencyTest, FormulasMatchHandComputedValues) {
  const TEfficiency E = SampleCycle();
  // (40 / 0.91 + 15) / 0.833
  EXPECT_NEAR(E.CalcMeanLinearMotorElectricPower(), 70.775562972, 1e-8);
  // 70.775562972 W × 8000 h a year is 566'204 Wh, about 566.2 kWh.
  EXPECT_NEAR(E.CalcElectricityConsumption(70.775562972), 566.204503776, 1e-8);
  // Bore 20 mm: pi * 0.01^2 m² * 7 * 0.24 m per cycle, 36'000'000 cycles a year.
  EXPECT_NEAR(E.CalcAirConsumption(20), 19000.352368911, 1e-8);
  // A bore of 100 has 25 times the area of a bore of 20, so 25 × 19000.352 = 475008.809.
  EXPECT_NEAR(E.CalcAirConsumption(100), 475008.809222777, 1e-6);

  TEfficiency Idle;
  // A cycle of zero time and zero distance gives zero air consumption, and the motor power keeps
  // only its fixed 15 W part.
  Idle.SetCycleValues(0, 0, 0);
  EXPECT_EQ(Idle.CalcAirConsumption(20), 0);
  EXPECT_NEAR(Idle.CalcMeanLinearMotorElectricPower(), 15 / 0.833, 1e-12);
}

// The number of decimals depends on the input, not on the rounded value. Below 1 there are two
// decimals, so 0.999 becomes "1.00". From 1 to below 10 there is one, so 9.96 becomes "10.0". From
// 10 up there are none, so 999.6 becomes "1'000". Thousands are grouped with apostrophes,
// negatives keep two decimals, and infinity or NaN show "N/A".
TEST(EfficiencyTest, NumberFormatOfTheTableCells) {
  const std::vector<std::pair<double, std::string>> Cases = {
      {0.5, "0.50"},
      {0, "0.00"},
      {0.004, "0.00"},
      {0.999, "1.00"},
      {1, "1.0"},
      {5, "5.0"},
      {9.94, "9.9"},
      {9.96, "10.0"},
      {10, "10"},
      {50, "50"},
      {999.4, "999"},
      {999.6, "1'000"},
      {12345.6, "12'346"},
      {566.2, "566"},
      {1234567, "1'234'567"},
      {-5, "-5.00"},
      {-1234.5, "-1'234.50"},
      {std::numeric_limits<double>::infinity(), "N/A"},
      {std::nan(""), "N/A"},
  };
  for (const auto& [Value, Text] : Cases)
    EXPECT_EQ(FormatEfficiencyNumber(Value), Text) << Value;
}

// Collects the texts of a row, so a whole row can be compared at once.
std::vector<std::string> Texts(const std::vector<TEfficiencyCell>& ARow) {
  std::vector<std::string> Result;
  for (const TEfficiencyCell& Cell : ARow)
    Result.push_back(Cell.Text);
  return Result;
}

TEST(EfficiencyTest, DocumentOfOneCycle) {
  const TEfficiencyDocument Doc = BuildEfficiencyDocument(SampleCycle(), TCurrency::currencyEUR);
  EXPECT_EQ(Doc.Title, "Efficiency and CO2 Emission");
  EXPECT_EQ(Doc.MovingDistanceLine, "Total Moving Distance per Cycle: 0.240m");
  EXPECT_EQ(Doc.CycleTimeLine, "Total Cycle Time: 0.800s");

  EXPECT_EQ(Doc.Electric.Caption, "Linear Motor (Kavrel)");
  EXPECT_EQ(Doc.Electric.Headers.back(), "Electricity Costs\rper Year (5)\r[EUR]");
  ASSERT_EQ(Doc.Electric.Rows.size(), 1u);
  // 566.2 kWh × 0.5 kg/kWh gives 283 kg, and × 0.12 EUR/kWh gives 67.94 EUR, shown as "68".
  EXPECT_EQ(Texts(Doc.Electric.Rows[0]),
            (std::vector<std::string>{"40", "71", "566", "283", "68"}));
  EXPECT_NEAR(Doc.Electric.Rows[0][4].Value, 67.944540454, 1e-8);
  EXPECT_EQ(Doc.Electric.Footnotes,
            (std::vector<std::string>{"1) Mean Supply Value calculated by Kavrel Rerovadu",
                                      // What the formula computes: / 0.91 and + 15 W, then / 0.833.
                                      "2) Linear Motor plus Drive (+10%,+15W) and Supply (+20%)",
                                      "3) Continuous operation (8000h/year)",
                                      "4) CO2 Emission Factor: 0.5 kg/kWh",
                                      "5) Energy Cost Factor: 0.12 EUR/kWh"}));

  EXPECT_EQ(Doc.Pneumatic.Caption, "Pneumatic Cylinder");
  // One row per entry of PneumaticBores: row 0 is bore 10, row 3 bore 20, row 10 bore 100.
  ASSERT_EQ(Doc.Pneumatic.Rows.size(), PneumaticBores.size());
  EXPECT_EQ(Doc.Pneumatic.Headers.size(), 6u);
  // Bore 20: 19'000 Nm³ a year, 10 % more with losses; 2'470 kWh.
  EXPECT_EQ(Texts(Doc.Pneumatic.Rows[3]),
            (std::vector<std::string>{"20", "20'900", "309", "2'470", "1'235", "475"}));
  EXPECT_EQ(Texts(Doc.Pneumatic.Rows[0])[0], "10");
  EXPECT_EQ(Texts(Doc.Pneumatic.Rows[10])[0], "100");
  // 475008.809 Nm³ × 0.025 = 11875.22.
  EXPECT_NEAR(Doc.Pneumatic.Rows[10][5].Value, 11875.220230569, 1e-6);
  EXPECT_EQ(
      Doc.Pneumatic.Footnotes,
      (std::vector<std::string>{
          "1) Air Pressure: 6 bar, continuous operation (8000h/year), leakage and "
          "distribution losses: 10%",
          "2) Electricity Consumption Factor: 0.13 kWh/Nm3", "3) CO2 Emission Factor: 0.5 kg/kWh",
          "4) Air Production Cost Factor: 0.025 EUR/Nm3 (According to pneumatic suppliers, "
          "including electricity costs)"}));
  EXPECT_EQ(Doc.ClosingTexts.front(),
            "The program result may be seen as a recommendation for choice of components.");
}

TEST(EfficiencyTest, ACurrencySwitchChangesOnlyTheCosts) {
  TEfficiency E = SampleCycle();
  const TEfficiencyDocument Eur = BuildEfficiencyDocument(E, TCurrency::currencyEUR);
  const TEfficiencyDocument Usd = BuildEfficiencyDocument(E, TCurrency::currencyUSD);

  // Everything but the cost column, its header and the cost footnote.
  const auto Same = [](const TEfficiencyTable& A, const TEfficiencyTable& B) {
    const std::size_t Cost = A.Headers.size() - 1;
    for (std::size_t Row = 0; Row < A.Rows.size(); ++Row)
      for (std::size_t Column = 0; Column < Cost; ++Column)
        EXPECT_EQ(A.Rows[Row][Column].Text, B.Rows[Row][Column].Text);
    EXPECT_EQ(std::vector(A.Headers.begin(), A.Headers.end() - 1),
              std::vector(B.Headers.begin(), B.Headers.end() - 1));
    EXPECT_EQ(std::vector(A.Footnotes.begin(), A.Footnotes.end() - 1),
              std::vector(B.Footnotes.begin(), B.Footnotes.end() - 1));
  };
  Same(Eur.Electric, Usd.Electric);
  Same(Eur.Pneumatic, Usd.Pneumatic);
  EXPECT_EQ(Eur.ClosingTexts, Usd.ClosingTexts);

  EXPECT_EQ(Usd.Electric.Headers.back(), "Electricity Costs\rper Year (5)\r[USD]");
  EXPECT_EQ(Usd.Pneumatic.Headers.back(), "Air Costs\rper Year (4)\r[USD]");
  // In USD, 566.2 × 0.16 = 90.6, shown as "91", and 19000.35 × 0.034 = 646.
  EXPECT_EQ(Texts(Usd.Electric.Rows[0])[4], "91");
  EXPECT_EQ(Texts(Usd.Pneumatic.Rows[3])[5], "646");
  EXPECT_EQ(Usd.Electric.Footnotes.back(), "5) Energy Cost Factor: 0.16 USD/kWh");
  EXPECT_EQ(Usd.Pneumatic.Footnotes.back(),
            "4) Air Production Cost Factor: 0.034 USD/Nm3 (According to pneumatic suppliers, "
            "including electricity costs)");

  // The switch is not a change of the stored factors.
  EXPECT_EQ(E.GetCostFactor(TCostFactor::cfElectricalEnergy, TCurrency::currencyEUR), 0.12);
  // Changing the USD air factor to 0.05 gives 19000.35 × 0.05 = 950 in USD, while the EUR cost
  // stays 475.
  E.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyUSD, 0.05);
  EXPECT_EQ(Texts(BuildEfficiencyDocument(E, TCurrency::currencyUSD).Pneumatic.Rows[3])[5], "950");
  EXPECT_EQ(Texts(BuildEfficiencyDocument(E, TCurrency::currencyEUR).Pneumatic.Rows[3])[5], "475");
}

class EfficiencySettingsTest : public ::testing::Test {
protected:
  // The decoded root must be a dictionary, since CheckedCast is applied to it.
  TRef<TSLDictionary> Decode(const std::string& AText) {
    return TRef<TSLDictionary>(
        CheckedCast<TSLDictionary>(Storage.DecodeStringToObject(AText).Get()));
  }
  std::string Encode(TSLDictionary& ADict) { return Storage.EncodeObjectToString(&ADict); }

  // Lists all four factors in a fixed order: electricity EUR, electricity USD, air EUR, air USD.
  static std::vector<double> Factors(const TEfficiency& AEfficiency) {
    using enum TCostFactor;
    using enum TCurrency;
    return {AEfficiency.GetCostFactor(cfElectricalEnergy, currencyEUR),
            AEfficiency.GetCostFactor(cfElectricalEnergy, currencyUSD),
            AEfficiency.GetCostFactor(cfCompressedAir, currencyEUR),
            AEfficiency.GetCostFactor(cfCompressedAir, currencyUSD)};
  }

  TStorageManager Storage;
};

// Missing sections or currencies keep their defaults, and a currency the code does not use, such
// as GBP, is ignored. A value of the wrong type throws. After the throw, all four factors are the
// defaults, including the valid EUR 0.3 from the same file.
TEST_F(EfficiencySettingsTest, ReadsWhateverExistsAndKeepsTheDefaultsOtherwise) {
  struct TCase {
    const char* Text;
    std::vector<double> Expected;
  };
  const std::vector<TCase> Cases = {
      {"[D ]", {0.12, 0.16, 0.025, 0.034}},
      {"[D /EnergyCosts [D ] ]", {0.12, 0.16, 0.025, 0.034}},
      {"[D /EnergyCosts [D /Electrical [D /USD 0.2 ] ] ]", {0.12, 0.2, 0.025, 0.034}},
      {"[D /EnergyCosts [D /CompressedAir [D /EUR 0.03 /USD 0.04 ] ] ]", {0.12, 0.16, 0.03, 0.04}},
      {"[D /EnergyCosts [D /Electrical [D /EUR 1.0 ] /CompressedAir [D /GBP 9.0 ] ] ]",
       {1.0, 0.16, 0.025, 0.034}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TEfficiency E;
    E.ReadCostFactors(*Decode(Case.Text));
    EXPECT_EQ(Factors(E), Case.Expected);
  }

  TEfficiency E;
  EXPECT_THROW(E.ReadCostFactors(*Decode("[D /EnergyCosts [D /Electrical [D /EUR 0.3 ] "
                                         "/CompressedAir [D /USD 'cheap' ] ] ]")),
               EStroviaError);
  EXPECT_EQ(Factors(E), (std::vector<double>{0.12, 0.16, 0.025, 0.034}));
}

// Writing merges into the target dictionary. Keys the code does not use (GBP, Heating, the root
// Currency) stay, and missing factors are added after the existing keys, as the expected encoding
// shows. Reading the written root again gives the same four factors.
TEST_F(EfficiencySettingsTest, RoundTripKeepsUnknownKeys) {
  const std::string File = "[D /EnergyCosts [D /Electrical [D /EUR 0.3 /GBP 0.25 ] "
                           "/Heating [D /EUR 0.09 ] ] /Currency 'USD' ]";
  TEfficiency E;
  E.ReadCostFactors(*Decode(File));
  E.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyEUR, 0.02);

  // Written into the fresh root the settings file is saved from.
  const auto Fresh = MakeRef<TSLDictionary>();
  E.WriteCostFactors(*Fresh);
  EXPECT_EQ(
      Encode(*Fresh),
      Encode(*Decode("[D /EnergyCosts [D /Electrical [D /EUR 0.3 /GBP 0.25 /USD 0.16 ] "
                     "/Heating [D /EUR 0.09 ] /CompressedAir [D /EUR 0.02 /USD 0.034 ] ] ]")));

  // Written back into the root it was read from.
  const auto Same = Decode(File);
  E.WriteCostFactors(*Same);
  TEfficiency Again;
  Again.ReadCostFactors(*Same);
  EXPECT_EQ(Factors(Again), Factors(E));
  EXPECT_EQ(Same->GetStrWithName("Currency"), "USD");
  const auto& Costs = *CheckedCast<TSLDictionary>(Same->GetObjWithName("EnergyCosts"));
  EXPECT_TRUE(Costs.NameExists("Heating"));
  EXPECT_EQ(CheckedCast<TSLDictionary>(Costs.GetObjWithName("Electrical"))->GetFloatWithName("GBP"),
            0.25);

  // Without anything read, the defaults are written.
  const auto Plain = MakeRef<TSLDictionary>();
  TEfficiency().WriteCostFactors(*Plain);
  EXPECT_EQ(Encode(*Plain),
            Encode(*Decode("[D /EnergyCosts [D /Electrical [D /EUR 0.12 /USD "
                           "0.16 ] /CompressedAir [D /EUR 0.025 /USD 0.034 ] ] ]")));
}

} // namespace
} // namespace strovia
