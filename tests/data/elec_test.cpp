/*
 * Tests the drive manager TEloDataManager and its TElecData records, product-status captions, and
 * the consistency of the shipped drives and supplies. ReadFromArray takes an array, a name prefix
 * and a user-group index. Each test reads one or more arrays built by DriveText, then checks
 * lookups, defaults, flags, motor and supply matching, and the custom-drive setters. The last test
 * reads the shipped base file and two component files with their own prefixes and with groups 0, 1
 * and 2. It then checks ranges and links that every drive must satisfy.
 */
#include "catalog_fixture.h"
#include "data/elodatamanager.h"
#include "data/productstatus.h"
#include "data/supdatamanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace strovia {
namespace {

// A drive record with every required key; Extra holds "/Key value" pairs
// that replace the default of that key or add an optional one, and a value
// "-" drops the key.
std::string DriveText(const std::string& Name, int RefId, int PropFlags, const std::string& Extra = "") {
  // Fields keeps its order in the output: the defaults first, then any added keys in the order
  // Extra gives them.
  std::vector<std::pair<std::string, std::string>> Fields = {
      {"EloName", "'" + Name + "'"}, {"RefId", std::to_string(RefId)}, {"EloPropFlags", std::to_string(PropFlags)},
      {"EloDcLinkVoltMin", "24.0"}, {"EloDcLinkVoltMax", "85.0"}, {"EloGainMax", "0.93"},
      {"EloPhCurMax", "15.0"}, {"EloSupTypeDef", "3"}, {"EloTempComSup", "0"}, {"EloParEditMode", "0"},
      {"EloThermModellCalc", "0"}, {"EloZkCapPerAxis", "0.0015"}, {"EloCaption", "'Drive " + Name + "'"},
      {"EloSupportSup", "4"}, {"EloSupVoltDefCust", "72.0"}};
  // Extra is split on whitespace, so a value given there cannot contain a space; the default
  // caption can, because it never passes through this loop.
  std::istringstream In(Extra);
  std::string Key, Value;
  while (In >> Key >> Value) {
    // Drops the leading slash so the key matches the names in Fields.
    Key = Key.substr(1);
    auto It = std::find_if(Fields.begin(), Fields.end(), [&](const auto& F) { return F.first == Key; });
    if (It == Fields.end()) Fields.emplace_back(Key, Value);
    else It->second = Value;
  }
  std::string Text = "[D";
  for (const auto& [K, V] : Fields)
    if (V != "-") Text += " /" + K + " " + V;
  return Text + " ]";
}

class ElecTest : public ::testing::Test {
protected:
  TEloDataManager Drives;
  test::TCatalogText Text;
};

TEST_F(ElecTest, OptionalKeysTakeTheirDefaults) {
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0) + " ]"), "", 0);
  const TElecData& D = *Drives.GetElectronic("D1");
  EXPECT_EQ(D.GetSortId(), 0);
  EXPECT_EQ(D.GetProductStatus(), psUnknown);
  EXPECT_EQ(D.GetEloSupportCurve(), 0);
  EXPECT_DOUBLE_EQ(D.GetEloDcLinkVoltDef(), 85.0);  // falls back to the maximum
  EXPECT_FALSE(D.GetEloThermModelCalc());
  // Families 0 to 7 all report an empty sub-index set when no support key is given.
  for (int F = 0; F < 8; ++F) EXPECT_EQ(D.GetSupportMotFam(F), 0);
  EXPECT_TRUE(D.GetVisible());
  EXPECT_TRUE(D.GetFilteringEnabled());
  EXPECT_FALSE(D.GetIsCustomDrive());
  EXPECT_EQ(D.GetEloCaption(), "Drive D1");
}

TEST_F(ElecTest, ThermalModelFlagIsTrueOnlyForOne) {
  // Only exactly 1 reads as true; 2 does not count as set.
  for (const auto& [Value, Expected] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
    TEloDataManager M;
    M.ReadFromArray(*Text.Array("[A " + DriveText("D", 1, 0, "/EloThermModellCalc " + std::to_string(Value)) + " ]"),
                    "", 0);
    EXPECT_EQ(M.GetElectronic("D")->GetEloThermModelCalc(), Expected) << Value;
  }
}

