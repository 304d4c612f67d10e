#pragma once

#include "script/opbase.h"

namespace strovia {

// str → x: the Data of the storage object of that name.
STROVIA_CONTEXT_PROCEDURE(TSLLoadObjectProcedure)
// name access → storage: "R" reads, "RW" reads for read and write, "W"
// creates the object for writing (any case); another text fails with
// "illegal access attribute '%s'".
STROVIA_CONTEXT_PROCEDURE(TSLLoadStorageObjectProcedure)
// name dict → : creates the storage object of that name, stores dict and
// writes it.
STROVIA_CONTEXT_PROCEDURE(TSLSaveObjectProcedure)

} // namespace strovia
