#pragma once

#include "script/opbase.h"

namespace strovia {

// Number-to-integer roundings (integers pass unchanged). Values outside the
// result's range fail with "Invalid floating point operation".
// Nearest, ties to even.
STROVIA_POLYMORPH_PROCEDURE(TSLRoundProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLTruncProcedure)
// 32-bit results.
STROVIA_POLYMORPH_PROCEDURE(TSLCeilProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLFloorProcedure)
// Any number in, a double out.
STROVIA_POLYMORPH_PROCEDURE(TSLSqrtProcedure)

// Double-only functions.
STROVIA_STACK_PROCEDURE(TSLSinProcedure)
STROVIA_STACK_PROCEDURE(TSLCosProcedure)
STROVIA_STACK_PROCEDURE(TSLLnProcedure)
STROVIA_STACK_PROCEDURE(TSLLog2Procedure)
STROVIA_STACK_PROCEDURE(TSLLog10Procedure)
// y x → atan2(y, x).
STROVIA_STACK_PROCEDURE(TSLArcTanProcedure)
// base e → base raised to e.
STROVIA_STACK_PROCEDURE(TSLExpProcedure)
// int base, int x → logarithm of x to base, in single precision.
STROVIA_STACK_PROCEDURE(TSLLogXProcedure)
// int base, int e → base multiplied e times (64-bit wrapping; e ≤ 0 gives 1).
STROVIA_STACK_PROCEDURE(TSLPowerProcedure)

} // namespace strovia
