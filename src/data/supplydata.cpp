/*
 * Builds a supply from its record and afterwards lets only a custom supply, one read with a zero
 * voltage, change its voltage, caption or filtering. Captions and derived values come from the
 * supply type table.
 */
#include "data/supplydata.h"

#include "data/readhelpers.h"
#include "script/error.h"
#include "script/slnumtext.h"

namespace strovia {

namespace {

std::string FormatVolts(double AValue) { return FormatGeneralDouble(AValue) + " V"; }

// Only the first "%s" is replaced, and a format without one comes back unchanged. For example, "1
// x %s AC" with "230 V" gives "1 x 230 V AC".
std::string FillFormat(const std::string& AFormat, const std::string& AText) {
  std::string Result = AFormat;
  const auto Pos = Result.find("%s");
  if (Pos != std::string::npos) Result.replace(Pos, 2, AText);
  return Result;
}

} // namespace

TSupplyData::TSupplyData(TSLNamedCollection& Rec) : FData(&Rec) {
  FName = Rec.GetStrWithName("Name");
  FCaption = Rec.GetStrWithName("Caption");
  FRefId = ReadInt32(Rec, "RefId");
  const int32_t SupType = ReadInt32(Rec, "SupType");
  // The type is checked before the cast, so FSupType never holds a value outside the table.
  GetSupplyTypeInfo(SupType);  // refuses a type outside the table
  FSupType = static_cast<TSupplyType>(SupType);
  FSupVolt = Rec.GetFloatWithName("SupVolt");
  FSupCapacitance = Rec.GetFloatWithName("SupCapacitance");
  // Whether a supply is custom is fixed here. A later SetSupVolt does not change it, even one that
  // sets 0.
  FIsCustomSupply = FSupVolt == 0;
  // Standard supplies always filter, and a custom one starts unfiltered.
  FFilteringEnabled = !FIsCustomSupply;
}

void TSupplyData::SetSupVolt(double AValue, const TVoltageTextFunc& AVoltageText) {
  if (!FIsCustomSupply) return;
  FSupVolt = AValue;
  const std::string Text = AVoltageText ? AVoltageText(AValue) : FormatVolts(AValue);
  FCaption = FillFormat(GetSupplyTypeInfo(FSupType).CaptionFormat, Text) + " (Custom)";
}

void TSupplyData::SetFilteringEnabled(bool AValue) {
  if (!FIsCustomSupply) RaiseError("FilteringEnabled can only be set on custom supply");
  FFilteringEnabled = AValue;
}

void TSupplyData::RestoreCustomState(double AVoltage, const std::string& ACaption,
                                     bool AFilteringEnabled) {
  if (!FIsCustomSupply) return;
  FSupVolt = AVoltage;
  FCaption = ACaption;
  FFilteringEnabled = AFilteringEnabled;
}

int TSupplyData::GetNumPh() const { return GetSupplyTypeInfo(FSupType).PhaseCount; }

double TSupplyData::CalcLinkVolt(double AFactor) const {
  // For example, a three-phase 400 V supply with factor 1 gives 400 * sqrt(2), about 565.7.
  return AFactor * FSupVolt * GetSupplyTypeInfo(FSupType).PeakFactor;
}

} // namespace strovia
