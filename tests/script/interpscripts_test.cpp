// Scripts run on contexts of the storage manager, with the full operator set.
#include "support/run_slices.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/slcontext.h"
#include "script/slinterpreter.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strovia::testing {
namespace {

using Strings = std::vector<std::string>;

// Runs scripts on contexts created by the storage manager and on its interpreter, so names such as
// test resolve through the storage manager's dictionaries instead of the small set in
// TInterpFixture.
class TInterpScriptTest : public ::testing::Test {
protected:
  // Context and script are released before the pool is purged, so the purge can free what they
  // held.
  ~TInterpScriptTest() override {
    Context.Reset();
    Script.Reset();
    PurgeAutoReleasePool();
  }

  // Each call replaces the previous context and script, so cases never share operands.
  void Start(const std::string& Text) {
    Context = TRef<TSLContext>(Storage.CreateContext(false));
    // The text must decode to an array; CheckedCast refuses any other root.
    Script = TRef<TSLArray>(CheckedCast<TSLArray>(Storage.DecodeStringToObject(Text).Get()));
    Context->PushBlock(Script.Get());
  }

  // Runs to the end; the number of Run calls it took.
  int RunToEnd(const std::string& Text) {
    Start(Text);
    // Counts the Run in the loop condition, so a script that finishes in its first slice gives 1.
    int Runs = 1;
    while (!Storage.GetInterpreter().Run(*Context)) {
      // A waiting context is continued at once with no value, so waiting built-ins do not stall
      // the loop.
      if (Context->GetState() == isWaiting) Context->Continue(nullptr);
      if (++Runs > 100000) ADD_FAILURE() << "script did not finish";
    }
    return Runs;
  }

  Strings Operands() {
    Strings Result;
    for (int I = 0; I < Context->OperandCount(); ++I) {
      std::string Text = Storage.EncodeObjectToString(Context->Peek(I));
      // Drops the one space the encoder writes after each object, so "3 " becomes "3".
      Text.pop_back();
      Result.push_back(Text);
    }
    return Result;
  }

  TStorageManager Storage;
  TRef<TSLContext> Context;
  TRef<TSLArray> Script;
};

TEST_F(TInterpScriptTest, AddFinishesOnTheFirstRun) {
  EXPECT_EQ(RunToEnd("[B 1 2 add ]"), 1);
  EXPECT_EQ(Operands(), Strings{"3"});
}

TEST_F(TInterpScriptTest, Scripts) {
  // In the first case, 1 2 p binds a to 1 and b to 2, so r is 1 * 10 + 2 = 12 and only r is
  // returned. In the loop case, 0 rises by one per pass until eq finds 1000 and exitloop leaves it
  // on the stack.
  const struct {
    const char* Script;
    Strings Expected;
  } Cases[] = {
      // Parameters bind in order; extra operands of the body are dropped.
      {"[B /p [P [A /a /b ] a b 99 /r a 10 mul b add def [A /r ] ] def 1 2 p ]", {"12"}},
      {"[B [B exitloop ] [B /Msg get ] tryexcept ]", {"'exitloop called without enclosing loop'"}},
      // Both stacks are back where they were before the body.
      {"[B 1 [B 2 3 [D ] begin 'text' raisese ] [B ] tryexcept /y 7 def Global:y ]",
       {"7", "[D /Msg 'text' ]", "1"}},
      {"[B [B [B [D /Msg 'm' /N 1 ] raise ] [B /ran 1 def ] tryfinally ] [B ] tryexcept ran ]",
       {"1", "[D /Msg 'm' /N 1 ]"}},
      // Namespaces: a script's own definitions shadow the built-ins.
      {"[B /add [B 'shadow' ] def 1 2 System:add add ]", {"'shadow'", "3"}},
      {"[B 'Tools' cnamespace /Tools:x 5 def Tools:x 'Tools' nknown /x gknown ]", {"#0", "#1", "5"}},
      {"[B 0 [B 1 add dup 1000 eq [B exitloop ] if ] loop ]", {"1000"}},
      {"[B /sum 0 def [D /a 1 /b 2 ] [B pop ] forall 0 1 10 [B /sum exch sum add def ] for sum ]", {"55"}},
      {"[B test ]", {"300", "200", "100"}},
  };
  for (const auto& Case : Cases) {
    // SCOPED_TRACE adds the script text to any failure in this pass. In the for case, sum collects
    // 0 through 10, giving 55.
    SCOPED_TRACE(Case.Script);
    RunToEnd(Case.Script);
    EXPECT_EQ(Operands(), Case.Expected);
  }
}

TEST_F(TInterpScriptTest, EndlessLoopYieldsEveryTimeSlice) {
  Start("[B 0 [B 1 add ] loop ]");
  TSLInterpreter& Interpreter = Storage.GetInterpreter();
  // An endless loop returns false at the end of each slice and leaves the context waiting on zero.
  EXPECT_FALSE(Interpreter.Run(*Context));
  EXPECT_EQ(Context->GetState(), isWaitZero);
  const int64_t Steps = Interpreter.GetStepCount();
  EXPECT_FALSE(Interpreter.Run(*Context));
  EXPECT_EQ(Context->GetState(), isWaitZero);
  // The interpreter's step count keeps growing across slices, which shows the second Run resumed
  // the loop.
  EXPECT_GT(Interpreter.GetStepCount(), Steps);
}

TEST_F(TInterpScriptTest, WaitKeepsTheTimeoutAndRunsOnAfterContinue) {
  Start("[B 1 500 wait 2 ]");
  TSLInterpreter& Interpreter = Storage.GetInterpreter();
  // RunSlices stops once the context waits, before 2 is pushed.
  EXPECT_FALSE(RunSlices(Interpreter, *Context));
  EXPECT_EQ(Context->GetState(), isWaiting);
  // The wait keeps the script's 500 as the context's timeout.
  EXPECT_EQ(Context->GetTimeout(), 500);
  // Continue with no value lets the following slices run the rest of the block.
  Context->Continue(nullptr);
  EXPECT_TRUE(RunSlices(Interpreter, *Context));
  EXPECT_EQ(Operands(), (Strings{"2", "1"}));
}

TEST_F(TInterpScriptTest, FreshContextIsIdle) {
  Context = TRef<TSLContext>(Storage.CreateContext(false));
  // A context fresh from the storage manager has no block yet, so Run refuses it.
  EXPECT_ERROR_MSG(Storage.GetInterpreter().Run(*Context), "interpreter called in idle state");
}

TEST_F(TInterpScriptTest, UncaughtErrorsEndRun) {
  // Both errors are uncaught, so they leave RunToEnd as exceptions carrying the built-in's own
  // message.
  EXPECT_ERROR_MSG(RunToEnd("[B 'x' abs ]"), "Procedure 'TSLAbsProcedure' doesn't work on object with class TSLString");
  EXPECT_ERROR_MSG(RunToEnd("[B 1 0 idiv ]"), "Division by zero");
}

} // namespace
} // namespace strovia::testing
