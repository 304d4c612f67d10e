#pragma once

#include "script/opbase.h"

namespace strovia {

// a b → bool: b IsEqual a, or its negation.
STROVIA_STACK_PROCEDURE(TSLEqualProcedure)
STROVIA_STACK_PROCEDURE(TSLNotEqualProcedure)

// Ordering of a and b: as doubles when the top is a number, otherwise both
// must be strings and compare by their upper-cased texts (ordinal).
class TSLCompare : public TSLStackProcedure {
  STROVIA_SL_CLASS(TSLCompare, TSLStackProcedure)
public:
  void Apply(TOperandStack& Ops) override;

protected:
  virtual bool CompareNumbers(double Op1, double Op2) const = 0;
  virtual bool CompareStrings(const std::string& Op1, const std::string& Op2) const = 0;
};

#define STROVIA_COMPARE_PROCEDURE(Class)                                                  \
  class Class : public TSLCompare {                                                       \
    STROVIA_SL_CLASS(Class, TSLCompare)                                                   \
  protected:                                                                              \
    bool CompareNumbers(double Op1, double Op2) const override;                           \
    bool CompareStrings(const std::string& Op1, const std::string& Op2) const override;   \
  };

STROVIA_COMPARE_PROCEDURE(TSLLessProcedure)
STROVIA_COMPARE_PROCEDURE(TSLLessEqualProcedure)
STROVIA_COMPARE_PROCEDURE(TSLGreaterProcedure)
STROVIA_COMPARE_PROCEDURE(TSLGreaterEqualProcedure)

#undef STROVIA_COMPARE_PROCEDURE

// Upper case of a code page 1252 text.
std::string UpperCase1252(std::string Text);

} // namespace strovia
