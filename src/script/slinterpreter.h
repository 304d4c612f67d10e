#pragma once

#include <cstdint>
#include <functional>

namespace strovia {

class TSLContext;
class TSLContextImplementation;
class TSLObject;

// Drives a context: Run executes tokens for up to 10 ms and returns true
// once the context has finished (false: call again, or the context waits or
// stopped at a breakpoint); StepInto executes one token; StepOver runs until
// the execution stack is back at the depth it started from.
class TSLInterpreter {
public:
  static constexpr int kTimeSliceMs = 10;

  // Debugger hook: the next token at breakpoints and after steps.
  std::function<void(TSLObject* Token)> OnDbgDisplay;
  // Called before every executed token with the token as written.
  std::function<void(TSLObject* UnresolvedToken)> OnTrace;

  bool Run(TSLContext& Context);
  bool StepInto(TSLContext& Context);
  bool StepOver(TSLContext& Context);

  // 0 = no limit. Past the limit Run fails with "script stopped after %d
  // steps (step limit reached)".
  int64_t GetMaxSteps() const { return FMaxSteps; }
  void SetMaxSteps(int64_t MaxSteps) { FMaxSteps = MaxSteps; }
  int64_t GetStepCount() const { return FStepCount; }
  void ResetStepCount() { FStepCount = 0; }

private:
  enum class TRunMode { Run, StepInto, StepOver };
  bool Execute(TSLContext& Context, TRunMode Mode);
  void Step(TSLContextImplementation& Context);
  bool BreakpointDue(TSLContextImplementation& Context) const;
  void ReportNextToken(TSLContextImplementation& Context) const;

  int64_t FMaxSteps = 0;
  int64_t FStepCount = 0;
};

} // namespace strovia
