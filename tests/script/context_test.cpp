/*
 * Drives a script context through the interpreter fixture. The tests cover name lookup across the
 * dictionary stack and namespaces, the waiting, continuing and breakpoint states, single-step
 * debugging, the narrow context interface, script classes and imports. Operands() lists the
 * operand stack from the top, with strings quoted and numbers plain. Each test parses or runs
 * script text, then checks the resulting operands, states or exact error messages.
 */
#include "support/run_slices.h"
#include "interptestsupport.h"

#include "script/elmdbginfo.h"
#include "script/filestorageplugin.h"
#include "script/scriptclass.h"
#include "script/slclass.h"
#include "support/expect_error.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace strovia::testing {
namespace {

using TContextTest = TInterpFixture;

// Name resolution ---------------------------------------------------------------

TEST_F(TContextTest, NamesResolveFromTheTopDictionaryDown) {
  // Worked case: add is defined as 'mine', and 1 2 System:add pushes 3. The bare add then resolves
  // to Global's 'mine', so the top-first result is {'mine', 3}.
  const struct {
    const char* Script;
    Strings Expected;
  } Cases[] = {
      // Global shadows System; the namespace still reaches the built-in.
      {"[B /add 'mine' def 1 2 System:add add ]", {"'mine'", "3"}},
      {"[B /x 1 def 1 dict begin /x 2 def x end x ]", {"1", "2"}},
      {"[B /a [D /b [D /c 5 ] ] def a.b.c Global:a.b.c ]", {"5", "5"}},
      // A string entry of the dictionary stack names a namespace.
      {"[B /x 7 def /NS 'Global' def NS:x ]", {"7"}},
      {"[B /x 7 def Global:x ]", {"7"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    // Reset runs before each case so that definitions from one script do not reach the next.
    Context.Reset();
    RunScript(Case.Script);
    EXPECT_EQ(Operands(), Case.Expected);
  }
}

TEST_F(TContextTest, UnresolvableNames) {
  // Each path fails in a different way: an unknown namespace, a missing last or first segment, a
  // segment past the integer c, a trailing dot or colon, or a namespace string naming no
  // namespace. The message always repeats the whole name.
  for (const char* Name : {"Nope:x", "a.b.missing", "a.b.c.d", "a.", "Global:", "missing.b", "NS:x"}) {
    SCOPED_TRACE(Name);
    Context.Reset();
    EXPECT_ERROR_MSG(RunScript(std::string("[B /a [D /b [D /c 5 ] ] def /NS 'Nowhere' def ") + Name + " ]"),
                     std::string("object with name '") + Name + "' not found");
  }
}

// Resolve returns the object and sets Parent to the dictionary holding the last segment, so for
// a.b.c that is the object a.b.
TEST_F(TContextTest, ResolveReportsTheParentDictionary) {
  RunScript("[B /a [D /b [D /c 5 ] ] def ]");
  TSLDictionary* Parent = nullptr;
  TSLObject* Found = Ctx().Resolve("Global:a.b.c", Parent);
  ASSERT_NE(Found, nullptr);
  TSLDictionary* const FoundIn = Parent;
  EXPECT_EQ(FoundIn, Ctx().Resolve("a.b", Parent));
  // A missing last segment still names where it would go.
  EXPECT_EQ(Ctx().Resolve("a.b.new", Parent), nullptr);
  ASSERT_NE(Parent, nullptr);
  EXPECT_TRUE(Parent->NameExists("c"));
  // When a middle segment is missing, there is no place for the last one, and Parent comes back
  // nullptr.
  EXPECT_EQ(Ctx().Resolve("a.x.new", Parent), nullptr);
  EXPECT_EQ(Parent, nullptr);
  EXPECT_EQ(Ctx().Resolve("a", Parent), Ctx().ResolveName("Global:a"));
}

// AddNamedDict pushes the dictionary on the stack (count 3 becomes 4), makes it current and
// registers the namespace. ImportDict only registers the namespace, so the bare j fails. The
// top-first result {2, 1, 1} comes from k, Added:k and Imported:j.
TEST_F(TContextTest, NamedAndImportedDictionaries) {
  auto Added = MakeRef<TSLDictionary>();
  Added->SetIntWithName("k", 1);
  auto Imported = MakeRef<TSLDictionary>();
  Imported->SetIntWithName("j", 2);
  Ctx().AddNamedDict("Added", Added.Get());
  Ctx().ImportDict("Imported", Imported.Get());
  EXPECT_EQ(Ctx().GetDictStack().GetCount(), 4);
  EXPECT_EQ(&Ctx().GetCurrentDict(), Added.Get());
  RunScript("[B k Added:k Imported:j ]");
  EXPECT_EQ(Operands(), (Strings{"2", "1", "1"}));
  EXPECT_ERROR_MSG(Ctx().ResolveName("j"), "object with name 'j' not found");
  // Importing a name again rebinds it.
  Ctx().ImportDict("Imported", Added.Get());
  EXPECT_EQ(Ctx().FindNameSpace("Imported"), Added.Get());
}

// Index 0 of a new context's stack is its own Global dictionary, with the script-class dictionary
// at 1 and the system dictionary at 2. The same three are registered as the namespaces Global,
// Create and System.
TEST_F(TContextTest, StorageManagerContextsStartWithTheThreeNamespaces) {
  TRef<TSLContext> Created(Storage.CreateContext(false));
  EXPECT_EQ(Created->GetState(), isIdle);
  ASSERT_EQ(Created->GetDictStack().GetCount(), 3);
  EXPECT_EQ(Created->GetDictStack().GetObjAtIndex(2), &Storage.GetSystemDict());
  EXPECT_EQ(Created->GetDictStack().GetObjAtIndex(1), &Storage.GetScriptClassDict());
  EXPECT_EQ(Created->GetNameSpaceDict().GetCount(), 3);
  EXPECT_EQ(Created->FindNameSpace("System"), &Storage.GetSystemDict());
  EXPECT_EQ(Created->FindNameSpace("Create"), &Storage.GetScriptClassDict());
  EXPECT_EQ(Created->FindNameSpace("Global"), Created->GetDictStack().GetObjAtIndex(0));
  EXPECT_EQ(Created->GetStorageManager(), &Storage);
  EXPECT_EQ(Storage.EncodeObjectToString(Created->ResolveName("System:true")), "#1 ");
}

// Waiting and continuing ------------------------------------------------------------

TEST_F(TContextTest, WaitingBuiltInRunsAgainAfterContinue) {
  // The wait consumes 250 as its timeout and leaves 1 below it. While waiting, both Run and Wait
  // raise. Continue moves the state to isContinuing and calls OnContinue once, after which the run
  // finishes by pushing 2.
  int Continued = 0;
  Ctx().OnContinue = [&](TSLContext&) { ++Continued; };
  Script = Parse("[B 1 250 wait 2 ]");
  Ctx().PushBlock(Script.Get());
  EXPECT_FALSE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Ctx().GetState(), isWaiting);
  EXPECT_EQ(Ctx().GetTimeout(), 250);
  EXPECT_ERROR_MSG(Interpreter.Run(Ctx()), "interpreter called in wait state");
  EXPECT_ERROR_MSG(Ctx().Wait(nullptr, 1), "wait called while in wait state");
  Ctx().Continue(nullptr);
  EXPECT_EQ(Ctx().GetState(), isContinuing);
  EXPECT_EQ(Continued, 1);
  EXPECT_TRUE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Operands(), (Strings{"2", "1"}));
}

TEST_F(TContextTest, BuiltInInPhasesWaitsEachTime) {
  // The user value counts phases. Phases 0 to 2 push 100, 200 and 300 and wait; each Resume calls
  // OnResume and runs the same built-in again. Phase 3 resets the value and returns without
  // waiting, so 'after' follows.
  Define("phases", [](TSLContext& C) {
    const int32_t Phase = C.GetUserValue();
    if (Phase == 3) {
      C.SetUserValue(0);
      return;
    }
    C.PushLongint(100 * (Phase + 1));
    C.SetUserValue(Phase + 1);
    C.Wait(nullptr, 0);
  });
  int Resumed = 0;
  Ctx().OnResume = [&](TSLContext&) { ++Resumed; };
  Script = Parse("[B phases 'after' ]");
  Ctx().PushBlock(Script.Get());
  int Runs = 0;
  while (!Interpreter.Run(Ctx())) {
    ASSERT_EQ(Ctx().GetState(), isWaiting);
    ASSERT_LT(++Runs, 10);
    Ctx().Resume(nullptr);
  }
  EXPECT_EQ(Runs, 3);
  EXPECT_EQ(Resumed, 3);
  EXPECT_EQ(Operands(), (Strings{"'after'", "300", "200", "100"}));
}

TEST_F(TContextTest, ContinueAndResumeNeedAWaitingContext) {
  EXPECT_ERROR_MSG(Ctx().Continue(nullptr), "continue called while not in wait state");
  EXPECT_ERROR_MSG(Ctx().Resume(nullptr), "resume called while not in wait state");
  // ResumeAfterBreakpoint needs the same waiting state and reports it with the resume message.
  EXPECT_ERROR_MSG(Ctx().ResumeAfterBreakpoint(nullptr), "resume called while not in wait state");
}

// Stepping and breakpoints --------------------------------------------------------

std::string TextOf(TStorageManager& Storage, TSLObject* Obj) {
  // The encoded text of an object, or "nil" for a null token.
  return Obj == nullptr ? "nil" : Storage.EncodeObjectToString(Obj);
}

// Each StepInto runs one token, reports the next token through OnDbgDisplay and returns true only
// when the script is done.
TEST_F(TContextTest, StepIntoExecutesOneTokenAndShowsTheNext) {
  Strings Shown;
  Interpreter.OnDbgDisplay = [&](TSLObject* Token) { Shown.push_back(TextOf(Storage, Token)); };
  Script = Parse("[B /f [B 'in' ] def 1 f [A ] ]");
  Ctx().PushBlock(Script.Get());
  int Steps = 0;
  while (!Interpreter.StepInto(Ctx())) ASSERT_LT(++Steps, 20);
  // Names and strings as written, numbers, and nil for anything else.
  EXPECT_EQ(Shown, (Strings{"/f ", "nil", "def ", "1 ", "f ", "'in' ", "nil", "nil"}));
  EXPECT_EQ(Operands(), (Strings{"[A ]", "'in'", "1"}));
}

// Four single steps bring execution to f. StepOver then runs the whole call (10 20 add leaves 30),
// shows 2 as the next token and returns false. The second StepOver pushes 2 and finishes.
TEST_F(TContextTest, StepOverRunsACallAsOneStep) {
  Strings Shown;
  Interpreter.OnDbgDisplay = [&](TSLObject* Token) { Shown.push_back(TextOf(Storage, Token)); };
  Script = Parse("[B /f [B 10 20 add ] def f 2 ]");
  Ctx().PushBlock(Script.Get());
  Interpreter.StepInto(Ctx()); // fetches /f
  Interpreter.StepInto(Ctx());
  Interpreter.StepInto(Ctx());
  Interpreter.StepInto(Ctx()); // def done, f is next
  ASSERT_EQ(Shown.back(), "f ");
  Shown.clear();
  EXPECT_FALSE(Interpreter.StepOver(Ctx()));
  EXPECT_EQ(Shown, Strings{"2 "});
  EXPECT_EQ(Operands(), Strings{"30"});
  EXPECT_TRUE(Interpreter.StepOver(Ctx()));
}

// The breakpoint marks element 4, the second add. The run stops before executing it, with 5 and 3
// on the stack and the state isBreakpoint. After ResumeAfterBreakpoint the state is isExecuting
// and the run completes to 8.
TEST_F(TContextTest, BreakpointStopsRunBeforeTheMarkedName) {
  Strings Shown;
  Interpreter.OnDbgDisplay = [&](TSLObject* Token) { Shown.push_back(TextOf(Storage, Token)); };
  Script = Parse("[B 1 2 add 5 add ]");
  auto Info = std::make_unique<TElmDbgInfo>(0, 3, 1, 0);
  Info->SetBreakpoint(true);
  Script->GetObjAtIndex(4)->SetDbgInfo(std::move(Info));
  Ctx().PushBlock(Script.Get());
  EXPECT_FALSE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Ctx().GetState(), isBreakpoint);
  EXPECT_EQ(Shown, Strings{"add "});
  EXPECT_EQ(Operands(), (Strings{"5", "3"}));
  Ctx().ResumeAfterBreakpoint(nullptr);
  EXPECT_EQ(Ctx().GetState(), isExecuting);
  EXPECT_TRUE(RunSlices(Interpreter, Ctx()));
  EXPECT_EQ(Operands(), Strings{"8"});
}