TEST_F(ElecTest, MissingRequiredKeyOrWrongKindStopsTheRead) {
  // The second record lacks "EloCaption": the first stays, the third is never read.
  const std::string Broken = DriveText("D2", 2, 0, "/EloCaption -");
  EXPECT_THROW(Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0) + " " + Broken + " " +
                                                DriveText("D3", 3, 0) + " ]"),
                                    "", 0),
               EStroviaError);
  // The first record is still present after the throw, so a failed read keeps the records it had
  // already added.
  EXPECT_EQ(Drives.GetCount(), 1);
  // 1.0 is a real number where an integer is expected, which gives the runtime's type error.
  EXPECT_ERROR_MSG(Drives.ReadFromArray(*Text.Array("[A " + DriveText("D4", 4, 0, "/EloProdStatus 1.0") + " ]"), "", 0),
                   "Invalid class typecast");
}

TEST_F(ElecTest, LookupsAndPrefix) {
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 7, 0) + " " + DriveText("D2", 3, 0) + " ]"), "X-", 0);
  EXPECT_EQ(Drives.GetCount(), 2);
  // The default is the first record in the array, X-D1 with RefId 7, not the record with the
  // lowest RefId, which is 3.
  EXPECT_EQ(Drives.GetDefaultElectronic()->GetEloName(), "X-D1");
  // The prefix is part of the stored name, so only X-D2 finds this record.
  EXPECT_EQ(Drives.GetElectronic("X-D2")->GetRefId(), 3);
  EXPECT_EQ(Drives.GetElectronic("D2"), nullptr);
  EXPECT_EQ(Drives.GetElectronic("x-d2"), nullptr);  // case-sensitive
  EXPECT_EQ(Drives.GetElectronicWithRefId(7)->GetEloName(), "X-D1");
  EXPECT_EQ(Drives.GetIndexOfElectronicWithRefId(3), 1);
  EXPECT_EQ(Drives.GetIndexOfElectronicWithRefId(99), -1);
  EXPECT_EQ(Drives.GetElectronicWithRefId(99), nullptr);
  // Any index outside 0 to count minus 1 gives null.
  EXPECT_EQ(Drives.GetElectronicAtIndex(2), nullptr);
  EXPECT_EQ(Drives.GetElectronicAtIndex(-1), nullptr);
  EXPECT_EQ(TEloDataManager().GetDefaultElectronic(), nullptr);
}

TEST_F(ElecTest, DuplicateNameOnlyAddsTheUserGroup) {
  // Loaded from a group-1 file, then met again in groups 2 and 200.
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0, "/EloPhCurMax 15.0") + " ]"), "", 1);
  // This record has a different RefId, but only its group is merged into the existing D1.
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 2, 0) + " ]"), "", 2);
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 2, 0) + " ]"), "", 200);
  ASSERT_EQ(Drives.GetCount(), 1);
  const TElecData& D = *Drives.GetElectronic("D1");
  EXPECT_EQ(D.GetRefId(), 1);  // the first file's data stay
  EXPECT_EQ(D.GetUserGroups(), test::Groups({1, 2}));  // 200 is beyond the last group index

  // A drive of group 0 (the base file) never gains further groups.
  TEloDataManager Base;
  Base.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0) + " ]"), "", 0);
  Base.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0) + " ]"), "", 3);
  EXPECT_EQ(Base.GetElectronic("D1")->GetUserGroups(), test::Groups({0}));
}

TEST_F(ElecTest, PropertyFlagsAndBrakingMethods) {
  // Flags 2 (integrated) and 4 (braking resistor): bits 1 and 3.
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0b1010) + " ]"), "", 0);
  const TElecData& D = *Drives.GetElectronic("D1");
  EXPECT_FALSE(D.IsPropFlagSet(dpfCustom));
  EXPECT_TRUE(D.IsPropFlagSet(dpfIntegrated));
  EXPECT_FALSE(D.IsPropFlagSet(dpfExtCapSup));
  EXPECT_TRUE(D.IsPropFlagSet(dpfBrakingResistorSup));
  EXPECT_FALSE(D.IsPropFlagSet(dpfUnknown));
  // bmNone is supported without any flag, and bmResistor follows the braking-resistor flag; the
  // unknown method value 3 is refused.
  EXPECT_TRUE(D.IsBrakingMethodSupported(bmNone));
  EXPECT_TRUE(D.IsBrakingMethodSupported(bmResistor));
  EXPECT_FALSE(D.IsBrakingMethodSupported(bmWinding));
  EXPECT_FALSE(D.IsBrakingMethodSupported(3));
}

