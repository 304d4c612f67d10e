/*
 * Script tests of procedures, loops, exits and exceptions run through TInterpFixture. Each test
 * runs a script with RunScript and compares the operand stack, listed top first, or the error
 * message that the run ends with. Tables of cases call Context.Reset between scripts, so no stacks
 * carry over. A procedure's first and last objects must be arrays: the parameters it binds and the
 * names whose values it returns.
 */
#include "interptestsupport.h"

#include "script/slprocedure.h"
#include "script/slproctokenizer.h"
#include "support/expect_error.h"

#include <cstdint>
#include <limits>

namespace strovia::testing {
namespace {

using TTokenizerTest = TInterpFixture;

// Procedures -----------------------------------------------------------------

TEST_F(TTokenizerTest, ProcedureBindsParametersAndReturnsOnlyItsResults) {
  // 1 2 p binds a = 1 and b = 2, then r = b = 2 and s = a = 1; r and s are pushed in that order,
  // so the list reads 1, 2 and then the 0 pushed before.
  RunScript("[B 0 /p [P [A /a /b ] 99 98 /r b def /s a def [A /r /s ] ] def 1 2 p ]");
  // a = 1, b = 2; the 99 and 98 left in the body are dropped.
  EXPECT_EQ(Operands(), (Strings{"1", "2", "0"}));
  // The local dictionary is gone again.
  EXPECT_EQ(Ctx().GetDictStack().GetCount(), 3);
}

TEST_F(TTokenizerTest, ProcedureLocalsShadowGlobalsAndVanish) {
  // p binds a to 1 and computes a a add = 2 in its body, but it returns no results, so after the
  // call only the global a = 5 is pushed.
  RunScript("[B /a 5 def /p [P [A /a ] a a add [A ] ] def 1 p a ]");
  EXPECT_EQ(Operands(), Strings{"5"});
}

TEST_F(TTokenizerTest, ExitprocStillReturnsResults) {
  // r is set to 1 before exitproc leaves both the loop and the procedure, so the second def never
  // runs, yet the result list still returns r.
  RunScript("[B /p [P [A ] /r 1 def [B exitproc ] loop /r 2 def [A /r ] ] def p ]");
  EXPECT_EQ(Operands(), Strings{"1"});
}

TEST_F(TTokenizerTest, MalformedProcedures) {
  const struct {
    const char* Script;
    const char* Message;
  } Cases[] = {
      {"[B /p [P 1 [A ] ] def p ]", "TSLProcTokenizer.Init: Invalid Procedure(first object is not of type TSLArray)"},
      {"[B /p [P ] def p ]", "TSLProcTokenizer.Init: Invalid Procedure(first object is not of type TSLArray)"},
      {"[B /p [P [A ] 1 ] def p ]", "TSLProcTokenizer.Init: Invalid Procedure(last object is not of type TSLArray)"},
      {"[B /p [P [A ] [A /missing ] ] def p ]", "TSLDictionary error: no object named missing"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Context.Reset();
    // Errors while running the procedure are script exceptions; the last
    // one happens when fetching past the body and ends Run.
    EXPECT_ERROR_MSG(RunScript(Case.Script), Case.Message);
  }
}

// Tokenizers made directly, without a procedure to run, fail on their first fetch, each naming its
// own class.
TEST_F(TTokenizerTest, UninitialisedTokenizersRefuseToYield) {
  TRef<TSLObject> Token;
  EXPECT_ERROR_MSG(MakeRef<TSLBlockTokenizer>()->GetNextToken(Ctx(), Token),
                   "TSLBlockTokenizer.GetNextToken: ProcTokenizer not initialized");
  EXPECT_ERROR_MSG(MakeRef<TSLProcTokenizer>()->GetNextToken(Ctx(), Token),
                   "TSLProcTokenizer.GetNextToken: ProcTokenizer not initialized");
  EXPECT_ERROR_MSG(MakeRef<TSLRepeatTokenizer>()->GetNextToken(Ctx(), Token),
                   "TSLRepeatTokenizer.GetNextToken: ProcTokenizer not initialized");
}

// Loops -------------------------------------------------------------------

TEST_F(TTokenizerTest, CountingLoops) {
  // for takes start, increment and limit and pushes the control value on each pass: 1 2 6 gives 1,
  // 3 and 5, plus 10 each, so 11, 13 and 15. A limit below the start, or a repeat count of 0 or
  // less, gives no pass. forall over the dictionary leaves its two keys.
  const struct {
    const char* Script;
    Strings Expected;
  } Cases[] = {
      {"[B 1 1 3 [B ] for ]", {"3", "2", "1"}},
      {"[B 3 -1 1 [B ] for ]", {"1", "2", "3"}},
      {"[B 1 1 0 [B ] for ]", {}},
      {"[B 0.5 0.25 1.0 [B ] for ]", {"1.0", "0.75", "0.5"}},
      {"[B 1 2 6 [B 10 add ] for ]", {"15", "13", "11"}},
      {"[B 3 [B 7 ] repeat ]", {"7", "7", "7"}},
      {"[B 0 [B 7 ] repeat -5 [B 7 ] repeat ]", {}},
      {"[B [A 1 'x' ] [B ] forall ]", {"'x'", "1"}},
      {"[B [D /k 1 /L 2 ] [B ] forall ]", {"/L", "/k"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Context.Reset();
    RunScript(Case.Script);
    EXPECT_EQ(Operands(), Case.Expected);
  }
}

TEST_F(TTokenizerTest, ZeroIncrementNeverEndsOnItsOwn) {
  // Counter counts calls, and the third call leaves the loop; ExitLoop returning false means no
  // loop enclosed it.
  Define("thirdexits", [this](TSLContext& C) {
    if (++Counter == 3 && !C.ExitLoop()) RaiseError("no loop");
  });
  // With a zero increment the limit 0, although below the start 5, does not stop the loop, so
  // exactly three passes push 5 before the exit.
  RunScript("[B 5 0 0 [B thirdexits ] for ]");
  EXPECT_EQ(Operands(), (Strings{"5", "5", "5"}));
}

TEST_F(TTokenizerTest, IntegerLoopEndsBeforeLeavingTheRange) {
  const int64_t Max = std::numeric_limits<int64_t>::max();
  // The loop runs Max-1 and Max, and must then stop at the limit instead of stepping past the
  // largest int64.
  RunScript("[B " + std::to_string(Max - 1) + " 1 " + std::to_string(Max) + " [B ] for ]");
  EXPECT_EQ(Operands(), (Strings{std::to_string(Max), std::to_string(Max - 1)}));
}

TEST_F(TTokenizerTest, EmptyLoopPassesAreSteps) {
  Interpreter.SetMaxSteps(10000);
  RunScript("[B 100 [B ] repeat ]");
  // One step per pass plus the few of the script itself.
  EXPECT_GE(Interpreter.GetStepCount(), 100);
  // 100 passes with an empty body still count at least 100 steps, and the script adds fewer than
  // 10 of its own.
  EXPECT_LT(Interpreter.GetStepCount(), 110);
}

TEST_F(TTokenizerTest, Exits) {
  // In the nested for, each exitloop leaves only its own loop, so the outer and inner control
  // values 1 and 1 remain. exitblock leaves just the innermost block, so 3 and 4 still run, and at
  // top level it ends the script.
  const struct {
    const char* Script;
    Strings Expected;
  } Cases[] = {
      {"[B [B 1 exitloop 2 ] loop 3 ]", {"3", "1"}},
      {"[B 1 1 9 [B 1 1 9 [B exitloop ] for exitloop ] for ]", {"1", "1"}},
      {"[B [B 1 true [B exitblock 2 ] if 3 ] exec 4 ]", {"4", "3", "1"}},
      {"[B 1 exitblock 2 ]", {"1"}},
      {"[B [B 1 exitloop 2 ] [B msg ] tryexcept ]", {"'exitloop called without enclosing loop'"}},
      {"[B [B exitproc ] [B msg ] tryexcept ]", {"'exitproc called without enclosing procedure'"}},
      // A loop outside a procedure is not left from inside it.
      {"[B /p [P [A ] exitloop [A ] ] def [B [B p ] [B msg ] tryexcept exitloop ] loop ]",
       {"'exitloop called without enclosing loop'"}},
      // Leaving through "tryfinally" still runs the final block.
      {"[B [B [B 1 exitloop 2 ] [B 3 ] tryfinally 4 ] loop 5 ]", {"5", "3", "1"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Context.Reset();
    RunScript(Case.Script);
    EXPECT_EQ(Operands(), Case.Expected);
  }
}

// Exceptions ----------------------------------------------------------------

TEST_F(TTokenizerTest, TryexceptRestoresTheStacksAndHandsOverTheException) {
  // 2, 3 and the begun dictionary are dropped when the raise unwinds to the state at the try; the
  // handler gets the exception dictionary on top and pushes 5, and then 6 follows.
  RunScript("[B 1 [B 2 3 [D ] begin 'bad' raisese 4 ] [B 5 ] tryexcept 6 ]");
  EXPECT_EQ(Operands(), (Strings{"6", "5", "[D /Msg 'bad' ]", "1"}));
  EXPECT_EQ(Ctx().GetDictStack().GetCount(), 3);
}

TEST_F(TTokenizerTest, UnarmedHandlersAreSkippedFinalBlocksAlwaysRun) {
  // Without an error, tryexcept skips its handler, while tryfinally runs both its blocks.
  RunScript("[B [B 1 ] [B 2 ] tryexcept [B 3 ] [B 4 ] tryfinally ]");
  EXPECT_EQ(Operands(), (Strings{"4", "3", "1"}));
}

TEST_F(TTokenizerTest, TryfinallyReraisesTheSameObject) {
  // 'final' is pushed, but the outer tryexcept unwinds the stack to its own start, so only the
  // re-raised dictionary and 'caught' are left; 'skipped' never runs.
  RunScript(
      "[B [B [B [D /Msg 'x' /Id 7 ] raise ] [B 'final' ] tryfinally 'skipped' ] [B 'caught' ] tryexcept ]");
  EXPECT_EQ(Operands(), (Strings{"'caught'", "[D /Msg 'x' /Id 7 ]"}));
}

TEST_F(TTokenizerTest, ExceptionRaisedInAHandlerGoesOutward) {
  // The inner handler pops the exception object and raises 'again', which the outer tryexcept then
  // catches.
  RunScript("[B [B [B fail ] [B pop 'again' raisese ] tryexcept ] [B msg ] tryexcept ]");
  EXPECT_EQ(Operands(), Strings{"'again'"});
}

TEST_F(TTokenizerTest, EveryBuiltInErrorIsCaughtNotOnlyTheFirst) {
  // Each tryexcept catches its own built-in error; the last handler pops the exception, so only 3
  // stays from it.
  RunScript("[B [B fail ] [B msg ] tryexcept [B 'x' 1 add ] [B msg ] tryexcept 3 [B fail ] [B pop ] tryexcept ]");
  EXPECT_EQ(Operands(), (Strings{"3", "'Invalid class typecast'", "'failed on purpose'"}));
}

TEST_F(TTokenizerTest, UncaughtExceptions) {
  const struct {
    const char* Script;
    // A non-dictionary, non-string raise reports that it is not a dictionary, and a tryfinally
    // without a handler passes the error on after its final block.
    const char* Message;
  } Cases[] = {
      {"[B [D /Msg 'from dict' ] raise ]", "from dict"},
      {"[B 'plain text' raise ]", "plain text"},
      {"[B 42 raise ]", "exception object is not a dictionary"},
      {"[B [B 'inner' raisese ] [B 1 ] tryfinally ]", "inner"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Context.Reset();
    EXPECT_ERROR_MSG(RunScript(Case.Script), Case.Message);
    // An uncaught exception leaves the context finished.
    EXPECT_EQ(Ctx().GetState(), isFinished);
  }
}

TEST_F(TTokenizerTest, ExceptTokenRemembersTheRaisingToken) {
  RunScript("[B [B 1 fail ] [B pop ] tryexcept ]");
  // The exception token is the identifier that raised the error, here the built-in fail.
  auto* Token = dynamic_cast<TSLIdent*>(Ctx().GetExceptToken());
  ASSERT_NE(Token, nullptr);
  EXPECT_EQ(Token->GetIdentValue(), "fail");
  EXPECT_FALSE(Ctx().GetExceptionMapped());
}

TEST_F(TTokenizerTest, FailingRaiseIsNotMappedAgain) {
  // With raisese gone, turning the built-in error into a script exception itself fails; that
  // failure is reported as it is and is flagged as already mapped.
  SystemDict->RemoveObject("raisese");
  EXPECT_ERROR_MSG(RunScript("[B [B fail ] [B ] tryexcept ]"), "object with name 'raisese' not found");
  EXPECT_TRUE(Ctx().GetExceptionMapped());
  // Reset clears both the mapped flag and the remembered token.
  Ctx().Reset();
  EXPECT_FALSE(Ctx().GetExceptionMapped());
  EXPECT_EQ(Ctx().GetExceptToken(), nullptr);
}

} // namespace
} // namespace strovia::testing