// The narrow interface -------------------------------------------------------------

TEST_F(TContextTest, ContextInterfaceChecksKinds) {
  // Check methods test the top operand without removing it and return false on an empty stack. A
  // failed typed pop leaves the operand in place: the name survives PopLongint, and 3 survives
  // PopDouble to be popped as a longint.
  TContextInterface& I = Ctx().GetContextInterface();
  EXPECT_FALSE(I.CheckLongint());
  I.PushLongint(3);
  I.PushDouble(2.5);
  I.PushString("s");
  I.PushBoolean(true);
  I.PushIdent("name");
  EXPECT_EQ(Operands(), (Strings{"name", "#1", "'s'", "2.5", "3"}));
  EXPECT_ERROR_MSG(I.PopLongint(), "Invalid class typecast");
  EXPECT_EQ(I.PopIdent(), "name");
  EXPECT_TRUE(I.CheckBoolean());
  EXPECT_FALSE(I.CheckString());
  EXPECT_TRUE(I.PopBoolean());
  EXPECT_EQ(I.PopString(), "s");
  // An integer is not a double.
  EXPECT_FALSE(I.CheckLongint());
  EXPECT_EQ(I.PopDouble(), 2.5);
  EXPECT_ERROR_MSG(I.PopDouble(), "Invalid class typecast");
  EXPECT_EQ(I.PopLongint(), 3);
}

