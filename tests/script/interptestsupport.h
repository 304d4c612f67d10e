/*
 * Sets up the fixture for interpreter tests. TInterpFixture fills its own system dictionary with
 * built-ins written as lambdas through TTestProcedure, and Ctx() creates a context over that
 * dictionary on first use. Scripts are decoded by the storage manager, pushed as a block and run
 * through the fixture's own TSLInterpreter, one slice per Run. Operands turns the stack back into
 * notation text. Loop and try built-ins only pop their blocks, build a tokenizer and push it on
 * the context, leaving the interpreter to run the bodies.
 */
#pragma once

// A context over a system dictionary of a few tiny built-ins, so that the
// interpreter is tested on its own, independent of the operator set.

#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/slblock.h"
#include "script/slblocktokenizer.h"
#include "script/slboolean.h"
#include "script/slcontextimplementation.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"
#include "script/slident.h"
#include "script/slinternalprocedure.h"
#include "script/slinterpreter.h"
#include "script/sllongint.h"
#include "script/sllooptokenizer.h"
#include "script/slstring.h"
#include "script/storagemanager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace strovia::testing {

// Lets a test define a built-in as a lambda: Execute just calls the stored function with the
// running context.
class TTestProcedure : public TSLInternalProcedure {
public:
  explicit TTestProcedure(std::function<void(TSLContext&)> Body) : FBody(std::move(Body)) {}
  void Execute(TSLContext& Context) override { FBody(Context); }

private:
  std::function<void(TSLContext&)> FBody;
};

// Pops the top operand as an array, the form in which loops and tries take their bodies.
inline TRef<TSLArray> PopBlock(TSLContext& C) { return C.PopTyped<TSLArray>(); }

