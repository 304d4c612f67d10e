#pragma once

#include "analysis/editfield.h"

#include <string>
#include <utility>

namespace strovia {

// Result of validating a field; the ordinals are fixed, 3 to 5 are failures.
enum TValidateState : int {
  vsNew = 0,
  vsValueSet = 1, // set by the program, not typed
  vsValid = 2,
  vsNotANumber = 3,
  vsTooHigh = 4,
  vsTooLow = 5,
};

inline bool IsValidateFailure(TValidateState AState) {
  return AState >= vsNotANumber;
}

// The validator of one numeric edit field: the field's unit, its allowed
// range and the last value (SI) read from it or set by the program.
class TValidateObject {
public:
  TValidateObject(IEditField& ASrcEdit, std::string ACaption, int AUnitIndex, double AMinValue,
                  bool AMinLimitIncluded, double AMaxValue, bool AMaxLimitIncluded);

  // vsValid for a value within the range, else vsTooLow or vsTooHigh; a
  // value failing both counts as too high. Changes nothing.
  TValidateState CheckRange(double AValue) const;
  // Whether the lower limit is exactly 0.
  bool LowerLimitIsZero() const { return MinValue == 0.0; }

  IEditField& GetSrcEdit() const { return *FSrcEdit; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(std::string ACaption) { FCaption = std::move(ACaption); }
  int GetUnitIndex() const { return FUnitIndex; }
  void SetUnitIndex(int AUnitIndex) { FUnitIndex = AUnitIndex; }
  bool GetModified() const { return FModified; }
  void SetModified(bool AModified) { FModified = AModified; }
  TValidateState GetState() const { return FState; }
  void SetState(TValidateState AState) { FState = AState; }

  double ConvertedValue = 0.0;
  double MinValue;
  bool MinLimitIncluded;
  double MaxValue;
  bool MaxLimitIncluded;

private:
  IEditField* FSrcEdit;
  std::string FCaption;
  int FUnitIndex;
  bool FModified = false;
  TValidateState FState = vsNew;
};

} // namespace strovia
