#pragma once

#include "script/slcontext.h"
#include "script/slinterpreter.h"

namespace strovia {

// The interpreter hands control back after every time slice, and on a loaded
// machine a slice can end anywhere; resume until the script ends, waits or
// stops at a breakpoint, as the scheduler would.
inline bool RunSlices(TSLInterpreter& AInterpreter, TSLContext& AContext) {
  while (!AInterpreter.Run(AContext)) {
    if (AContext.GetState() != isWaitZero)
      return false;
  }
  return true;
}

} // namespace strovia