class TInterpFixture : public ::testing::Test {
protected:
  TInterpFixture() {
    // If either of the top two is a double, both are read as numbers before popping and the sum is
    // a double, so 1 2.5 add gives 3.5. Otherwise both are popped as longints, so a string fails
    // in PopLongint.
    Define("add", [](TSLContext& C) {
      if (C.IsOfKind<TSLDouble>(0) || C.IsOfKind<TSLDouble>(1)) {
        const double B = C.PeekTyped<TSLNumber>(0)->GetDoubleValue();
        const double A = C.PeekTyped<TSLNumber>(1)->GetDoubleValue();
        C.PopObject();
        C.PopObject();
        C.PushDouble(A + B);
        return;
      }
      const int64_t B = C.PopLongint();
      const int64_t A = C.PopLongint();
      C.PushLongint(A + B);
    });
    // The "Msg" text of an exception dictionary.
    Define("msg", [](TSLContext& C) { C.PushString(C.PopTyped<TSLDictionary>()->GetStrWithName("Msg")); });
    Define("pop", [](TSLContext& C) { C.PopObject(); });
    // Expects the name below the value, as in /x 5 def. An existing entry is removed first because
    // AddObject refuses a name already present; this is what lets a name be redefined.
    Define("def", [](TSLContext& C) {
      TRef<TSLObject> Value = C.PopObject();
      const std::string Name = C.PopIdent();
      TSLDictionary& Dict = C.GetCurrentDict();
      if (Dict.NameExists(Name)) Dict.RemoveObject(Name);
      Dict.AddObject(Name, Value.Get());
    });
    // begin adds the popped dictionary to the context's dictionary stack, and end pops it off
    // again.
    Define("begin", [](TSLContext& C) { C.AddDict(C.PopTyped<TSLDictionary>().Get()); });
    Define("end", [](TSLContext& C) { C.GetDictStack().Pop(false); });
    // The size operand is popped and ignored; a new empty dictionary is pushed either way.
    Define("dict", [](TSLContext& C) {
      C.PopLongint();
      C.PushObject(MakeRef<TSLDictionary>().Get());
    });
    Define("fail", [](TSLContext&) { RaiseError("failed on purpose"); });
    // raise takes any object as the exception; raisese wraps a string under Msg, the key that msg
    // reads back.
    Define("raise", [](TSLContext& C) { C.RaiseScriptException(C.PopObject().Get()); });
    Define("raisese", [](TSLContext& C) {
      auto Exception = MakeRef<TSLDictionary>();
      Exception->SetStrWithName("Msg", C.PopString());
      C.RaiseScriptException(Exception.Get());
    });
    // Both expect the body below the handler, as in [B ... ] [B ... ] tryexcept.
    Define("tryexcept", [](TSLContext& C) { PushTry<TSLExceptTokenizer>(C); });
    Define("tryfinally", [](TSLContext& C) { PushTry<TSLFinallyTokenizer>(C); });
    // Expects the count below the body, as in 3 [B ... ] repeat; the body is popped first.
    Define("repeat", [](TSLContext& C) {
      TRef<TSLArray> Body = PopBlock(C);
      auto Loop = MakeRef<TSLRepeatTokenizer>();
      Loop->InitWithBlock(Body.Get());
      Loop->SetRepeatCount(C.PopLongint());
      C.PushTokenizer(Loop.Get());
    });
    Define("loop", [](TSLContext& C) {
      TRef<TSLArray> Body = PopBlock(C);
      auto Loop = MakeRef<TSLRepeatTokenizer>();
      Loop->InitWithBlock(Body.Get());
      // Only the count differs from repeat. The tests show that -1 keeps the body running until
      // exitloop, an error or a limit stops it.
      Loop->SetRepeatCount(-1);
      C.PushTokenizer(Loop.Get());
    });
    // Operands are start, increment, limit and body. The kind of the limit on top picks the
    // integer or the double form, so 0 1 10 [B ... ] for counts 0 through 10 as integers.
    Define("for", [](TSLContext& C) {
      TRef<TSLArray> Body = PopBlock(C);
      auto Loop = MakeRef<TSLForTokenizer>();
      if (C.IsOfKind<TSLLongint>(0)) {
        const int64_t Limit = C.PopLongint();
        const int64_t Increment = C.PopLongint();
        Loop->InitLongint(C.PopLongint(), Increment, Limit, Body.Get());
      } else {
        const double Limit = C.PopDouble();
        const double Increment = C.PopDouble();
        Loop->InitDouble(C.PopDouble(), Increment, Limit, Body.Get());
      }
      C.PushTokenizer(Loop.Get());
    });
    // Walks any collection given below the body, dictionaries included.
    Define("forall", [](TSLContext& C) {
      TRef<TSLArray> Body = PopBlock(C);
      auto Loop = MakeRef<TSLForallTokenizer>();
      Loop->Init(C.PopTyped<TSLCollection>().Get(), Body.Get());
      C.PushTokenizer(Loop.Get());
    });
    Define("if", [](TSLContext& C) {
      TRef<TSLArray> Body = PopBlock(C);
      // The condition sits below the block, and the block runs through ExecuteObject only when it
      // is true.
      if (C.PopBoolean()) C.ExecuteObject(Body.Get());
    });
    Define("exec", [](TSLContext& C) { C.ExecuteObject(C.PopObject().Get()); });
    // ExitLoop, ExitBlock and ExitProc report false when no such construct encloses the call, and
    // each built-in turns that into an error.
    Define("exitloop", [](TSLContext& C) {
      if (!C.ExitLoop()) RaiseError("exitloop called without enclosing loop");
    });
    Define("exitblock", [](TSLContext& C) {
      if (!C.ExitBlock()) RaiseError("exitblock called without enclosing block");
    });
    Define("exitproc", [](TSLContext& C) {
      if (!C.ExitProc()) RaiseError("exitproc called without enclosing procedure");
    });
    // Waits once; after Continue it runs again and does nothing.
    Define("wait", [](TSLContext& C) {
      // The user value is a flag on the context: 1 means this call is the rerun after Continue.
      if (C.GetUserValue() != 0) {
        C.SetUserValue(0);
        return;
      }
      // The timeout is popped only on the first call, so the rerun leaves the operands as they
      // are.
      const int64_t Timeout = C.PopLongint();
      C.SetUserValue(1);
      // Wait takes a 32-bit timeout, so the popped value is narrowed.
      C.Wait(nullptr, static_cast<int32_t>(Timeout));
    });
    Define("true", [](TSLContext& C) { C.PushBoolean(true); });
    Define("false", [](TSLContext& C) { C.PushBoolean(false); });
  }

