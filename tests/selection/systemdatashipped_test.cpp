/*
 * Checks the system configuration table built from the shipped catalogue. Enumerating it into a
 * filter engine must raise no warnings, give over a thousand configurations and register one
 * engine object per configuration. Each configuration's figures must equal those of a
 * configuration rebuilt on its own from the same motor, moving part, cooling, drive index and
 * supply index. Each configuration is also checked against its motor's and drive's limits. The
 * last part checks that the motor groups in result group 1 hold only their own motor's
 * configurations and together match the table's count.
 */
#include "data/coolinginterface.h"
#include "data/paramid.h"
#include "data/shipped_catalog.h"
#include "selection/filtermodelmanager.h"
#include "selection/systemdatatable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Adds nothing to its base; it only gives the shipped-catalogue tests a suite name of their own.
class ShippedSystemData : public ShippedCatalogSuite {};

// The table shares each figure among the configurations with the same parts;
// every configuration must still carry exactly what it computes on its own.
TEST_F(ShippedSystemData, SharedFiguresEqualThoseOfEachConfiguration) {
  // Collects every warning the table reports through its callback; the shipped catalogue must
  // produce none.
  std::vector<std::string> Warnings;
  TSystemDataTable Table(TSystemComponents::Of(Catalog()),
                         [&](const std::string& AText) { Warnings.push_back(AText); });
  TFilterModelManager Engine;
  // Enumerate fills both the table and the engine, so afterwards their counts must agree.
  Table.Enumerate(Engine);
  EXPECT_TRUE(Warnings.empty());
  ASSERT_GT(Table.GetCount(), 1000);
  EXPECT_EQ(Engine.GetObjectCount(), Table.GetCount());

  // A second component set built the same way from the catalogue, used to compute each
  // configuration apart from the table.
  const TSystemComponents Components = TSystemComponents::Of(Catalog());
  for (int I = 0; I < Table.GetCount(); ++I) {
    const TSystemData& Shared = Table.GetConfiguration(I);
    const TSystemData Own(Components, Shared.GetMotor(), Shared.GetMovingPart(),
                          Shared.GetCooling(), Shared.GetDriveIndex(), Shared.GetSupplyIndex());
    SCOPED_TRACE(Shared.GetMotor().GetName() + " / " + Shared.GetDrive().GetEloName() + " / " +
                 Shared.GetSupply().GetName());
    // Compared by address: the rebuilt configuration must resolve its drive and supply indices to
    // the very objects the shared one uses.
    EXPECT_EQ(&Own.GetDrive(), &Shared.GetDrive());
    EXPECT_EQ(&Own.GetSupply(), &Shared.GetSupply());
    // Exact equality, not a tolerance: a shared figure must be the same number the configuration
    // computes alone.
    EXPECT_EQ(Own.GetMotPhRes(), Shared.GetMotPhRes());
    EXPECT_EQ(Own.GetLinkVoltage(), Shared.GetLinkVoltage());
    EXPECT_EQ(Own.GetMaxCurrent(), Shared.GetMaxCurrent());
    EXPECT_EQ(Own.GetMaxForce(), Shared.GetMaxForce());
    EXPECT_EQ(Own.GetMaxAccl0(), Shared.GetMaxAccl0());
    EXPECT_EQ(Own.GetShortStroke(), Shared.GetShortStroke());
    EXPECT_EQ(Own.GetExtendedStroke(), Shared.GetExtendedStroke());
    EXPECT_EQ(Own.GetMaxSpeed(), Shared.GetMaxSpeed());
    EXPECT_EQ(Own.GetMaxRmsForce(), Shared.GetMaxRmsForce());
    EXPECT_EQ(Own.GetSafety2S(), Shared.GetSafety2S());
    // Stops at the first configuration with a failure, so a mismatch that hits every configuration
    // does not flood the output with over a thousand traces.
    if (::testing::Test::HasFailure())
      break;
  }
}

