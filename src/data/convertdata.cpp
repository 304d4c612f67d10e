/*
 * Holds one display unit and performs its conversions; rounding, formatting and parsing of the
 * numbers go through RoundToSignificant, FormatGeneral and ParseNumber.
 */
#include "data/convertdata.h"

#include "data/convertnumber.h"

#include <utility>

namespace strovia {

TConvertData::TConvertData(TConvertDataFactory* AOwner, std::string ACaption, double AFactor,
                           double AOffset, int AStandard, int APrecisionOffset)
    : FOwner(AOwner), FCaption(std::move(ACaption)), FFactor(AFactor), FOffset(AOffset),
      FStandard(AStandard), FPrecisionOffset(APrecisionOffset) {}

std::string TConvertData::ConvertToStr(double AValue, int DecPlaces) const {
  // With DecPlaces 3 and a precision offset of 1, the unit value is rounded to 4 significant
  // digits before the caption is appended.
  const double Rounded = RoundToSignificant(ToUnitValue(AValue), DecPlaces + FPrecisionOffset);
  return FormatGeneral(Rounded) + " " + FCaption;
}

std::string TConvertData::ConvertToRawStr(double AValue) const {
  return FormatGeneral(ToUnitValue(AValue));
}

double TConvertData::ConvertToFloat(std::string_view AValueStr) const {
  const auto Value = ParseNumber(AValueStr);
  // Text that does not parse gives base value 0, not the base of unit value 0, which for F (offset
  // 17.78, factor 1.8) would be -17.78.
  return Value ? ToBaseValue(*Value) : 0.0;
}

// The default mark, standard and precision offset are kept.
void TConvertData::Update(std::string ACaption, double AFactor, double AOffset) {
  FCaption = std::move(ACaption);
  FFactor = AFactor;
  FOffset = AOffset;
}

} // namespace strovia
