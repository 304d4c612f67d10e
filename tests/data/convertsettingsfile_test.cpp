/*
 * Tests how the unit system and the currency are saved into and read from a script dictionary.
 * WriteToDict puts a GlobalParameter dictionary under the root. It holds one integer index per
 * listed unit position plus DecimalPlaces and MetricSelected. ReadFromDict needs every key of the
 * right kind and leaves the factory unchanged when it fails. It still reads files whose values
 * fall outside their lists. The currency is stored apart as an identifier string under Currency,
 * and euro is used when that key is missing.
 */
#include "data/convertcurrency.h"
#include "data/convertdatafactory.h"
#include "script/ref.h"
#include "script/sldictionary.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(ConvertSettingsFile, WritesOneIndexPerListedPositionAndReadsThemBack) {
  TConvertDataFactory Written;
  // ToggleMeasSettings switches to the English system, which shows up below as MetricSelected 0
  // and the English measuring string.
  Written.ToggleMeasSettings();
  Written.SetDefault(uidLength, Written.GetUnitIndex(uidLength, "ft"));
  Written.SetDefault(uidPercent, 0);
  Written.SetDefault(uidCapacity, Written.GetUnitIndex(uidCapacity, "F"));
  Written.SetDecimalPlaces(6);
  const auto Root = MakeRef<TSLDictionary>();
  Written.WriteToDict(*Root);

  const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("GlobalParameter"));
  // The two keys beyond the listed unit positions are DecimalPlaces and MetricSelected.
  ASSERT_EQ(Settings.GetCount(), ListedUnitCount + 2);
  EXPECT_EQ(Settings.NameAtIndex(0), "Time");
  // The stored value is the unit's index in its list, not its text, so "ft" is written as 5.
  EXPECT_EQ(Settings.GetIntWithName("Length"), 5);
  EXPECT_EQ(Settings.GetIntWithName("Temperature"), 1);
  // The key of position 16 holds the display unit of the percentage list.
  EXPECT_EQ(Settings.NameAtIndex(16), "LengthLarge");
  EXPECT_EQ(Settings.NameAtIndex(17), "Factor");
  EXPECT_EQ(Settings.GetIntWithName("Factor"), 1); // long length in "ft"
  EXPECT_FALSE(Settings.NameExists("-"));
  EXPECT_EQ(Settings.GetIntWithName("DecimalPlaces"), 6);
  EXPECT_EQ(Settings.GetIntWithName("MetricSelected"), 0);

  TConvertDataFactory Read;
  Read.ReadFromDict(*Root);
  // Each list id, not only the written positions, comes back with the index the writer had.
  for (int Id = 0; Id < UnitListCount; ++Id) {
    EXPECT_EQ(Read.GetDefault(Id), Written.GetDefault(Id)) << Id;
  }
  EXPECT_EQ(Read.GetDecimalPlaces(), 6);
  EXPECT_EQ(Read.GetMeasurString(), "English");
  // 0.3048 shown as 1 ft proves that the length index read from the file takes effect in
  // formatting.
  EXPECT_EQ(Read.ToDefaultStr(uidLength, 0.3048), "1 ft");
}

// A missing GlobalParameter or a single missing key throws the dictionary's own message, and the
// factory keeps Metric and mm afterwards, so a failed read leaves no partial state.
TEST(ConvertSettingsFile, ReadingRequiresEveryKeyAndChangesNothingOnFailure) {
  const auto Root = MakeRef<TSLDictionary>();
  TConvertDataFactory Factory;
  EXPECT_ERROR_MSG(Factory.ReadFromDict(*Root),
                   "TSLDictionary error: no object named GlobalParameter");

  TConvertDataFactory Source;
  Source.ToggleMeasSettings();
  Source.WriteToDict(*Root);
  auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("GlobalParameter"));
  Settings.RemoveObject("Capacity");
  EXPECT_ERROR_MSG(Factory.ReadFromDict(*Root), "TSLDictionary error: no object named Capacity");
  EXPECT_EQ(Factory.GetMeasurString(), "Metric");
  EXPECT_EQ(Factory.GetUnitString(uidLength), "mm");

  // A string where an integer index is expected fails the typed cast instead of being converted.
  Settings.SetStrWithName("Capacity", "uF");
  EXPECT_ERROR_MSG(Factory.ReadFromDict(*Root), "Invalid class typecast");

  const auto WrongKind = MakeRef<TSLDictionary>();
  WrongKind->SetIntWithName("GlobalParameter", 1);
  // GlobalParameter itself must be a dictionary; an integer under that name fails the same cast.
  EXPECT_ERROR_MSG(Factory.ReadFromDict(*WrongKind), "Invalid class typecast");
}

TEST(ConvertSettingsFile, StaleValuesKeepADisplayUnitAndValidDigits) {
  const auto Root = MakeRef<TSLDictionary>();
  TConvertDataFactory Source;
  Source.WriteToDict(*Root);
  auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("GlobalParameter"));
  // 99 lies beyond the length list, and the unit set before reading, m, stays.
  Settings.SetIntWithName("Length", 99);
  Settings.SetIntWithName("Mass", 4294967298); // would wrap to 2 as a 32-bit int
  Settings.SetIntWithName("Force", -1);
  Settings.SetIntWithName("DecimalPlaces", 40);
  Settings.SetIntWithName("MetricSelected", 7);

  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 3);
  Factory.ReadFromDict(*Root);
  EXPECT_EQ(Factory.GetUnitString(uidLength), "m");
  EXPECT_EQ(Factory.GetUnitString(uidMass), "g");
  EXPECT_EQ(Factory.GetUnitString(uidForce), "N");
  // 40 decimal places come back as 8, and MetricSelected 7 comes back as 1.
  EXPECT_EQ(Factory.GetDecimalPlaces(), 8);
  EXPECT_EQ(Factory.GetMetricSelected(), 1);
}

// Without a Currency key reading gives euro; writing stores the identifier text, and an unknown
// identifier throws with the same message IdentToCurrency gives.
TEST(ConvertSettingsFile, CurrencyDefaultsToEuroAndRejectsUnknownIdentifiers) {
  const auto Root = MakeRef<TSLDictionary>();
  EXPECT_EQ(ReadCurrencyFromDict(*Root), TCurrency::currencyEUR);
  WriteCurrencyToDict(*Root, TCurrency::currencyUSD);
  EXPECT_EQ(Root->GetStrWithName("Currency"), "USD");
  EXPECT_EQ(ReadCurrencyFromDict(*Root), TCurrency::currencyUSD);
  WriteCurrencyToDict(*Root, TCurrency::currencyEUR);
  EXPECT_EQ(ReadCurrencyFromDict(*Root), TCurrency::currencyEUR);
  Root->SetStrWithName("Currency", "GBP");
  EXPECT_ERROR_MSG(ReadCurrencyFromDict(*Root), "Currency identifier: GBP");
}

} // namespace
} // namespace strovia
