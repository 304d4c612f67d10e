#pragma once

#include "script/opbase.h"

namespace strovia {

// a n → a shifted by n bits; counts outside 0..63 shift every bit out (0).
// "shr" shifts in zeros.
STROVIA_STACK_PROCEDURE(TSLShiftLeftProcedure)
STROVIA_STACK_PROCEDURE(TSLShiftRightProcedure)
// Bitwise on two integers, logical on two Booleans (variant by the top).
STROVIA_POLYMORPH_PROCEDURE(TSLAndProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLOrProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLXorProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLNotProcedure)

} // namespace strovia
