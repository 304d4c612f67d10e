#include "script/opbase.h"

#include "script/slcontext.h"

// The built-ins as the interpreter runs them. An error a built-in reports
// itself leaves through "raisese"; every other error is turned into a script
// exception by the interpreter.

namespace strovia {

TOperandStack& OperandStackOf(TSLContext& Context) { return Context.GetOperandStack(); }

void TSLStackProcedure::Execute(TSLContext& Context) {
  try {
    Apply(OperandStackOf(Context));
  } catch (const EScriptRaise& E) {
    Context.RaiseStandardException(E.what());
  }
}

void TSLContextProcedure::Execute(TSLContext& Context) {
  try {
    Run(Context);
  } catch (const EScriptRaise& E) {
    Context.RaiseStandardException(E.what());
  }
}

void TSLPolymorphProcedure::Execute(TSLContext& Context) {
  try {
    Apply(OperandStackOf(Context), &Context);
  } catch (const EScriptRaise& E) {
    Context.RaiseStandardException(E.what());
  }
}

} // namespace strovia
