#pragma once

#include "script/opbase.h"

namespace strovia {

// dict → : pushes dict on the dictionary stack.
STROVIA_CONTEXT_PROCEDURE(TSLBeginProcedure)
// Pops the dictionary stack; refused while only the three base dictionaries
// are left.
STROVIA_CONTEXT_PROCEDURE(TSLEndProcedure)
STROVIA_CONTEXT_PROCEDURE(TSLCurrentDictProcedure)
// name x → : stores x in the top dictionary, or, for a name with a namespace
// or a path, in the dictionary the path leads to, under its last segment.
STROVIA_CONTEXT_PROCEDURE(TSLDefProcedure)
// int → dict.
STROVIA_STACK_PROCEDURE(TSLDictProcedure)
// name1 x1 … nameN xN N → dict.
STROVIA_STACK_PROCEDURE(TSLCreateDictProcedure)
// x1 … xN N → arr.
STROVIA_STACK_PROCEDURE(TSLCreateArrayProcedure)
// name1 x1 … nameN xN N recdef → record.
STROVIA_STACK_PROCEDURE(TSLCreateRecordProcedure)
// str → : a new empty dictionary imported as the namespace str.
STROVIA_CONTEXT_PROCEDURE(TSLCreateNamespaceProcedure)
// dict name → bool.
STROVIA_STACK_PROCEDURE(TSLKnownProcedure)
// name → bool: the name resolves in the context.
STROVIA_CONTEXT_PROCEDURE(TSLGlobalKnownProcedure)
// str → bool: a namespace of that name exists.
STROVIA_CONTEXT_PROCEDURE(TSLNamespaceKnownProcedure)
// dict name → : removes name when present.
STROVIA_STACK_PROCEDURE(TSLUndefProcedure)
// str → : imports an announced dictionary or the stored script str + ".stx".
STROVIA_CONTEXT_PROCEDURE(TSLImportProcedure)

} // namespace strovia
