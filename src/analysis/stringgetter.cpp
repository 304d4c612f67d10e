/*
 * Provides two sources behind one GetString call: one returns a stored fixed string, the other
 * calls a stored function on every request. An empty function gives an empty string instead of a
 * call.
 */
#include "analysis/stringgetter.h"

#include <utility>

namespace strovia {

TConstStringGetter::TConstStringGetter(std::string AValue) : FValue(std::move(AValue)) {}

std::string TConstStringGetter::GetString() const {
  return FValue;
}

TMethodStringGetter::TMethodStringGetter(std::function<std::string()> AGetStringMethod)
    : FGetStringMethod(std::move(AGetStringMethod)) {}

std::string TMethodStringGetter::GetString() const {
  return FGetStringMethod ? FGetStringMethod() : std::string();
}

} // namespace strovia