  // The context is released before the pool is purged, so the purge can free what it held.
  ~TInterpFixture() override {
    Context.Reset();
    PurgeAutoReleasePool();
  }

  // The handler on top is popped before the body. Its tokenizer is pushed first, so the try
  // tokenizer sits above it and runs the body first, with the handler waiting underneath.
  template <class THandler>
  static void PushTry(TSLContext& C) {
    TRef<TSLArray> Handler = PopBlock(C);
    TRef<TSLArray> Body = PopBlock(C);
    auto HandlerTokenizer = MakeRef<THandler>();
    HandlerTokenizer->InitWithBlock(Handler.Get());
    C.PushTokenizer(HandlerTokenizer.Get());
    auto Try = MakeRef<TSLTryTokenizer>();
    // InitTry is given the context along with the body.
    Try->InitTry(Body.Get(), C);
    C.PushTokenizer(Try.Get());
  }

  // Replaces any built-in of the same name, so a test may redefine one; the name is also set on
  // the procedure itself.
  void Define(const std::string& Name, std::function<void(TSLContext&)> Body) {
    auto Proc = MakeRef<TTestProcedure>(std::move(Body));
    Proc->SetName(Name);
    if (SystemDict->NameExists(Name)) SystemDict->RemoveObject(Name);
    SystemDict->AddObject(Name, Proc.Get());
  }

  TRef<TSLArray> Parse(const std::string& Text) {
    // The text must decode to an array; CheckedCast refuses any other root.
    return TRef<TSLArray>(CheckedCast<TSLArray>(Storage.DecodeStringToObject(Text).Get()));
  }

  // Pushes the script and runs it to the end (or an error).
  void RunScript(const std::string& Text) {
    // Kept in Script so the block stays alive while the context runs it.
    Script = Parse(Text);
    Ctx().PushBlock(Script.Get());
    // Each Run is one slice. If a script never finishes, ASSERT_LT fails the test after 100000
    // slices and RunScript returns.
    for (int Slice = 0; !Interpreter.Run(Ctx()); ++Slice)
      ASSERT_LT(Slice, 100000) << "script did not finish";
  }

  TSLContextImplementation& Ctx() {
    // Built lazily, so after Context.Reset the next call makes a fresh context over the same
    // system and class dictionaries.
    if (!Context) Context = MakeRef<TSLContextImplementation>(*SystemDict, *ClassDict, &Storage);
    return *Context;
  }

  // The operand stack, top first, in the text notation.
  std::vector<std::string> Operands() {
    std::vector<std::string> Result;
    for (int I = 0; I < Ctx().OperandCount(); ++I) {
      std::string Text = Storage.EncodeObjectToString(Ctx().Peek(I));
      while (!Text.empty() && Text.back() == ' ') Text.pop_back();
      Result.push_back(Text);
    }
    return Result;
  }

  // Used here only for decoding, encoding and as the context's storage; scripts run on the
  // fixture's own interpreter below.
  TStorageManager Storage;
  TRef<TSLDictionary> SystemDict = MakeRef<TSLDictionary>();
  TRef<TSLDictionary> ClassDict = MakeRef<TSLDictionary>();
  TRef<TSLContextImplementation> Context;
  // Kept apart from the storage manager's interpreter, so the step limits and trace hooks a test
  // sets apply only to the fixture.
  TSLInterpreter Interpreter;
  TRef<TSLArray> Script;
  // Free for built-ins a test defines, such as the count procedure in the endless-loop test.
  int64_t Counter = 0;
};

using Strings = std::vector<std::string>;

} // namespace strovia::testing
