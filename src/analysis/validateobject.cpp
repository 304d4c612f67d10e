/*
 * Builds a validator from its field, caption, unit and range, and checks a number against that
 * range, with each limit inclusive or exclusive on its own.
 */
#include "analysis/validateobject.h"

#include <utility>

namespace strovia {

TValidateObject::TValidateObject(IEditField& ASrcEdit, std::string ACaption, int AUnitIndex,
                                 double AMinValue, bool AMinLimitIncluded, double AMaxValue,
                                 bool AMaxLimitIncluded)
    : MinValue(AMinValue), MinLimitIncluded(AMinLimitIncluded), MaxValue(AMaxValue),
      MaxLimitIncluded(AMaxLimitIncluded), FSrcEdit(&ASrcEdit), FCaption(std::move(ACaption)),
      FUnitIndex(AUnitIndex) {}

TValidateState TValidateObject::CheckRange(double AValue) const {
  TValidateState State = vsValid;
  // With MinValue 0, a value of 0 gives vsTooLow when the limit is excluded and vsValid when it is
  // included.
  if (MinLimitIncluded ? AValue < MinValue : AValue <= MinValue)
    State = vsTooLow;
  // This test runs after the lower one and overwrites it, so an inverted range reports too high.
  if (MaxLimitIncluded ? AValue > MaxValue : AValue >= MaxValue)
    State = vsTooHigh;
  return State;
}

} // namespace strovia
