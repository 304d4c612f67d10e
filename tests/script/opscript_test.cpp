// Scripts run by the interpreter over the real system dictionary.

#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/slcontext.h"
#include "script/sldictionary.h"
#include "script/slinterpreter.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"
#include "support/run_slices.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace strovia {
namespace {

// The fixture gives each test a temporary folder and a storage manager with a file storage plugin
// announced, so that import, saveobj and loadobj can reach files there.
class OperatorScriptTest : public testing::TTempFolderTest {
protected:
  void SetUp() override {
    TTempFolderTest::SetUp();
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  }
  void TearDown() override {
    // The context and script handles are released before the pool purge, so that the purge can
    // take what the run left behind before the folder is removed.
    Context.Reset();
    Script.Reset();
    PurgeAutoReleasePool();
    TTempFolderTest::TearDown();
  }

  // Runs Text (the body of a block) to its end; the operand stack, deepest
  // first, in the text notation.
  std::string Run(const std::string& Text) {
    // Run returns false while the script still has work, so the loop keeps handing out slices.
    // Past 10000 slices a failure is recorded, so a script that never ends shows up as a failure.
    Start(Text);
    for (int Slice = 0; !Storage.GetInterpreter().Run(*Context); ++Slice)
      if (Slice > 10000) ADD_FAILURE() << "script did not finish";
    return Operands();
  }

  void Start(const std::string& Text) {
    Context = TRef<TSLContext>(Storage.CreateContext(false));
    // Wrapping the text in "[B ... ]" makes the decoder return one block array, which is pushed as
    // the code to execute.
    Script = TRef<TSLArray>(CheckedCast<TSLArray>(Storage.DecodeStringToObject("[B " + Text + " ]").Get()));
    Context->PushBlock(Script.Get());
  }

  std::string Operands() {
    std::string Result;
    // The index counts from the top, so starting at OperandCount() - 1 writes the deepest operand
    // first. Trailing blanks from the encoder are cut so that items join with single blanks.
    for (int I = Context->OperandCount() - 1; I >= 0; --I) {
      std::string Item = Storage.EncodeObjectToString(Context->Peek(I));
      while (!Item.empty() && Item.back() == ' ') Item.pop_back();
      Result += (Result.empty() ? "" : " ") + Item;
    }
    return Result;
  }

  void CheckScripts(const std::vector<std::pair<std::string, std::string>>& Cases) {
    for (const auto& [Text, Expected] : Cases) {
      SCOPED_TRACE(Text);
      // A raised error becomes a failure for this case only, so the remaining cases still run.
      try {
        EXPECT_EQ(Run(Text), Expected);
      } catch (const EStroviaError& E) {
        ADD_FAILURE() << "raised: " << E.what();
      }
    }
  }

