/*
 * Tests the settings editor, which copies the unit system's state when it is built. The editor
 * lets rows, the measuring system, significant digits, currency and per-currency cost texts change
 * on that copy. It writes back to the factory only when ApplyTo is called after CheckAccept. It
 * takes the factory, the starting currency and one TEnergyCosts pair per cost factor. The tests
 * read captions, unit choices and cost texts back through its getters and check that the factory
 * is untouched until the edit is applied.
 */
#include "data/convertdatafactory.h"
#include "data/convertsettingsedit.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

// The first member of each pair is the EUR cost and the second the USD cost, as the GetCosts
// checks below show: {0.2, 0.16} after editing EUR and keeping USD.
constexpr TEnergyCosts ElectricalCosts{0.12, 0.16};
constexpr TEnergyCosts AirCosts{0.025, 0.034};

// Lookup is case-sensitive and knows only two identifiers; any other text, the empty one included,
// throws with the text appended after the colon.
TEST(ConvertCurrency, MapsIdentifiersExactly) {
  EXPECT_EQ(CurrencyToIdent(TCurrency::currencyEUR), "EUR");
  EXPECT_EQ(CurrencyToIdent(TCurrency::currencyUSD), "USD");
  EXPECT_EQ(IdentToCurrency("EUR"), TCurrency::currencyEUR);
  EXPECT_EQ(IdentToCurrency("USD"), TCurrency::currencyUSD);
  EXPECT_ERROR_MSG(IdentToCurrency("usd"), "Currency identifier: usd");
  EXPECT_ERROR_MSG(IdentToCurrency("CHF"), "Currency identifier: CHF");
  EXPECT_ERROR_MSG(IdentToCurrency(""), "Currency identifier: ");
}

// Index 3 of the length list is shown as m, and the factory's decimal places, 5, become the
// editor's significant digits.
TEST(ConvertSettingsEdit, PresetsFromTheUnitSystem) {
  TConvertDataFactory Factory;
  Factory.SetDefault(uidLength, 3);
  Factory.SetDecimalPlaces(5);
  const TConvertSettingsEdit Edit(Factory, TCurrency::currencyUSD, ElectricalCosts, AirCosts);
  EXPECT_TRUE(Edit.GetMetricSelected());
  EXPECT_EQ(Edit.GetSignificantDigits(), 5);
  EXPECT_EQ(Edit.GetRowCaption(uidLength), "Length");
  EXPECT_EQ(Edit.GetRowUnit(uidLength), "m");
  // The percentage list sits at the registry position named "LengthLarge".
  EXPECT_EQ(Edit.GetRowCaption(16), "LengthLarge");
  EXPECT_EQ(Edit.GetRowUnit(16), "%");
  EXPECT_EQ(Edit.GetRowCaption(27), "Capacity");
  EXPECT_EQ(Edit.GetRowCaption(28), ""); // the dimensionless list is not listed
  EXPECT_EQ(Edit.GetUnitChoices(uidMass), (std::vector<std::string>{"g", "lb", "kg"}));
  // The cost text shows the pair member of the current currency, so USD gives 0.16 rather than
  // 0.12.
  EXPECT_EQ(Edit.GetCostText(TCostFactor::cfElectricalEnergy), "0.16");
  // The label joins the currency identifier with the factor's energy unit, kWh or Nm3.
  EXPECT_EQ(Edit.GetCostUnitLabel(TCostFactor::cfElectricalEnergy), "USD/kWh");
  EXPECT_EQ(Edit.GetCostUnitLabel(TCostFactor::cfCompressedAir), "USD/Nm3");
}