TEST_F(TContextTest, ContextInterfaceSchedulesNamesAndRaises) {
  // sched pushes 4 and schedules add to run after the built-in returns, giving 1+4=5. complain
  // raises, so 9 is never pushed, and the handler's msg pushes the message text.
  Define("sched", [](TSLContext& C) {
    C.GetContextInterface().PushLongint(4);
    C.GetContextInterface().ExecuteName("add");
  });
  Define("complain", [](TSLContext& C) { C.GetContextInterface().RaiseStandardException("complaint"); });
  RunScript("[B 1 sched [B complain 9 ] [B msg ] tryexcept ]");
  EXPECT_EQ(Operands(), (Strings{"'complaint'", "5"}));
}

// Script classes ---------------------------------------------------------------------

class TCounterClass : public TScriptClass {
public:
  // CreateObject returns handles 1, 2 and so on. The Count field is shared by all objects of the
  // class: method 0 increments it, and method 1 pushes handle*1000+Count.
  int64_t CreateObject(TContextInterface&) override { return ++Created; }
  void DestroyObject(int64_t Obj) override { Destroyed.push_back(Obj); }
  void ExecuteMethod(int64_t Obj, int Id, TContextInterface& Ctx) override {
    if (Id == 0) ++Count;
    else Ctx.PushLongint(Obj * 1000 + Count);
  }
  std::string GetMethodName(int Id) override { return Id == 0 ? "inc" : Id == 1 ? "value" : ""; }

