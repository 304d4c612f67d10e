#pragma once

#include "script/opbase.h"

namespace strovia {

// str → int.
STROVIA_STACK_PROCEDURE(TSLLengthProcedure)
// str start count → str′, start counted from 0 (below 0 counts as 0); the
// part past the end is left out.
STROVIA_STACK_PROCEDURE(TSLGetSubStringProcedure)
// target start source → target: overwrites target's characters in place;
// characters that would fall outside the target are dropped.
STROVIA_STACK_PROCEDURE(TSLPutSubStringProcedure)
// str pattern → pre pattern post true, or → false.
STROVIA_STACK_PROCEDURE(TSLSearchProcedure)
STROVIA_STACK_PROCEDURE(TSLUpperCaseProcedure)
// str int fill → str′ extended to int characters with the first character
// of fill, on the left ("pad") or the right ("padr").
STROVIA_STACK_PROCEDURE(TSLPadLeftProcedure)
STROVIA_STACK_PROCEDURE(TSLPadRightProcedure)
// int → one-character string of the low 8 bits.
STROVIA_STACK_PROCEDURE(TSLChrProcedure)
// one-character str → its code; other lengths raise a script exception.
STROVIA_STACK_PROCEDURE(TSLOrdProcedure)

} // namespace strovia
