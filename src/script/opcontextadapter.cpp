#include "script/opbase.h"

namespace strovia {

// Bridges the built-ins to the interpreter's context.

TOperandStack& OperandStackOf(TSLContext&) { RaiseError("no interpreter context available"); }

void TSLStackProcedure::Execute(TSLContext& Context) {
  TOperandStack& Ops = OperandStackOf(Context);
  Apply(Ops);
}

void TSLPolymorphProcedure::Execute(TSLContext& Context) { Apply(OperandStackOf(Context), &Context); }

} // namespace strovia
