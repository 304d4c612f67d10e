/*
 * Runs the script subcommand end to end on small scripts written into the fixture's temporary Dir.
 * The tests check the printed operand stack, control structures, tracing, error reporting, and the
 * limits that stop runaway scripts. RunScriptText writes the text to script.stx, overwriting it on
 * each call, and passes any options after the path. The operand stack left at the end is printed
 * one object per line, top first. Errors go to standard error with exit status 1.
 */
#include "support/run_cli.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

class ScriptCliTest : public TTempFolderTest {
protected:
  // Writes Text as a script file and runs it with Options.
  TCliResult RunScriptText(const std::string& Text, std::vector<std::string> Options = {}) {
    const std::string Path = (Dir / "script.stx").string();
    std::ofstream(Path, std::ios::binary) << Text;
    std::vector<std::string> Args{"script", Path};
    Args.insert(Args.end(), Options.begin(), Options.end());
    return RunCli(Args);
  }
};

TEST_F(ScriptCliTest, PrintsTheOperandStackTopFirst) {
  const auto Result = RunScriptText("% a script\n[B 1 2 add 'text' [A 1 2.5 ] /name 7 2 div ]\n");
  EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
  // Worked trace: the stack ends as 3, 'text', [A 1 2.5 ], /name, 3.5 (7 / 2), so 3.5 is printed
  // first. The comment line adds nothing.
  EXPECT_EQ(Result.Out, "3.5\n/name\n[A 1 2.5 ]\n'text'\n3\n");
  EXPECT_EQ(Result.Err, "");
}

TEST_F(ScriptCliTest, ControlStructuresEndToEnd) {
  // Expected stacks: 10! = 3628800, the sum 1 to 100 = 5050, the loop leaves at 5 through
  // exitloop, and the handler reads the message with /Msg get. In the tryfinally case 1 is added,
  // the finally part adds 10 before the outer handler pops the exception, which leaves 11. forall
  // adds 1 + 2 + 3 to 0.
  const struct {
    const char* Script;
    const char* Out;
  } Cases[] = {
      {"[B /fact [P [A /n ] n 1 le [B 1 ] [B n n 1 sub fact mul ] ifelse /r exch def [A /r ] ] def 10 fact ]",
       "3628800\n"},
      {"[B 0 1 1 100 [B add ] for ]", "5050\n"},
      {"[B 0 [B 1 add dup 5 eq [B exitloop ] if ] loop ]", "5\n"},
      {"[B [B 'boom' raisese ] [B /Msg get ] tryexcept ]", "'boom'\n"},
      {"[B [B 1 0 idiv ] [B pop 'caught' ] tryexcept ]", "'caught'\n"},
      {"[B 0 [B [B 1 add 'inner' raisese ] [B 10 add ] tryfinally ] [B pop ] tryexcept ]", "11\n"},
      {"[B 0 [A 1 2 3 ] [B add ] forall ]", "6\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    const auto Result = RunScriptText(Case.Script);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_EQ(Result.Out, Case.Out);
  }
}

TEST_F(ScriptCliTest, TracePrintsEachExecutedTokenToStderr) {
  const auto Result = RunScriptText("[B /f [B 2 add ] def 1 f ]", {"--trace"});
  EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
  EXPECT_EQ(Result.Out, "3\n");
  // A block is traced as one token when it is pushed, and its contents appear only when f runs it.
  EXPECT_EQ(Result.Err, "/f\n[B 2 add ]\ndef\n1\nf\n2\nadd\n");
}

TEST_F(ScriptCliTest, ErrorsGoToStderrWithStatusOne) {
  const struct {
    const char* Script;
    std::vector<std::string> Options;
    std::string Err;
  } Cases[] = {
      {"[B 1 'uncaught' raisese ]", {}, "uncaught\n"},
      {"[B [D /Msg 'from a dictionary' ] raise ]", {}, "from a dictionary\n"},
      {"[B 5 raise ]", {}, "exception object is not a dictionary\n"},
      {"[B 'x' abs ]", {}, "Procedure 'TSLAbsProcedure' doesn't work on object with class TSLString\n"},
      {"[B nosuchname ]", {}, "object with name 'nosuchname' not found\n"},
      {"[B exitloop ]", {}, "exitloop called without enclosing loop\n"},
      {"[A 1 ]", {}, "the root object of '@' is not a block ([B ... ])\n"},
      {"[B ]", {"--max-steps", "0"}, "--max-steps must be a positive number\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    const auto Result = RunScriptText(Case.Script, Case.Options);
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_EQ(Result.Out, "");
    std::string Expected = Case.Err;
    // The '@' in an expected message stands for the script path, which changes with the temporary
    // folder.
    const auto At = Expected.find('@');
    if (At != std::string::npos) Expected.replace(At, 1, (Dir / "script.stx").string());
    EXPECT_EQ(Result.Err, Expected);
  }
  // A missing script file must also fail with status 1 and some message.
  const auto Missing = RunCli({"script", (Dir / "missing.stx").string()});
  EXPECT_EQ(Missing.ExitCode, 1);
  EXPECT_NE(Missing.Err, "");
}

// Runaway scripts end with a clear message instead of hanging or crashing.
TEST_F(ScriptCliTest, RunawayScriptsStopAtTheLimits) {
  const struct {
    const char* Script;
    std::vector<std::string> Options;
    const char* Err;
  } Cases[] = {
      {"[B [B ] loop ]", {"--max-steps", "100000"}, "script stopped after 100000 steps (step limit reached)\n"},
      {"[B 0 [B 1 add ] loop ]", {"--max-steps", "5000"}, "script stopped after 5000 steps (step limit reached)\n"},
      {"[B [B 1 ] loop ]", {}, "operand stack overflow: more than 1000000 objects\n"},
      {"[B /f [B f ] def f ]", {}, "execution stack overflow: more than 10000 nested blocks, loops and procedure calls\n"},
      {"[B /f [P [A ] f [A ] ] def f ]", {}, "dictionary stack overflow: more than 10000 dictionaries\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    const auto Result = RunScriptText(Case.Script, Case.Options);
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_EQ(Result.Err, Case.Err);
  }
}

TEST_F(ScriptCliTest, DeeplyNestedResultsAreRefusedNotCrashed) {
  const auto Fits = RunScriptText("[B [A ] 1 1 9999 [B pop 1 carr ] for ]");
  EXPECT_EQ(Fits.ExitCode, 0) << Fits.Err;
  // Worked numbers: [A ] plus 9999 iterations makes 10000 levels. A level printed as "[A " and "
  // ]" costs five bytes, and with the final newline that gives 50000.
  EXPECT_EQ(Fits.Out.size(), 50000u);
  const auto TooDeep = RunScriptText("[B [A ] 1 1 100000 [B pop 1 carr ] for ]");
  EXPECT_EQ(TooDeep.ExitCode, 1);
  EXPECT_EQ(TooDeep.Err, "cannot print an object nested deeper than 10000 levels\n");
}

TEST_F(ScriptCliTest, WaitingScriptContinuesInBatchUse) {
  // Under the batch program the wait does not stop the script, and the printed stack runs from the
  // last pushed value down.
  const auto Result = RunScriptText("[B 1 100000 wait 2 test ]");
  EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
  EXPECT_EQ(Result.Out, "300\n200\n100\n2\n1\n");
}

} // namespace
} // namespace strovia::testing
