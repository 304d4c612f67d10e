/*
 * Runs scripts on TInterpFixture, whose context sits over a small built-in dictionary and is
 * driven by the fixture's own interpreter. A parsed block is pushed on the context, Run is called
 * slice by slice until it reports the end, and results are read from the operand stack top first.
 * The cases cover the context's states, unknown names, errors raised by built-ins and errors
 * turned into script exceptions. They also cover loops that return from every slice, the step,
 * execution stack and operand stack limits, and the trace hook.
 */
#include "support/run_slices.h"
#include "interptestsupport.h"

#include "support/expect_error.h"

namespace strovia::testing {
namespace {

using TInterpreterTest = TInterpFixture;

TEST_F(TInterpreterTest, AddFinishesOnTheFirstRun) {
  Script = Parse("[B 1 2 add ]");
  Ctx().PushBlock(Script.Get());
  // Pushing the block alone moves the context from idle to executing; nothing runs until the first
  // Run.
  EXPECT_EQ(Ctx().GetState(), isExecuting);
  EXPECT_TRUE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Ctx().GetState(), isFinished);
  EXPECT_EQ(Operands(), Strings{"3"});
}

TEST_F(TInterpreterTest, LiteralsArePushedAndExecutableNamesRun) {
  RunScript("[B /x 1.5 'a@'b' #1 [B 1 add ] [A 7 ] @0 ]");
  // Operands lists the top first, so the order is the script's reversed. The block and array
  // literals are pushed whole instead of run, and @0 comes back as nil.
  EXPECT_EQ(Operands(), (Strings{"@0", "[A 7 ]", "[B 1 add ]", "#1", "'a@'b'", "1.5", "/x"}));
}

TEST_F(TInterpreterTest, NamedBlocksAndProceduresRunValuesArePushed) {
  RunScript("[B /inc [B 1 add ] def /ten 10 /one [D /v 1 ] def def 5 inc ten inc ]");
  // /one is defined first, then /ten as 10. 5 inc gives 6, ten pushes its value 10, and the second
  // inc turns it into 11: a named block runs while a named number is only pushed.
  EXPECT_EQ(Operands(), (Strings{"11", "6"}));
}

TEST_F(TInterpreterTest, StateErrors) {
  // A context that was never given a block is idle, and both entry points refuse it.
  EXPECT_ERROR_MSG(Interpreter.Run(Ctx()), "interpreter called in idle state");
  EXPECT_ERROR_MSG(Interpreter.StepInto(Ctx()), "interpreter called in idle state");
  RunScript("[B 1 ]");
  EXPECT_ERROR_MSG(Interpreter.Run(Ctx()), "interpreter called in finished state");
  // A finished context takes the next block.
  Script = Parse("[B 2 ]");
  // The finished context from the first script takes the new block; its leftover operand 1 stays
  // under the new result.
  Ctx().PushBlock(Script.Get());
  // Once pushed, the context is executing again, so a second push is refused until it finishes.
  EXPECT_ERROR_MSG(Ctx().PushBlock(Script.Get()), "PushBlock is only allowed in finished or idle state");
  EXPECT_TRUE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Operands(), (Strings{"2", "1"}));
}

TEST_F(TInterpreterTest, UnknownNameEndsRun) {
  EXPECT_ERROR_MSG(RunScript("[B 1 nosuchname ]"), "object with name 'nosuchname' not found");
}

TEST_F(TInterpreterTest, UncaughtErrorOfABuiltInEndsRunWithItsMessage) {
  // 2 is never reached: the error leaves the context finished with only the 1 pushed before it.
  EXPECT_ERROR_MSG(RunScript("[B 1 fail 2 ]"), "failed on purpose");
  EXPECT_EQ(Ctx().GetState(), isFinished);
  EXPECT_EQ(Operands(), Strings{"1"});
}