TEST_F(ElecTest, DriveFitsMotor) {
  // Family 2 supports sub-indexes 0 and 5; family 7 sub-index 31.
  Drives.ReadFromArray(
      *Text.Array("[A " + DriveText("D1", 4, 0, "/EloSupportMotFam_2 33 /EloSupportMotFam_7 -2147483648") + " ]"), "",
      0);
  const TElecData& D = *Drives.GetElectronic("D1");
  struct Case {
    int32_t Integrated, Main, Sub;
    bool Fits;
  };
  const Case Cases[] = {
      {0, 2, 0, true},   {0, 2, 5, true},   {0, 2, 1, false}, {0, 7, 31, true}, {0, 3, 0, false},
      {0, 8, 0, false},  // family index outside 0..7: empty set
      {0, -1, 0, false}, {0, 2, 32, false}, {0, 2, -1, false},
      {4, 8, 0, true},    // the named integrated drive fits whatever the family
      {5, 2, 0, false},   // another drive's integrated id excludes this one
  };
  for (const Case& C : Cases)
    EXPECT_EQ(D.IsMotorSupported(C.Integrated, C.Main, C.Sub), C.Fits)
        << C.Integrated << " " << C.Main << " " << C.Sub;
  // Family 8 has no entry and reads as 0.
  EXPECT_EQ(D.GetSupportMotFam(8), 0);
}

TEST_F(ElecTest, DriveOffersSupplyByRefIdBit) {
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("Four", 1, 0, "/EloSupportSup 4") + " " +
                                   DriveText("Three", 2, 0, "/EloSupportSup 3") + " ]"),
                       "", 0);
  TSupDataManager Supplies;
  Supplies.ReadFromArray(*Text.Array("[A [D /Name 'S3' /Caption 'S3' /RefId 3 /SupType 0 /SupVolt 48.0 "
                                     "/SupCapacitance 0.01 ] ]"));
  // S3 has RefId 3. EloSupportSup is a bit set in which RefId r uses bit r-1: 4 is binary 100, so
  // Four offers RefId 3, while 3 is binary 011, which covers RefIds 1 and 2.
  const TSupplyData& S3 = *Supplies.GetSupplyWithRefId(3);
  EXPECT_TRUE(Drives.GetElectronic("Four")->IsSupplySupported(S3));
  EXPECT_FALSE(Drives.GetElectronic("Three")->IsSupplySupported(S3));
  EXPECT_TRUE(Drives.GetElectronic("Three")->IsSupplySupported(1));
  // RefIds 0 and 33 have no bit in range, so they are never offered.
  EXPECT_FALSE(Drives.GetElectronic("Three")->IsSupplySupported(0));
  EXPECT_FALSE(Drives.GetElectronic("Three")->IsSupplySupported(33));
}

TEST_F(ElecTest, CatalogueDriveRefusesEveryCustomSetter) {
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("D1", 1, 0) + " ]"), "", 0);
  TElecData& D = *Drives.GetElectronic("D1");
  EXPECT_ERROR_MSG(D.SetEloZkCapPerAxis(1), "capacitance can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloCaption("x"), "caption can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloPhCurMax(1), "current can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloDcLinkVoltMax(1), "Max link voltage can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloDcLinkVoltMin(1), "Min link voltage can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloSupTypeDef(1), "Default supply can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetFilteringEnabled(false), "FilteringEnabled can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloGainMax(1), "gain can only be set on custom drive");
  EXPECT_ERROR_MSG(D.SetEloThermModelCalc(true), "therm model calc flag can only be set on custom drive");
  // Every refused setter leaves the value as it was read.
  EXPECT_DOUBLE_EQ(D.GetEloPhCurMax(), 15.0);
  // No record set property flag 1, which marks a custom drive, so there is no custom drive.
  EXPECT_EQ(Drives.GetCustomDrive(), nullptr);
}

