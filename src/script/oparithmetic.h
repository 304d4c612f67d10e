#pragma once

#include "script/opbase.h"

namespace strovia {

// The four mixed-kind operations choose their variant by the second (top)
// operand: an integer top keeps two integers integral (64-bit, wrapping) and
// gives a double for a double below it; a double top always gives a double.
// "add" also joins two strings and appends any object to an array below it.
STROVIA_POLYMORPH_PROCEDURE(TSLAddProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLSubProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLMulProcedure)
// Always a double, also for two integers.
STROVIA_POLYMORPH_PROCEDURE(TSLDivProcedure)
// Integer quotient truncated toward zero; division by zero fails with
// "Division by zero".
STROVIA_STACK_PROCEDURE(TSLIDivProcedure)
// Remainder with the sign of the dividend.
STROVIA_STACK_PROCEDURE(TSLModProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLNegProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLAbsProcedure)

} // namespace strovia
