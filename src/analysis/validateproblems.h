#pragma once

#include "analysis/editfield.h"
#include "analysis/validateobject.h"

#include <string>
#include <vector>

namespace strovia {

class TValidateManager;

// An error line of a dialog's problem list for a field that failed
// validation; picking it focuses Edit.
struct TValidateProblem {
  IEditField* Edit = nullptr;
  std::string Text;
};

// The field's caption followed by " (invalid value)", " (value too high)",
// " (negative value not allowed)" (too low against an included lower limit
// of 0) or " (value too low)"; empty when the field did not fail.
std::string GetValidateProblemText(const TValidateObject& AObject);

// One line per failing field, in the order the fields were added. Run
// ValidateAll first: this reads the states, it does not validate.
std::vector<TValidateProblem> GetValidateProblems(const TValidateManager& AManager);

} // namespace strovia