TEST_F(ElecTest, CustomDriveKeepsItsFileDefaultsWhileEdited) {
  // C1 and C2 set property flag 1 and become custom drives; D1 does not.
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("C1", 8, 1, "/EloPhCurMax 5.0") + " " + DriveText("D1", 1, 0) +
                                   " " + DriveText("C2", 9, 1, "/EloPhCurMax 10.0 /EloGainMax 0.9") + " ]"),
                       "", 0);
  TElecData& C = *Drives.GetCustomDrive();
  EXPECT_EQ(C.GetEloName(), "C2");  // a later custom drive replaces an earlier one
  // A custom drive starts with filtering off, whereas catalogue drives start with it on.
  EXPECT_FALSE(C.GetFilteringEnabled());
  C.SetEloPhCurMax(12.5);
  C.SetEloGainMax(0.8);
  C.SetEloZkCapPerAxis(0.002);
  C.SetEloDcLinkVoltMin(30);
  C.SetEloDcLinkVoltMax(60);
  C.SetEloCaption("Mine");
  C.SetEloSupTypeDef(2);
  C.SetFilteringEnabled(true);
  C.SetEloThermModelCalc(true);
  EXPECT_DOUBLE_EQ(C.GetEloPhCurMax(), 12.5);
  EXPECT_DOUBLE_EQ(C.GetEloGainMax(), 0.8);
  EXPECT_DOUBLE_EQ(C.GetEloZkCapPerAxis(), 0.002);
  EXPECT_DOUBLE_EQ(C.GetEloDcLinkVoltMin(), 30);
  EXPECT_DOUBLE_EQ(C.GetEloDcLinkVoltMax(), 60);
  EXPECT_EQ(C.GetEloCaption(), "Mine");
  EXPECT_EQ(C.GetEloSupTypeDef(), 2);
  EXPECT_TRUE(C.GetFilteringEnabled());
  EXPECT_TRUE(C.GetEloThermModelCalc());
  // The default getters still return C2's values as read, untouched by the setters. Capacitance
  // and the link voltages come from DriveText's defaults.
  EXPECT_DOUBLE_EQ(Drives.GetCustomDriveDefaultCurrent(), 10.0);
  EXPECT_DOUBLE_EQ(Drives.GetCustomDriveDefaultGain(), 0.9);
  EXPECT_DOUBLE_EQ(Drives.GetCustomDriveDefaultCapacitance(), 0.0015);
  EXPECT_DOUBLE_EQ(Drives.GetCustomDriveDefaultDcLinkVoltMin(), 24.0);
  EXPECT_DOUBLE_EQ(Drives.GetCustomDriveDefaultDcLinkVoltMax(), 85.0);
}

TEST_F(ElecTest, DiscontinuedDriveStartsHidden) {
  // Status 6 keeps a drive visible, while status 7 starts it hidden.
  Drives.ReadFromArray(*Text.Array("[A " + DriveText("Old", 1, 0, "/EloProdStatus 6") + " " +
                                   DriveText("Gone", 2, 0, "/EloProdStatus 7") + " ]"),
                       "", 0);
  EXPECT_TRUE(Drives.GetElectronic("Old")->GetVisible());
  TElecData& Gone = *Drives.GetElectronic("Gone");
  EXPECT_FALSE(Gone.GetVisible());
  // SetVisible overrides the visibility the drive started with.
  Gone.SetVisible(true);
  EXPECT_TRUE(Gone.GetVisible());
}

TEST(ProductStatus, CaptionsAndVisibility) {
  EXPECT_STREQ(GetProductStatusCaption(psStandard), "Standard product");
  EXPECT_STREQ(GetProductStatusCaption(psNoMoreAvail), "No more available");
  // Values outside the known statuses, whether above or below, give Unknown.
  EXPECT_STREQ(GetProductStatusCaption(9), "Unknown");
  EXPECT_STREQ(GetProductStatusCaption(-1), "Unknown");
  EXPECT_TRUE(IsProductStatusVisible(psOldProduct));
  EXPECT_FALSE(IsProductStatusVisible(psDiscontinued));
}

} // namespace
} // namespace strovia

