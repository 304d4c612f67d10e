/*
 * Turns the state of a failed validator into user-facing text. GetValidateProblemText gives a
 * caption-based line for a problem list, and GetValidateReasonText gives an explanation with the
 * accepted units or the limit formatted in the display unit. GetValidateProblems collects one line
 * per failing field by calling GetFailed repeatedly, each time starting after the field it
 * returned last.
 */
#include "analysis/validateproblems.h"

#include "analysis/validatemanager.h"
#include "data/convertdatafactory.h"

#include <limits>

namespace strovia {

std::string GetValidateProblemText(const TValidateObject& AObject) {
  switch (AObject.GetState()) {
  case vsNotANumber:
    return AObject.GetCaption() + " (invalid value)";
  case vsTooHigh:
    return AObject.GetCaption() + " (value too high)";
  case vsTooLow:
    // This uses the same test as GetValidateReasonText, so the list line and the reason agree on
    // when to name negative values.
    if (AObject.LowerLimitIsZero() && AObject.MinLimitIncluded)
      return AObject.GetCaption() + " (negative value not allowed)";
    return AObject.GetCaption() + " (value too low)";
  case vsNew:
  case vsValueSet:
  case vsValid:
    break;
  }
  return std::string();
}

std::string GetValidateReasonText(const TValidateObject& AObject,
                                  const TConvertDataFactory& AUnits) {
  const int Unit = AObject.GetUnitIndex();
  // A MaxValue of the largest double counts as no upper limit, so no limit number is shown.
  const double Huge = std::numeric_limits<double>::max();
  switch (AObject.GetState()) {
  case vsNotANumber: {
    std::string Units;
    // The unit strings of the field's unit index are joined with ", ". With no units the text
    // after the colon is empty.
    for (int I = 0; I < AUnits.UnitCount(Unit); ++I)
      Units += (I == 0 ? "" : ", ") + AUnits.GetUnitString(Unit, I);
    return "invalid value (a number, optionally with a unit: " + Units + ")";
  }
  case vsTooHigh:
    if (AObject.MaxValue >= Huge)
      return "value too high";
    // An included limit reads "at most", and an excluded one reads "below".
    return "value too high (" + std::string(AObject.MaxLimitIncluded ? "at most " : "below ") +
           AUnits.ToDefaultStr(Unit, AObject.MaxValue) + ")";
  case vsTooLow:
    if (AObject.LowerLimitIsZero() && AObject.MinLimitIncluded)
      return "negative value not allowed";
    return "value too low (" + std::string(AObject.MinLimitIncluded ? "at least " : "above ") +
           AUnits.ToDefaultStr(Unit, AObject.MinValue) + ")";
  case vsNew:
  case vsValueSet:
  case vsValid:
    break;
  }
  return std::string();
}

std::vector<TValidateProblem> GetValidateProblems(const TValidateManager& AManager) {
  std::vector<TValidateProblem> Problems;
  IEditField* Edit = nullptr;
  TValidateState Cause = vsValid;
  // Find cannot return null here: Edit comes from the manager's own list, and Add keeps one
  // validator per field.
  while (AManager.GetFailed(Edit, Cause))
    Problems.push_back({Edit, GetValidateProblemText(*AManager.Find(*Edit))});
  return Problems;
}

} // namespace strovia