  int64_t Created = 0;
  int64_t Count = 0;
  std::vector<int64_t> Destroyed;
};

// Class names ignore case, and a second announcement under the same name raises. In the script,
// Create:Counter makes object 1, which becomes a dictionary for begin. Two inc calls make Count 2,
// and value pushes 1*1000+2=1002. end destroys object 1, and the bare Counter creates object 2,
// which is destroyed once the context is gone and the pool is purged.
TEST_F(TContextTest, ScriptClassObjectsAreCreatedThroughCreate) {
  auto Class = std::make_shared<TCounterClass>();
  Storage.AnnounceScriptClass("Counter", Class, 1);
  EXPECT_TRUE(Storage.ScriptClassExists("counter"));
  EXPECT_ERROR_MSG(Storage.AnnounceScriptClass("Counter", Class, 2),
                   "TStorageManager.AnnounceScriptClass: class with name 'Counter' already announced");
  {
    TRef<TSLContext> Created(Storage.CreateContext(false));
    TRef<TSLArray> Block = Parse("[B Create:Counter begin inc inc value end Counter ]");
    Created->PushBlock(Block.Get());
    EXPECT_TRUE(RunSlices(Storage.GetInterpreter(), *Created));
    ASSERT_EQ(Created->OperandCount(), 2);
    EXPECT_NE(dynamic_cast<TSLClass*>(Created->Peek(0)), nullptr);
    EXPECT_EQ(Storage.EncodeObjectToString(Created->Peek(1)), "1002 ");
    // A copy of a script object is the object itself.
    EXPECT_EQ(Created->Peek(0)->CopyObject().Get(), Created->Peek(0));
    // The first object went with "end".
    EXPECT_EQ(Class->Destroyed, (std::vector<int64_t>{1}));
  }
  PurgeAutoReleasePool();
  EXPECT_EQ(Class->Destroyed, (std::vector<int64_t>{1, 2}));
}

