/*
 * The constructor copies the unit system's per-row display units, metric flag and digits, plus the
 * caller's currency and both cost tables, into this edit, and every setter changes only those
 * copies. LeaveCostField parses typed text into the copied cost table of the selected currency and
 * reports rejected text. A caller runs CheckAccept and then ApplyTo to write units, system and
 * digits back, reading currency and costs through the getters. Row captions, unit lists and
 * standard units are read live from the factory, so the factory must outlive the edit.
 */
#include "data/convertsettingsedit.h"

#include "data/convertdatafactory.h"
#include "data/convertnumber.h"
#include "script/error.h"

namespace strovia {

TConvertSettingsEdit::TConvertSettingsEdit(const TConvertDataFactory& AFactory, TCurrency ACurrency,
                                           const TEnergyCosts& AElectricalEnergyCosts,
                                           const TEnergyCosts& ACompressedAirCosts)
    : FFactory(AFactory), FMetricSelected(AFactory.GetMetricSelected() != 0),
      FSignificantDigits(AFactory.GetDecimalPlaces()), FCurrency(ACurrency),
      FElectricalEnergyCosts(AElectricalEnergyCosts), FCompressedAirCosts(ACompressedAirCosts) {
  // Row numbers double as unit ids here, because registry positions 0..27 are the unit ids of the
  // listed dimensions.
  for (int Row = 0; Row < RowCount; ++Row) {
    FRowUnits[static_cast<std::size_t>(Row)] = AFactory.GetDefault(Row);
  }
}

std::string TConvertSettingsEdit::GetRowCaption(int ARow) const {
  return IsValidRow(ARow) ? FFactory.GetCaption(ARow) : std::string();
}

int TConvertSettingsEdit::GetRowUnitIndex(int ARow) const {
  return IsValidRow(ARow) ? FRowUnits[static_cast<std::size_t>(ARow)] : -1;
}

std::string TConvertSettingsEdit::GetRowUnit(int ARow) const {
  const int Index = GetRowUnitIndex(ARow);
  return Index >= 0 ? FFactory.GetUnitString(ARow, Index) : std::string();
}

std::vector<std::string> TConvertSettingsEdit::GetUnitChoices(int ARow) const {
  std::vector<std::string> Choices;
  if (IsValidRow(ARow)) {
    for (int Index = 0; Index < FFactory.UnitCount(ARow); ++Index) {
      Choices.push_back(FFactory.GetUnitString(ARow, Index));
    }
  }
  return Choices;
}

void TConvertSettingsEdit::SetRowUnit(int ARow, int AIndex) {
  // Checking against the factory's own list keeps every stored index one that SetDefault in
  // ApplyTo accepts.
  if (IsValidRow(ARow) && AIndex >= 0 && AIndex < FFactory.UnitCount(ARow)) {
    FRowUnits[static_cast<std::size_t>(ARow)] = AIndex;
  }
}

void TConvertSettingsEdit::SelectSystem(bool AMetric) {
  FMetricSelected = AMetric;
  for (int Row = 0; Row < RowCount; ++Row) {
    // A dimension with no unit of that system gets -1 from GetStandardIndex, which SetRowUnit
    // ignores, so that row keeps its current unit.
    SetRowUnit(Row, FFactory.GetStandardIndex(Row, AMetric ? 1 : 2));
  }
}

const TEnergyCosts& TConvertSettingsEdit::GetCosts(TCostFactor AFactor) const {
  return AFactor == TCostFactor::cfElectricalEnergy ? FElectricalEnergyCosts : FCompressedAirCosts;
}

// Non-const twin of GetCosts, used by LeaveCostField so a typed value lands in this edit's copy
// and not in the caller's table.
TEnergyCosts& TConvertSettingsEdit::CostsOf(TCostFactor AFactor) {
  return AFactor == TCostFactor::cfElectricalEnergy ? FElectricalEnergyCosts : FCompressedAirCosts;
}

std::string TConvertSettingsEdit::GetCostText(TCostFactor AFactor) const {
  return FormatGeneral(GetCosts(AFactor)[CurrencyIndex(FCurrency)]);
}

std::string TConvertSettingsEdit::GetCostUnitLabel(TCostFactor AFactor) const {
  return CurrencyToIdent(FCurrency) +
         (AFactor == TCostFactor::cfElectricalEnergy ? "/kWh" : "/Nm3");
}

std::string TConvertSettingsEdit::LeaveCostField(TCostFactor AFactor, std::string_view AText) {
  // Only text that trims to exactly one finite number is taken, so "0.12 EUR" or "" leave the
  // stored cost as it was.
  if (const auto Value = ParseNumber(AText)) {
    CostsOf(AFactor)[CurrencyIndex(FCurrency)] = *Value;
    return {};
  }
  const std::string Kept = "the cost stays " + GetCostText(AFactor);
  const std::string_view Typed = TrimText(AText);
  if (Typed.empty())
    return "A number is needed; " + Kept;
  // The echoed text is cut to 20 characters, so "abc" gives "\"abc\" is not a number; the cost
  // stays 0.12".
  return "\"" + std::string(Typed.substr(0, 20)) + (Typed.size() > 20 ? "...\"" : "\"") +
         " is not a number; " + Kept;
}

void TConvertSettingsEdit::CheckAccept() const {
  if (FSignificantDigits < TConvertDataFactory::MinDecimalPlaces) {
    RaiseError("Significant Digits must be greater than 3");
  }
}

void TConvertSettingsEdit::ApplyTo(TConvertDataFactory& AFactory) const {
  for (int Row = 0; Row < RowCount; ++Row) {
    AFactory.SetDefault(Row, FRowUnits[static_cast<std::size_t>(Row)]);
  }
  AFactory.SetMetricSelected(FMetricSelected ? 1 : 0);
  // The factory clamps digits to 3..8, so a value of 12 arrives as 8.
  AFactory.SetDecimalPlaces(FSignificantDigits);
}

} // namespace strovia
