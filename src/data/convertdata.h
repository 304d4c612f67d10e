#pragma once

#include <string>
#include <string_view>

namespace strovia {

class TConvertDataFactory;

// One display unit of a dimension: its caption and the affine map from the
// SI base value, unit value = (base value + Offset) * Factor. Owned by the
// unit lists of TConvertDataFactory, which also keeps the display-unit mark.
class TConvertData {
public:
  // Standard: 0 no standard, 1 metric standard, 2 English standard, 3 both.
  TConvertData(TConvertDataFactory* AOwner, std::string ACaption, double AFactor, double AOffset,
               int AStandard, int APrecisionOffset);

  const std::string& GetCaption() const { return FCaption; }
  double GetFactor() const { return FFactor; }
  double GetOffset() const { return FOffset; }
  bool GetIsDefault() const { return FIsDefault; }
  void SetIsDefault(bool AValue) { FIsDefault = AValue; }
  int GetStandard() const { return FStandard; }
  int GetPrecisionOffset() const { return FPrecisionOffset; }
  TConvertDataFactory* GetOwner() const { return FOwner; }

  double ToUnitValue(double ABaseValue) const { return (ABaseValue + FOffset) * FFactor; }
  double ToBaseValue(double AUnitValue) const { return AUnitValue / FFactor - FOffset; }

  // Unit value rounded to DecPlaces + PrecisionOffset significant digits,
  // " " and the caption.
  std::string ConvertToStr(double AValue, int DecPlaces) const;
  // Unrounded unit value without caption.
  std::string ConvertToRawStr(double AValue) const;
  // Base value of a text holding only a number in this unit; 0 otherwise.
  double ConvertToFloat(std::string_view AValueStr) const;

  void Update(std::string ACaption, double AFactor, double AOffset);

private:
  TConvertDataFactory* FOwner;
  std::string FCaption;
  double FFactor;
  double FOffset;
  bool FIsDefault = false;
  int FStandard;
  int FPrecisionOffset;
};

} // namespace strovia