TEST_F(TContextTest, ClassMethodsAndTheirOwner) {
  struct TData : TSLClassData {
    int Value = 41;
  };
  TRef<TSLObject> Method;
  {
    auto Object = MakeRef<TSLClass>();
    Object->SetData(std::make_unique<TData>());
    // Method names are compared without case, so "NEXT" clashes with "next". The test expects the
    // method added without a function to leave its name on the stack.
    Object->AddMethod([](TSLClassData* Data, TContextInterface& I) { I.PushLongint(++static_cast<TData*>(Data)->Value); },
                      "next");
    EXPECT_ERROR_MSG(Object->AddMethod(nullptr, "NEXT"), "TSLClass.AddMethod: name 'NEXT' is alreay in use");
    Object->AddMethod(nullptr, "inert");
    Ctx().AddDict(Object.Get());
    RunScript("[B next inert ]");
    EXPECT_EQ(Operands(), (Strings{"inert", "42"}));
    Method = TRef<TSLObject>(Object->GetObjWithName("next"));
    // Popping the object off the dictionary stack leaves Method as the only thing outside the
    // inner block that refers to it.
    Ctx().GetDictStack().Pop(false);
  }
  // The object is gone; its method must not reach back into it.
  Ctx().PushObject(Method);
  Context->Reset();
  // The handler pushes the error text and raise raises it again, so the message reaches the test.
  EXPECT_ERROR_MSG(RunScript("[B [B exec ] [B msg ] tryexcept raise ]"),
                   "TSLClassMethod.Execute: the object of this method no longer exists");
}

// Imports -----------------------------------------------------------------------------

TEST_F(TContextTest, ImportIntoContextTakesAnnouncedOrStoredDictionaries) {
  // The test writes a dictionary to lib.stx in a fresh temporary directory and announces a file
  // storage plugin to read it. Importing by an announced name and by a path given without the
  // extension both work, and the file's namespace takes its base name lib. Tools:v gives 3, while
  // lib:k lib:twice gives 5+2=7.
  const auto Dir = std::filesystem::temp_directory_path() / "strovia_interp_import";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  std::ofstream(Dir / "lib.stx") << "[D /twice [B 2 add ] /k 5 ]";
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  auto Announced = MakeRef<TSLDictionary>();
  Announced->SetIntWithName("v", 3);
  Storage.AnnounceDictionary("Tools", Announced.Get());

  Storage.ImportIntoContext("Tools", Ctx());
  Storage.ImportIntoContext((Dir / "lib").string(), Ctx());
  const std::string Missing = (Dir / "none").string();
  EXPECT_ERROR_MSG(Storage.ImportIntoContext(Missing, Ctx()),
                   "TStorageManager.ImportIntoContext: No storage object with name:" + Missing + " found");
  RunScript("[B Tools:v lib:k lib:twice ]");
  EXPECT_EQ(Operands(), (Strings{"7", "3"}));
  std::filesystem::remove_all(Dir);
}

TEST_F(TContextTest, ScriptTasksNeedAFactory) {
  EXPECT_ERROR_MSG(Storage.CreateScriptTask(), "TStorageManager.CreateScriptTask: no ScriptClassFactory announced");
}

} // namespace
} // namespace strovia::testing
