#pragma once

#include "analysis/editfield.h"
#include "analysis/validateobject.h"

#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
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

// What a dialog shows next to a field it refuses: the reason and what would
// be accepted, such as "value too high (at most 130 C)" or "invalid value
// (a number, optionally with a unit: mm, cm, in, m, km, ft)"; empty when the
// field did not fail.
std::string GetValidateReasonText(const TValidateObject& AObject,
                                  const TConvertDataFactory& AUnits);

// One line per failing field, in the order the fields were added. Run
// ValidateAll first: this reads the states, it does not validate.
std::vector<TValidateProblem> GetValidateProblems(const TValidateManager& AManager);

} // namespace strovia
