#include "analysis/validateproblems.h"

#include "analysis/validatemanager.h"

namespace strovia {

std::string GetValidateProblemText(const TValidateObject& AObject) {
  switch (AObject.GetState()) {
  case vsNotANumber:
    return AObject.GetCaption() + " (invalid value)";
  case vsTooHigh:
    return AObject.GetCaption() + " (value too high)";
  case vsTooLow:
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

std::vector<TValidateProblem> GetValidateProblems(const TValidateManager& AManager) {
  std::vector<TValidateProblem> Problems;
  IEditField* Edit = nullptr;
  TValidateState Cause = vsValid;
  while (AManager.GetFailed(Edit, Cause))
    Problems.push_back({Edit, GetValidateProblemText(*AManager.Find(*Edit))});
  return Problems;
}

} // namespace strovia
