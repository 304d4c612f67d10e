#pragma once

#include "script/opbase.h"

namespace strovia {

// Element access on arrays (by index), dictionaries and records (by name);
// a missing entry fails with the collection's own error.
STROVIA_POLYMORPH_PROCEDURE(TSLGetProcedure)
// Array: store (index = count appends); dictionary: add (an existing name
// fails); record: set the field.
STROVIA_POLYMORPH_PROCEDURE(TSLPutProcedure)
// dict name x →: store, replacing an existing entry.
STROVIA_STACK_PROCEDURE(TSLPutReplaceProcedure)
// arr int →; dict name-or-str →.
STROVIA_POLYMORPH_PROCEDURE(TSLDelProcedure)
// arr int x →: insert x at the index.
STROVIA_STACK_PROCEDURE(TSLInsProcedure)
STROVIA_POLYMORPH_PROCEDURE(TSLCountProcedure)
// arr start count → arr′: a new array sharing count elements from start.
STROVIA_STACK_PROCEDURE(TSLGetSubArrayProcedure)
// target start source → target: source's elements stored from start on.
STROVIA_STACK_PROCEDURE(TSLPutSubArrayProcedure)
// composite → its composite name as a literal name.
STROVIA_STACK_PROCEDURE(TSLGetCompositeIdentProcedure)
// record → its definition's name as a literal name.
STROVIA_STACK_PROCEDURE(TSLGetRecordTypeProcedure)

// Stores Obj under Name in Dict, replacing an entry of that name.
class TSLDictionary;
void ReplaceInDictionary(TSLDictionary& Dict, const std::string& Name, TSLObject* Obj);

} // namespace strovia