  TStorageManager Storage;
  TRef<TSLContext> Context;
  TRef<TSLArray> Script;
};

TEST_F(OperatorScriptTest, ArithmeticAndConstants) {
  CheckScripts({{"1 2 add", "3"},
                {"7 2 div 7 2 idiv -7 2 mod", "3.5 3 -1"},
                {"'b' 'A' gt true false and", "#1 #0"},
                {"255 16 cvrs 'ff' 16 cvri 35 cvrls", "'FF' 255 '10'"}});
}

TEST_F(OperatorScriptTest, Loops) {
  // For takes the start, step and limit and pushes the counter each round: 1..10 sums to 55,
  // 10,7,4,1 sums to 22, and 0.5,0.75,1.0 sums to 2.25.
  CheckScripts({{"0 1 1 10 [B add ] for", "55"},
                {"0 10 -3 1 [B add ] for", "22"},
                {"0.0 0.5 0.25 1.0 [B add ] for", "2.25"},
                {"0 5 [B 2 add ] repeat", "10"},
                {"0 [B 1 add dup 5 eq [B exitloop ] if ] loop", "5"},
                {"0 [A 1 2 3 ] [B add ] forall", "6"},
                {"[D /a 1 /b 2 ] [B cvs ] forall", "'a' 'b'"},
                {"1 [B 2 exitblock 3 ] exec 4", "1 2 4"}});
}

TEST_F(OperatorScriptTest, Conditionals) {
  CheckScripts({{"#1 [B 1 ] if #0 [B 2 ] if", "1"},
                {"3 4 lt [B 'yes' ] [B 'no' ] ifelse", "'yes'"},
                {"2 [B 1 [B 'one' ] 2 [B 'two' ] ] [B 'other' ] case", "'two'"},
                {"9 [B 1 [B 'one' ] ] [B 'other' ] case", "'other'"},
                {"/two 2 def 2 [B 1 [B 'one' ] two [B 'two' ] ] [B 'other' ] case", "'two'"},
                {"'B' [B 'b' [B 'lower' ] 'B' [B 'upper' ] ] [B 'none' ] case", "'upper'"}});
}

TEST_F(OperatorScriptTest, DictionariesAndNamespaces) {
  CheckScripts({{"/x 5 def x x add", "10"},
                {"/x 1 def /x 2 def x", "2"},
                {"5 dict begin /y 3 def currentdict /y known end /y gknown", "#1 #0"},
                {"'ns' cnamespace /ns:v 4 def ns:v 'ns' nknown 'zz' nknown", "4 #1 #0"},
                {"/d 0 dict def /d.v 7 def d /v get", "7"},
                {"/d /a 1 /b 2 2 cdict def d /a 9 puts d /a get d count", "9 2"},
                {"[A 1 2 ] dup 3 add", "[A 1 2 ]"}, // dup appended to its own copy
                {"/a [A 1 2 ] def a 3 add a", "[A 1 2 3 ]"},
                {"/x [B 1 2 add ] def /x exec", "3"},
                {"/f [P [A /a /b ] /r a b sub def 99 [A /r ] ] def 10 3 f", "7"},
                {"/f [P [A /a ] /r a def exitproc /r 0 def [A /r ] ] def 5 f", "5"}});
}

TEST_F(OperatorScriptTest, ImportsAnnouncedAndStoredDictionaries) {
  TRef<TSLDictionary> Lib = MakeRef<TSLDictionary>();
  Lib->SetIntWithName("x", 11);
  Storage.AnnounceDictionary("Lib", Lib.Get());
  WriteRaw(PathOf("tools.stx"), "[D /twice [P [A /v ] /r v 2 mul def [A /r ] ] ]");
  // An announced dictionary is imported by its name, and a file by its path without the .stx
  // extension. Both become namespaces reached through "name:".
  CheckScripts({{"'Lib' import Lib:x 'Lib' nknown", "11 #1"},
                {"'" + PathOf("tools") + "' import 4 tools:twice", "8"},
                {"[B 'nothing' import ] [B /Msg get ] tryexcept",
                 "'TStorageManager.ImportIntoContext: No storage object with name:nothing found'"}});
}

TEST_F(OperatorScriptTest, ExceptionsAreCaughtWithTheirTexts) {
  // A caught exception leaves the operands from before the try, here the 1, and drops those pushed
  // inside the block. The message is found under /Msg.
  CheckScripts({{"1 [B 2 'boom' raisese ] [B /Msg get ] tryexcept", "1 'boom'"},
                {"[B 1 0 idiv ] [B /Msg get ] tryexcept", "'Division by zero'"},
                {"[B 'ab' ord ] [B /Msg get ] tryexcept", "'operand must be of type AnsiChar (string with length 1)'"},
                {"[B exitloop ] [B /Msg get ] tryexcept", "'exitloop called without enclosing loop'"},
                {"[B exitproc ] [B /Msg get ] tryexcept", "'exitproc called without enclosing procedure'"},
                {"[B end ] [B /Msg get ] tryexcept", "'tried to delete global dictionary'"},
                {"[B /zz:v 1 def ] [B /Msg get ] tryexcept", "'namespace @'zz@' not found'"},
                {"[B 'x' abs ] [B /Msg get ] tryexcept",
                 "'Procedure @'TSLAbsProcedure@' doesn@'t work on object with class TSLString'"},
                {"[B /a 1 1 cdict dup /a 2 put ] [B /Msg get ] tryexcept",
                 "'TSLDictionary.SetObjWithName: object with name @'a@' already exists'"},
                {"[B /Code 7 1 cdict raise ] [B /Code get ] tryexcept", "7"},
                {"[B 1 2 [B 'x' raisese ] [B /ran #1 def ] tryfinally ] [B /Msg get ] tryexcept ran", "'x' #1"},
                {"[B 1 ] [B 2 ] tryfinally", "1 2"},
                {"[B 1 ] [B 2 ] tryexcept", "1"}});
}

TEST_F(OperatorScriptTest, UncaughtExceptionsEndTheRunWithTheirText) {
  // With no handler, the message of the raised exception ends the run as the error text. Raising
  // something that is not a dictionary has its own message.
  EXPECT_ERROR_MSG(Run("1 'boom' raisese"), "boom");
  EXPECT_ERROR_MSG(Run("1 0 idiv"), "Division by zero");
  EXPECT_ERROR_MSG(Run("42 raise"), "exception object is not a dictionary");
}

TEST_F(OperatorScriptTest, WaitAndTestRunInPhases) {
  // wait suspends the context with the popped value as timeout. The 1 after it is not pushed until
  // Continue resumes the context.
  Start("5 wait 1");
  TSLInterpreter& Interpreter = Storage.GetInterpreter();
  EXPECT_FALSE(RunSlices(Interpreter, *Context));
  EXPECT_EQ(Context->GetState(), isWaiting);
  EXPECT_EQ(Context->GetTimeout(), 5);
  EXPECT_EQ(Operands(), "");
  Context->Continue(nullptr);
  EXPECT_TRUE(RunSlices(Interpreter, *Context));
  EXPECT_EQ(Operands(), "1");

  Start("test");
  int Waits = 0;
  // The built-in test suspends three times before it leaves its three values, and each suspension
  // is resumed by hand.
  while (!Interpreter.Run(*Context)) {
    ASSERT_EQ(Context->GetState(), isWaiting);
    ASSERT_LT(++Waits, 10);
    Context->Continue(nullptr);
  }
  EXPECT_EQ(Waits, 3);
  EXPECT_EQ(Operands(), "100 200 300");
}

TEST_F(OperatorScriptTest, StorageBuiltinsSaveAndLoad) {
  const std::string Name = PathOf("saved.dat");
  // loadstoobj takes a file name and an access letter: 'r' is accepted and 'x' raises.
  CheckScripts({{"'" + Name + "' /a 1 1 cdict saveobj '" + Name + "' loadobj /a get", "1"},
                {"'" + Name + "' 'r' loadstoobj pop '" + Name + "' fileexist", "#1"},
                {"[B '" + Name + "' 'x' loadstoobj ] [B /Msg get ] tryexcept", "'illegal access attribute @'x@''"}});
}

} // namespace
} // namespace strovia