// SelectSystem(false) resets every row to the English standard unit, so the earlier choice on the
// time row does not survive and time shows ms.
TEST(ConvertSettingsEdit, ChoosingASystemSetsEveryRowToItsStandardUnit) {
  TConvertDataFactory Factory;
  TConvertSettingsEdit Edit(Factory, TCurrency::currencyEUR, ElectricalCosts, AirCosts);
  Edit.SetRowUnit(uidTime, 1);
  Edit.SelectSystem(false);
  EXPECT_FALSE(Edit.GetMetricSelected());
  EXPECT_EQ(Edit.GetRowUnit(uidTime), "ms");
  EXPECT_EQ(Edit.GetRowUnit(uidLength), "in");
  EXPECT_EQ(Edit.GetRowUnit(uidTemperature), "F");
  EXPECT_EQ(Edit.GetRowUnit(uidLongLength), "ft");
  EXPECT_EQ(Edit.GetRowUnit(uidAngle), "deg");
  Edit.SetRowUnit(uidLength, 4); // "New Unit" overrides one row
  Edit.SetRowUnit(uidLength, 6); // not in the list: ignored
  EXPECT_EQ(Edit.GetRowUnit(uidLength), "km");
  // Nothing reaches the unit system before it is applied.
  EXPECT_EQ(Factory.GetUnitString(uidLength), "mm");
  EXPECT_EQ(Factory.GetMetricSelected(), 1);

  // CheckAccept throws when too few digits are set, so it runs before ApplyTo writes anything into
  // the factory.
  Edit.SetSignificantDigits(4);
  Edit.CheckAccept();
  Edit.ApplyTo(Factory);
  EXPECT_EQ(Factory.GetMetricSelected(), 0);
  EXPECT_EQ(Factory.GetMeasurString(), "English");
  EXPECT_EQ(Factory.GetDecimalPlaces(), 4);
  EXPECT_EQ(Factory.GetUnitString(uidLength), "km");
  EXPECT_EQ(Factory.GetUnitString(uidMass), "lb");
  // 25 shown as 77 F follows from 25 * 9 / 5 + 32 = 77, so applying also switched the temperature
  // display.
  EXPECT_EQ(Factory.ToDefaultStr(uidTemperature, 25), "77 F");
}

// Two digits throw on CheckAccept and three pass, so 3 is the smallest count accepted.
TEST(ConvertSettingsEdit, RefusesFewerThanThreeSignificantDigits) {
  const TConvertDataFactory Factory;
  TConvertSettingsEdit Edit(Factory, TCurrency::currencyEUR, ElectricalCosts, AirCosts);
  Edit.SetSignificantDigits(2);
  EXPECT_ERROR_MSG(Edit.CheckAccept(), "Significant Digits must be greater than 3");
  Edit.SetSignificantDigits(3);
  EXPECT_NO_THROW(Edit.CheckAccept());
}

// LeaveCostField returns an empty string when the trimmed text parses and a message otherwise, and
// a refused text leaves the stored cost as it was.
TEST(ConvertSettingsEdit, KeepsCostsPerCurrencyAndRefusesTextThatIsNoNumber) {
  const TConvertDataFactory Factory;
  TConvertSettingsEdit Edit(Factory, TCurrency::currencyEUR, ElectricalCosts, AirCosts);
  EXPECT_EQ(Edit.LeaveCostField(TCostFactor::cfElectricalEnergy, " 0.2 "), "");
  // A refused text says why and which value stays.
  EXPECT_EQ(Edit.LeaveCostField(TCostFactor::cfCompressedAir, " cheap"),
            "\"cheap\" is not a number; the cost stays 0.025");
  // Text that is blank after trimming gets its own message asking for a number.
  EXPECT_EQ(Edit.LeaveCostField(TCostFactor::cfCompressedAir, "  "),
            "A number is needed; the cost stays 0.025");
  // A long refused text is cut after 20 characters, here "a very long text of " with its trailing
  // blank, and followed by "...".
  EXPECT_EQ(Edit.LeaveCostField(TCostFactor::cfCompressedAir, "a very long text of no number"),
            "\"a very long text of ...\" is not a number; the cost stays 0.025");
  EXPECT_EQ(Edit.GetCostText(TCostFactor::cfElectricalEnergy), "0.2");
  EXPECT_EQ(Edit.GetCostText(TCostFactor::cfCompressedAir), "0.025");

  // Switching currency keeps the EUR value just entered and shows the USD member, still 0.16.
  Edit.SetCurrency(TCurrency::currencyUSD);
  EXPECT_EQ(Edit.GetCostText(TCostFactor::cfElectricalEnergy), "0.16");
  Edit.LeaveCostField(TCostFactor::cfCompressedAir, "0.05");
  // ParseNumber takes no comma as decimal separator, so "1,5" is refused and the USD electrical
  // cost stays 0.16.
  Edit.LeaveCostField(TCostFactor::cfElectricalEnergy, "1,5");

  EXPECT_EQ(Edit.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.2, 0.16}));
  EXPECT_EQ(Edit.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.05}));
  EXPECT_EQ(Edit.GetCurrency(), TCurrency::currencyUSD);
}

} // namespace
} // namespace strovia