// What the shipped catalogue offers: every configuration is a physically
// usable system, only visible motors and drives (or a motor's built-in
// drive) take part, and every motor's group holds its own configurations.
TEST_F(ShippedSystemData, ConfigurationsOfTheShippedCatalogue) {
  TSystemDataTable Table(TSystemComponents::Of(Catalog()));
  TFilterModelManager Engine;
  Table.Enumerate(Engine);

  std::set<std::string> Motors;
  for (int I = 0; I < Table.GetCount(); ++I) {
    const TSystemData& System = Table.GetConfiguration(I);
    const TMotorData& Motor = System.GetMotor();
    Motors.insert(Motor.GetName());
    SCOPED_TRACE(Motor.GetName() + " / " + System.GetDrive().GetEloName() + " / " +
                 System.GetSupply().GetName());
    EXPECT_TRUE(Motor.GetVisible());
    // A positive integrated drive id marks a built-in drive, which may take part even when it is
    // hidden.
    const bool BuiltIn = Motor.GetPar().GetLongint(parMot_IntegratedDriveId, 0) > 0;
    EXPECT_TRUE(System.GetDrive().GetVisible() || BuiltIn);
    EXPECT_TRUE(Motor.IsDriveSupported(System.GetDrive()));
    // The custom drive is paired only with its default supply; any other drive must accept the
    // supply it is paired with.
    if (System.GetDrive().GetIsCustomDrive())
      EXPECT_EQ(System.GetSupply().GetRefId(), System.GetDrive().GetEloSupTypeDef());
    else
      EXPECT_TRUE(System.GetDrive().IsSupplySupported(System.GetSupply()));
    EXPECT_TRUE(std::isfinite(System.GetMaxSpeed()));
    // The current is bounded by both the drive's and the motor's maximum phase current.
    EXPECT_LE(System.GetMaxCurrent(), System.GetDrive().GetEloPhCurMax());
    EXPECT_LE(System.GetMaxCurrent(), Motor.GetPar().GetDouble(parPriPhCurMax, 0));
    EXPECT_GE(System.GetExtendedStroke(), System.GetShortStroke());
    if (System.GetSupply().GetIsCustomSupply())
      continue; // no voltage until the user sets one
    // Only configurations on a catalogue supply, which has a voltage, must reach positive force,
    // speed and RMS force.
    EXPECT_GT(System.GetMaxForce(), 0);
    EXPECT_GT(System.GetMaxSpeed(), 0);
    EXPECT_GT(System.GetMaxRmsForce(), 0);
  }
  // The discontinued stator shows no motor; every other visible linear motor
  // has configurations.
  const TMotDataManager& List = Catalog().GetMotData();
  for (int I = 0; I < List.LinearMotorCount(); ++I) {
    const TMotorData& Motor = *List.GetLinearMotorAtIndex(I);
    // Visible motors without the semi-finished flag must appear among the configurations' motor
    // names; every other linear motor must not.
    const bool Expected = Motor.GetVisible() && !Motor.HasPropFlag(mpfSemifinished);
    EXPECT_EQ(Motors.count(Motor.GetName()) == 1, Expected) << Motor.GetName();
  }

  // Result group 1 holds one item per motor, captioned with the motor's name.
  const TResultGroup& Group = Engine.GetResultGroup(1);
  int Total = 0;
  for (int I = 0; I < Group.GetItemCount(); ++I) {
    const TResultGroupItem& Item = Group.GetItem(I);
    for (const TFilterObject* Object : Item.GetObjectList())
      EXPECT_EQ(ItemAs<TSystemData>(Object->GetItem()).GetMotor().GetName(), Item.GetCaption());
    Total += static_cast<int>(Item.GetObjectList().size());
  }
  // The groups together must hold as many objects as the table has configurations.
  EXPECT_EQ(Total, Table.GetCount());
}

} // namespace
} // namespace strovia::test
