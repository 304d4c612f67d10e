/*
 * Implements the two check actions. Each answers false when nothing is bound, and otherwise calls
 * its bound function afresh on every Check, so nothing is cached between calls.
 */
#include "analysis/checkaction.h"

#include <utility>

namespace strovia {

TCheckWarnFlag::TCheckWarnFlag(TWarnFlag AWarnFlag, TWarnFlagSetGetter AGetTotalWarnFlags)
    : FWarnFlag(AWarnFlag), FGetTotalWarnFlags(std::move(AGetTotalWarnFlags)) {}

bool TCheckWarnFlag::Check() const {
  return FGetTotalWarnFlags && FGetTotalWarnFlags().Contains(FWarnFlag);
}

TCheckBoolMethod::TCheckBoolMethod(std::function<bool()> ACheckMethod)
    : FCheckMethod(std::move(ACheckMethod)) {}

bool TCheckBoolMethod::Check() const {
  return FCheckMethod && FCheckMethod();
}

} // namespace strovia
