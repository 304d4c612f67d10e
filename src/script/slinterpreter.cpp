/*
 * Runs a script context token by token for the debugger and the host. Run, StepInto and StepOver
 * all go through Execute, which checks the context state, loops over Step and decides after each
 * token whether to return. Step enforces the step limit, calls the trace hook and executes one
 * token. BreakpointDue and ReportNextToken pass the next token to OnDbgDisplay. The context state
 * carries a paused run from one call to the next.
 */
#include "script/slinterpreter.h"

#include "script/error.h"
#include "script/slcontextimplementation.h"
#include "script/slident.h"
#include "script/slnumber.h"
#include "script/slstring.h"
#include "script/sltokenizer.h"

#include <chrono>
#include <limits>

namespace strovia {

bool TSLInterpreter::Run(TSLContext& Context) { return Execute(Context, TRunMode::Run); }
bool TSLInterpreter::StepInto(TSLContext& Context) { return Execute(Context, TRunMode::StepInto); }
bool TSLInterpreter::StepOver(TSLContext& Context) { return Execute(Context, TRunMode::StepOver); }

// The limit is checked before counting, so with FMaxSteps 3 three calls run and the fourth raises.
// The count carries over between calls until ResetStepCount.
void TSLInterpreter::Step(TSLContextImplementation& Context) {
  if (FMaxSteps > 0 && FStepCount >= FMaxSteps)
    RaiseError("script stopped after " + std::to_string(FMaxSteps) + " steps (step limit reached)");
  ++FStepCount;
  if (OnTrace) {
    TSLTokenizer* Top = Context.GetTopTokenizer();
    if (Top != nullptr && Top->HasToken()) OnTrace(Top->GetUnresolvedToken());
  }
  Context.ExecuteCurrentToken();
  // A built-in that waits runs again from the same token after Continue.
  if (Context.GetState() == isExecuting) Context.NextToken();
}

// Only a name token whose debug info has its breakpoint flag set stops the run, and only while a
// debugger hook is attached.
bool TSLInterpreter::BreakpointDue(TSLContextImplementation& Context) const {
  if (!OnDbgDisplay) return false;
  TSLTokenizer* Top = Context.GetTopTokenizer();
  auto* Name = Top != nullptr ? dynamic_cast<TSLIdent*>(Top->GetUnresolvedToken()) : nullptr;
  if (Name == nullptr || Name->GetDbgInfo() == nullptr || !Name->GetDbgInfo()->GetBreakpoint()) return false;
  OnDbgDisplay(Name);
  return true;
}

// Names and strings are reported as written, and numbers in their resolved form. Any other token,
// or no token at all, is reported as nullptr.
void TSLInterpreter::ReportNextToken(TSLContextImplementation& Context) const {
  if (!OnDbgDisplay) return;
  TSLTokenizer* Top = Context.GetTopTokenizer();
  TSLObject* Reported = nullptr;
  if (Top != nullptr && Top->HasToken()) {
    TSLObject* Unresolved = Top->GetUnresolvedToken();
    if (dynamic_cast<TSLIdent*>(Unresolved) != nullptr || dynamic_cast<TSLString*>(Unresolved) != nullptr)
      Reported = Unresolved;
    else if (dynamic_cast<TSLNumber*>(Top->GetToken()) != nullptr)
      Reported = Top->GetToken();
  }
  OnDbgDisplay(Reported);
}

bool TSLInterpreter::Execute(TSLContext& AContext, TRunMode Mode) {
  auto& Context = *CheckedCast<TSLContextImplementation>(&AContext);
  switch (Context.GetState()) {
  case isIdle: RaiseError("interpreter called in idle state");
  case isFinished: RaiseError("interpreter called in finished state");
  case isWaiting: RaiseError("interpreter called in wait state");
  default: break;
  }
  Context.SetTimeout(std::numeric_limits<int32_t>::max());
  // The depth is recorded only when a fresh step-over starts. A step-over resumed from a time
  // slice or a breakpoint keeps its earlier target depth.
  if (Mode == TRunMode::StepOver && Context.GetState() == isExecuting)
    Context.SetProcCount(Context.GetExecutionStack().GetCount());
  // Both states are pauses that this interpreter set itself, so they resume as plain execution.
  if (Context.GetState() == isWaitZero || Context.GetState() == isBreakpoint) Context.SetState(isExecuting);
  const auto Start = std::chrono::steady_clock::now();

  while (true) {
    switch (Context.GetState()) {
    case isExecuting:
      Step(Context);
      if (Mode == TRunMode::StepInto) {
        ReportNextToken(Context);
      } else if (Context.GetState() == isExecuting && BreakpointDue(Context)) {
        Context.SetState(isBreakpoint);
        return false;
      }
      break;
    case isContinuing: {
      TRef<TSLTokenizer> Top(Context.GetTopTokenizer());
      // A nonzero user value on the top tokenizer means a token is pending there; it runs again
      // before the context goes back to executing.
      if (Top && Top->GetUserValue() != 0) Step(Context);
      if (Context.GetState() == isContinuing) {
        Context.SetState(isExecuting);
        if (Top) Top->ClearToken();
      }
      break;
    }
    case isWaiting: return false;
    case isFinished: return true;
    default: RaiseError("interpreter called in idle state");
    }

    const TContextState State = Context.GetState();
    // StepInto always returns after exactly one pass through the loop.
    if (Mode == TRunMode::StepInto) return State == isFinished;
    if (State == isFinished) return true;
    // Step-over ends once the stack is back at or below the recorded depth. Waiting also ends it,
    // but then no token is reported.
    if (Mode == TRunMode::StepOver &&
        (Context.GetExecutionStack().GetCount() <= Context.GetProcCount() || State == isWaiting)) {
      if (State != isWaiting) ReportNextToken(Context);
      return false;
    }
    if (State == isWaiting) return false;
    // The time check runs after each token. A long loop returns false after about 10 ms in
    // isWaitZero, and the next call carries on from there.
    if (std::chrono::steady_clock::now() - Start >= std::chrono::milliseconds(kTimeSliceMs)) {
      Context.SetState(isWaitZero);
      return false;
    }
  }
}

} // namespace strovia
