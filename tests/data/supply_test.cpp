/*
 * Tests of the supply list read from catalogue text. The fixture builds seven records, covering
 * duplicate names, supplies with voltage 0 that act as custom supplies, and all three supply
 * types. The tests check lookups, the custom supply kept per type, the link voltage, caption
 * updates and rejected records.
 */
#include "catalog_fixture.h"
#include "data/supdatamanager.h"
#include "script/slnumtext.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strovia {
namespace {

// Builds one supply record in catalogue text with a fixed capacitance of 0.002. The caption is
// always "Cap " plus the name, which the caption tests rely on.
std::string SupplyText(const std::string& Name, int RefId, int Type, double Volt) {
  return "[D /Name '" + Name + "' /Caption 'Cap " + Name + "' /RefId " + std::to_string(RefId) + " /SupType " +
         std::to_string(Type) + " /SupVolt " + FormatNotationDouble(Volt) + " /SupCapacitance 0.002 ]";
}

class SupplyTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The seven records, in order: the three with voltage 0 are the custom ones, Cust3a and Cust3b
    // share a type, and the second "DC48" has RefId 7 and 24 V.
    Supplies.ReadFromArray(*Text.Array(
        "[A " + SupplyText("DC48", 1, stDc, 48) + SupplyText("CustDC", 2, stDc, 0) + SupplyText("AC230", 3, stAc1Ph, 230) +
        SupplyText("Cust3a", 4, stAc3Ph, 0) + SupplyText("AC400", 5, stAc3Ph, 400) + SupplyText("Cust3b", 6, stAc3Ph, 0) +
        SupplyText("DC48", 7, stDc, 24) + " ]"));
  }
  test::TCatalogText Text;
  TSupDataManager Supplies;
};

TEST_F(SupplyTest, ListAndLookups) {
  EXPECT_EQ(Supplies.GetSupplyCount(), 7);  // no name check: both "DC48" are kept
  EXPECT_EQ(Supplies.GetSupply("DC48")->GetRefId(), 1);
  EXPECT_EQ(Supplies.GetSupplyWithRefId(7)->GetSupVolt(), 24);
  EXPECT_EQ(Supplies.GetSupplyWithRefId(99), nullptr);
  // Name lookup is case-sensitive, and with duplicate names the first record, RefId 1, is found.
  EXPECT_EQ(Supplies.GetSupply("dc48"), nullptr);
  // Indices run 0..6, so 7 is one past the end and yields null.
  EXPECT_EQ(Supplies.GetSupplyAtIndex(7), nullptr);
  EXPECT_EQ(Supplies.GetSupplyAtIndex(2)->GetCaption(), "Cap AC230");
  EXPECT_DOUBLE_EQ(Supplies.GetSupplyAtIndex(2)->GetSupCapacitance(), 0.002);
}

// Two custom three-phase records exist; the later one, Cust3b, is the one returned.
TEST_F(SupplyTest, CustomSupplyPerTypeLastOneWins) {
  EXPECT_EQ(Supplies.GetCustomSupply(stDc)->GetName(), "CustDC");
  EXPECT_EQ(Supplies.GetCustomSupply(stAc1Ph), nullptr);
  EXPECT_EQ(Supplies.GetCustomSupply(stAc3Ph)->GetName(), "Cust3b");
  EXPECT_EQ(Supplies.GetCustomSupply(3), nullptr);
  EXPECT_TRUE(Supplies.GetSupply("Cust3a")->GetIsCustomSupply());
  EXPECT_FALSE(Supplies.GetSupply("Cust3a")->GetFilteringEnabled());
  EXPECT_FALSE(Supplies.GetSupply("AC400")->GetIsCustomSupply());
  EXPECT_TRUE(Supplies.GetSupply("AC400")->GetFilteringEnabled());
}

TEST_F(SupplyTest, PhasesAndLinkVoltage) {
  struct Case {
    const char* Name;
    int Phases;
    double Link;  // CalcLinkVolt(1.1)
  };
  // DC has no phases and its link voltage is 1.1 × 48. AC link voltages use the peak: for example
  // 1.1 × 230 × √2 ≈ 357.8.
  const Case Cases[] = {{"DC48", 0, 1.1 * 48}, {"AC230", 1, 1.1 * 230 * std::sqrt(2.0)},
                        {"AC400", 3, 1.1 * 400 * std::sqrt(2.0)}};
  for (const Case& C : Cases) {
    const TSupplyData& S = *Supplies.GetSupply(C.Name);
    EXPECT_EQ(S.GetNumPh(), C.Phases) << C.Name;
    EXPECT_NEAR(S.CalcLinkVolt(1.1), C.Link, 1e-9) << C.Name;
  }
}

TEST_F(SupplyTest, CustomVoltageSetsTheCaption) {
  TSupplyData& Custom = *Supplies.GetCustomSupply(stAc3Ph);
  Custom.SetSupVolt(400);
  EXPECT_EQ(Custom.GetCaption(), "3 x 400 V AC (Custom)");
  // 400 × √2 ≈ 565.685 with a factor of 1.
  EXPECT_NEAR(Custom.CalcLinkVolt(1), 565.685, 1e-3);
  // The second argument formats the voltage in the caption: 0.4 × 1000 gives "400 mV".
  Custom.SetSupVolt(0.4, [](double V) { return FormatGeneralDouble(V * 1000) + " mV"; });
  EXPECT_EQ(Custom.GetCaption(), "3 x 400 mV AC (Custom)");
  TSupplyData& Dc = *Supplies.GetCustomSupply(stDc);
  Dc.SetSupVolt(36.5);
  EXPECT_EQ(Dc.GetCaption(), "36.5 V DC (Custom)");
  Dc.SetFilteringEnabled(true);
  EXPECT_TRUE(Dc.GetFilteringEnabled());
}

TEST_F(SupplyTest, CatalogueSupplyIgnoresVoltageAndRefusesFiltering) {
  TSupplyData& S = *Supplies.GetSupply("AC400");
  // A catalogue supply keeps its 400 V and its own caption.
  S.SetSupVolt(100);
  EXPECT_EQ(S.GetSupVolt(), 400);
  EXPECT_EQ(S.GetCaption(), "Cap AC400");
  EXPECT_ERROR_MSG(S.SetFilteringEnabled(false), "FilteringEnabled can only be set on custom supply");
}

TEST_F(SupplyTest, BadRecords) {
  TSupDataManager M;
  // Type 3 lies outside the three known types.
  EXPECT_ERROR_MSG(M.ReadFromArray(*Text.Array("[A " + SupplyText("X", 1, 3, 10) + " ]")), "Unknown supply type 3");
  EXPECT_ERROR_MSG(M.ReadFromArray(*Text.Array("[A [D /Name 'X' /Caption 'X' /RefId 1 /SupType 0 /SupVolt 10 "
                                                "/SupCapacitance 0.0 ] ]")),
                   "Invalid class typecast");  // an integer voltage
  // After both failures the manager still holds no records.
  EXPECT_EQ(M.GetSupplyCount(), 0);
}

} // namespace
} // namespace strovia