TEST_F(TInterpreterTest, TypeMismatchOfABuiltInBecomesAScriptException) {
  // add finds no double, pops 1 with PopLongint and then meets the string 'x'. tryexcept turns
  // that failure into an exception whose Msg the handler pushes, while the 9 below the try stays.
  RunScript("[B 9 [B 'x' 1 add ] [B msg ] tryexcept ]");
  EXPECT_EQ(Operands(), (Strings{"'Invalid class typecast'", "9"}));
}

TEST_F(TInterpreterTest, EndlessLoopReturnsEverySliceAndGoesOn) {
  Define("count", [this](TSLContext&) { ++Counter; });
  Script = Parse("[B [B count ] loop ]");
  Ctx().PushBlock(Script.Get());
  // Each Run of an endless loop ends its slice with false and leaves the context waiting on zero;
  // the next Run resumes the same loop.
  EXPECT_FALSE(Interpreter.Run(Ctx()));
  EXPECT_EQ(Ctx().GetState(), isWaitZero);
  const int64_t AfterFirst = Counter;
  EXPECT_GT(AfterFirst, 0);
  EXPECT_FALSE(Interpreter.Run(Ctx()));
  EXPECT_GT(Counter, AfterFirst);
}

TEST_F(TInterpreterTest, StepLimitStopsARunawayScript) {
  // The count stops exactly at the limit, so the 1000th step is the last one taken.
  Interpreter.SetMaxSteps(1000);
  EXPECT_ERROR_MSG(RunScript("[B [B ] loop ]"), "script stopped after 1000 steps (step limit reached)");
  EXPECT_EQ(Interpreter.GetStepCount(), 1000);
}

TEST_F(TInterpreterTest, UnboundedRecursionStopsAtTheExecutionStackLimit) {
  // Each call of f starts a new block before the previous one ends, so the stack grows by one
  // block per call until it passes 500.
  Ctx().GetExecutionStackImpl().SetMaxCount(500);
  EXPECT_ERROR_MSG(RunScript("[B /f [B 1 f ] def f ]"),
                   "execution stack overflow: more than 500 nested blocks, loops and procedure calls");
}

TEST_F(TInterpreterTest, UnboundedPushingStopsAtTheOperandLimit) {
  // Each pass of the loop pushes one 1, and the run stops when the 301st object would be pushed.
  Ctx().GetOperandStackImpl().SetMaxCount(300);
  EXPECT_ERROR_MSG(RunScript("[B [B 1 ] loop ]"), "operand stack overflow: more than 300 objects");
  // Built-ins that push on the bare stack are held to the limit too.
  Define("push2", [](TSLContext& C) {
    C.GetOperandStackObj().PushLongint(1);
    C.GetOperandStackObj().PushLongint(2);
  });
  // Dropping the failed context makes Ctx() build a new one over the same system dictionary, so
  // push2 is found, and the limit is then set on the new stacks.
  Context.Reset();
  // With an odd limit, 150 passes of push2 fill 300 slots and the next pass overflows between its
  // two pushes, so bare PushLongint calls are checked too.
  Ctx().GetOperandStackImpl().SetMaxCount(301);
  EXPECT_ERROR_MSG(RunScript("[B [B push2 ] loop ]"), "operand stack overflow: more than 301 objects");
}

TEST_F(TInterpreterTest, TraceSeesEveryExecutedTokenAsWritten) {
  std::vector<std::string> Trace;
  // A null token is shown as @0; every other token is written in the notation with its trailing
  // space.
  Interpreter.OnTrace = [&](TSLObject* Token) {
    Trace.push_back(Token == nullptr ? "@0" : Storage.EncodeObjectToString(Token));
  };
  RunScript("[B /f [B 2 add ] def 1 f ]");
  // The block after /f is a single token while def stores it. Its inner 2 and add are traced only
  // when f runs, and the outer script block itself is not traced.
  EXPECT_EQ(Trace, (Strings{"/f ", "[B 2 add ] ", "def ", "1 ", "f ", "2 ", "add "}));
}

} // namespace
} // namespace strovia::testing
