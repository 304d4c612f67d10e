#pragma once

#include "script/opbase.h"

namespace strovia {

// Operand-stack built-ins: "pop", "dup", "exch", "index", "assign".
STROVIA_STACK_PROCEDURE(TSLPopProcedure)
// Pushes a copy of the top (a deep copy for collections).
STROVIA_STACK_PROCEDURE(TSLDupProcedure)
STROVIA_STACK_PROCEDURE(TSLExchProcedure)
// … n → … x′: a copy of the object n places below the top, counted after n
// is removed.
STROVIA_STACK_PROCEDURE(TSLIndexProcedure)
// a b → a: a takes over b's value.
STROVIA_STACK_PROCEDURE(TSLAssignProcedure)

} // namespace strovia
