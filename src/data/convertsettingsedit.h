#pragma once

#include "data/convertcurrency.h"
#include "data/convertunitid.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace strovia {

class TConvertDataFactory;

// What the "Measurement Settings" dialog edits, without any widget: one row
// per registry position with its chosen unit, the unit system, the
// significant digits, the currency and the cost factors of both currencies.
// It is preset from the unit system and the caller's currency and costs and
// changes nothing until the caller applies it (ApplyTo and the getters), so
// Cancel is simply dropping it.
class TConvertSettingsEdit {
public:
  // Captions of the unit-system combo box, metric first.
  static constexpr std::array<const char*, 2> SystemCaptions{"Metric Units", "English Units"};
  static constexpr int RowCount = ListedUnitCount;

  TConvertSettingsEdit(const TConvertDataFactory& AFactory, TCurrency ACurrency,
                       const TEnergyCosts& AElectricalEnergyCosts,
                       const TEnergyCosts& ACompressedAirCosts);

  // "Parameter" column (the registry caption) and "Unit" column of a row.
  std::string GetRowCaption(int ARow) const;
  std::string GetRowUnit(int ARow) const;
  int GetRowUnitIndex(int ARow) const;
  // Units offered in "New Unit" for a row.
  std::vector<std::string> GetUnitChoices(int ARow) const;
  // Choosing a unit in "New Unit"; an index outside the row's list is ignored.
  void SetRowUnit(int ARow, int AIndex);

  bool GetMetricSelected() const { return FMetricSelected; }
  // Choosing a unit system sets every row to that system's standard unit.
  void SelectSystem(bool AMetric);

  int GetSignificantDigits() const { return FSignificantDigits; }
  void SetSignificantDigits(int AValue) { FSignificantDigits = AValue; }

  TCurrency GetCurrency() const { return FCurrency; }
  // The cost fields then show the pair of that currency.
  void SetCurrency(TCurrency ACurrency) { FCurrency = ACurrency; }
  // Text of a cost field for the selected currency, general number format.
  std::string GetCostText(TCostFactor AFactor) const;
  // Unit label beside a cost field: "EUR/kWh", "USD/Nm3", ...
  std::string GetCostUnitLabel(TCostFactor AFactor) const;
  // Leaving a cost field: a number is taken for the selected currency, any
  // other text keeps the previous value. Returns why a text was not taken
  // (to show beside the field), empty when it was.
  std::string LeaveCostField(TCostFactor AFactor, std::string_view AText);
  const TEnergyCosts& GetCosts(TCostFactor AFactor) const;

  // Accepting the dialog; fails with "Significant Digits must be greater
  // than 3" when fewer than 3 digits are set.
  void CheckAccept() const;
  // Display units, unit system and significant digits into the unit system.
  // Currency and costs are read through the getters by their owners.
  void ApplyTo(TConvertDataFactory& AFactory) const;

private:
  bool IsValidRow(int ARow) const { return ARow >= 0 && ARow < RowCount; }
  TEnergyCosts& CostsOf(TCostFactor AFactor);

  const TConvertDataFactory& FFactory;
  std::array<int, RowCount> FRowUnits{};
  bool FMetricSelected;
  int FSignificantDigits;
  TCurrency FCurrency;
  TEnergyCosts FElectricalEnergyCosts;
  TEnergyCosts FCompressedAirCosts;
};

} // namespace strovia
