#pragma once

#include "script/opbase.h"
#include "script/opdictionary.h"

namespace strovia {

// x → : a name runs as an executable copy of itself, a block or procedure
// runs as it is.
STROVIA_POLYMORPH_PROCEDURE(TSLExecProcedure)
// bool blk → .
STROVIA_CONTEXT_PROCEDURE(TSLIfProcedure)
// bool blk1 blk2 → .
STROVIA_CONTEXT_PROCEDURE(TSLIfElseProcedure)
// v cases default → : cases alternates labels (values, or names resolved to
// values) and blocks; the first label equal to v selects its block (strings
// compare exactly), else default runs. Variant by v: int or str.
STROVIA_POLYMORPH_PROCEDURE(TSLCaseProcedure)
// int blk → .
STROVIA_CONTEXT_PROCEDURE(TSLRepeatProcedure)
// blk → : runs until an exit.
STROVIA_CONTEXT_PROCEDURE(TSLLoopProcedure)
// initial increment limit blk → : integer mode when limit is an integer
// (then all three are integers), otherwise all three must be doubles.
STROVIA_CONTEXT_PROCEDURE(TSLForProcedure)
// collection blk → .
STROVIA_CONTEXT_PROCEDURE(TSLForallProcedure)
// Leave the innermost block (or loop), loop or procedure; without one they
// raise a script exception.
STROVIA_CONTEXT_PROCEDURE(TSLExitBlockProcedure)
STROVIA_CONTEXT_PROCEDURE(TSLExitLoopProcedure)
STROVIA_CONTEXT_PROCEDURE(TSLExitProcProcedure)
// body handler → .
STROVIA_CONTEXT_PROCEDURE(TSLTryExceptProcedure)
// body final → .
STROVIA_CONTEXT_PROCEDURE(TSLTryFinallyProcedure)
// exc → : raises exc as a script exception.
STROVIA_CONTEXT_PROCEDURE(TSLRaiseProcedure)

// str → : raises a dictionary holding str under "Msg", made by its own
// "cdict" and raised by its own "raise".
class TSLRaiseSEProcedure : public TSLContextProcedure {
  STROVIA_SL_CLASS(TSLRaiseSEProcedure, TSLContextProcedure)
public:
  TSLRaiseSEProcedure();
  void Run(TSLContext& Context) override;

private:
  TRef<TSLCreateDictProcedure> FCreateDict;
  TRef<TSLRaiseProcedure> FRaise;
};

// int → : waits with int as time-out; after Continue it runs once more with
// the tokenizer's UserValue set and then does nothing.
STROVIA_CONTEXT_PROCEDURE(TSLWaitProcedure)
// Asks the context's script task to abort.
STROVIA_CONTEXT_PROCEDURE(TSLAbortProcedure)
// Development aid: three waits, leaving 100 200 300.
STROVIA_CONTEXT_PROCEDURE(TSLTestProcedure)

} // namespace strovia