namespace strovia {
namespace {

// The shipped drives and supplies agree with each other and with physics.
TEST(ShippedCatalogue, DrivesAndSuppliesAreConsistent) {
  test::TCatalogText Text;
  TRef<TSLDictionary> Base = Text.ShippedFile("DEFAULT.DAT");
  TSupDataManager Supplies;
  Supplies.ReadFromArray(*CheckedCast<TSLArray>(Base->GetObjWithName("SupplyData")));
  TEloDataManager Drives;
  // Each file is read with its own prefix and a distinct group: 0 for the base file, then 1 and 2.
  Drives.ReadFromArray(*CheckedCast<TSLArray>(Base->GetObjWithName("ElectronicData")), "", 0);
  TRef<TSLDictionary> Integrated = Text.ShippedFile("Kavrel_IntegratedDrive.dat");
  Drives.ReadFromArray(*CheckedCast<TSLArray>(Integrated->GetObjWithName("ElectronicData")),
                       Integrated->GetStrWithName("EloNamePrefix"), 1);
  TRef<TSLDictionary> Accessories = Text.ShippedFile("Kavrel_Accessories.dat");
  Drives.ReadFromArray(*CheckedCast<TSLArray>(Accessories->GetObjWithName("ElectronicData")),
                       Accessories->GetStrWithName("EloNamePrefix"), 2);

  // Every supply type from stDc to stAc3Ph must have a custom supply.
  for (int T = stDc; T <= stAc3Ph; ++T) ASSERT_NE(Supplies.GetCustomSupply(T), nullptr) << T;
  ASSERT_NE(Drives.GetCustomDrive(), nullptr);
  ASSERT_GT(Drives.GetCount(), 3);
  for (int I = 0; I < Drives.GetCount(); ++I) {
    const TElecData& D = *Drives.GetElectronicAtIndex(I);
    SCOPED_TRACE(D.GetEloName());
    EXPECT_LT(0, D.GetEloDcLinkVoltMin());
    EXPECT_LE(D.GetEloDcLinkVoltMin(), D.GetEloDcLinkVoltDef());
    EXPECT_LE(D.GetEloDcLinkVoltDef(), D.GetEloDcLinkVoltMax());
    EXPECT_LE(D.GetEloDcLinkVoltMax(), 900);
    EXPECT_GT(D.GetEloGainMax(), 0.8);
    EXPECT_LE(D.GetEloGainMax(), 1.0);
    EXPECT_GE(D.GetEloPhCurMax(), 5);
    EXPECT_LE(D.GetEloPhCurMax(), 40);
    EXPECT_GT(D.GetEloZkCapPerAxis(), 0);
    // The RefId lookup must return this same record, so no two drives share a RefId.
    EXPECT_EQ(Drives.GetElectronicWithRefId(D.GetRefId()), &D) << "RefIds are unique";
    // The default supply exists, is offered for the drive, and its peak
    // voltage lies inside the drive's link range.
    const TSupplyData* Def = Supplies.GetSupplyWithRefId(D.GetEloSupTypeDef());
    ASSERT_NE(Def, nullptr);
    EXPECT_TRUE(D.IsSupplySupported(*Def));
    // Custom supplies are skipped here. For the others, CalcLinkVolt(1) is compared against the
    // drive's link-voltage range.
    if (!Def->GetIsCustomSupply()) {
      EXPECT_GE(Def->CalcLinkVolt(1), D.GetEloDcLinkVoltMin());
      EXPECT_LE(Def->CalcLinkVolt(1), D.GetEloDcLinkVoltMax());
    }
  }
  // The component files' drives carry their file's prefix and group.
  const TElecData* BuiltIn = Drives.GetElectronic("KDI-72/14");
  ASSERT_NE(BuiltIn, nullptr);
  EXPECT_EQ(BuiltIn->GetUserGroups(), test::Groups({1}));
  const TElecData* Panel = Drives.GetElectronic("KDX-72/32");
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->GetUserGroups(), test::Groups({2}));
}

} // namespace
} // namespace strovia
