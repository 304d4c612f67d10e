/*
 * Implements the control-flow built-ins: exec, conditionals, case selection, loops, try blocks,
 * exits, raising, waiting and aborting. Each of them either hands a block to the context's
 * ExecuteObject or builds a tokenizer (repeat, for, forall, or a try with its handler) and pushes
 * it on the context, so the interpreter runs the body after the built-in returns. Operands are
 * checked before they are popped, and blocks are held in TRefs across the pop. The wait and test
 * built-ins keep their phase in the context's UserValue across Wait and the resumed run.
 */
#include "script/opcontrol.h"

#include "script/scripttaskinterface.h"
#include "script/slblock.h"
#include "script/slblocktokenizer.h"
#include "script/slcontext.h"
#include "script/sldouble.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/sllooptokenizer.h"
#include "script/slprocedure.h"
#include "script/slstring.h"

#include <algorithm>
#include <cstdint>

namespace strovia {

namespace {

TSLContext& ContextOf(TSLContext* Context) {
  // Polymorph handlers get a null context when they run on a bare stack; these handlers need the
  // interpreter and refuse.
  if (Context == nullptr) RaiseError("no interpreter context available");
  return *Context;
}

void ExecuteName(TOperandStack& Ops, TSLContext* Context) {
  TSLContext& Ctx = ContextOf(Context);
  // The name on the stack is left unchanged; only the copy becomes executable, so a literal name
  // runs as the name it spells.
  TRef<TSLObject> Copy = OperandAs<TSLIdent>(Ops, 0)->CopyObject();
  Copy->SetExecutable(true);
  Ops.Pop(false);
  Ctx.ExecuteObject(Copy.Get());
}

void ExecuteBlock(TOperandStack& Ops, TSLContext* Context) {
  TSLContext& Ctx = ContextOf(Context);
  TRef<TSLObject> Block(OperandAs<TSLBlock>(Ops, 0));
  Ops.Pop(false);
  Ctx.ExecuteObject(Block.Get());
}

// The value of a case label: names stand for what they resolve to.
TSLObject* LabelValue(TSLContext& Context, TSLObject* Label) {
  if (auto* Name = dynamic_cast<TSLIdent*>(Label)) return Context.ResolveName(Name->GetIdentValue());
  return Label;
}

template <class TValue>
void SelectCase(TOperandStack& Ops, TSLContext* Context) {
  TSLContext& Ctx = ContextOf(Context);
  TRef<TSLBlock> Default(OperandAs<TSLBlock>(Ops, 0));
  TRef<TSLArray> Cases(OperandAs<TSLArray>(Ops, 1));
  TRef<TValue> Value(OperandAs<TValue>(Ops, 2));
  TSLObject* Selected = Default.Get();
  // Cases is read in label/block pairs; a trailing label without a block is skipped.
  for (int I = 0; I + 1 < Cases->GetCount(); I += 2) {
    auto* Label = dynamic_cast<TValue*>(LabelValue(Ctx, Cases->GetObjAtIndex(I)));
    // The label must be of exactly the value's class, not a derived one, before IsEqual compares
    // the two.
    if (Label != nullptr && &Label->GetClassInfo() == &Value->GetClassInfo() && Label->IsEqual(Value.Get())) {
      // A matching label whose partner is not a block fails here, before anything is popped.
      Selected = CheckedCast<TSLBlock>(Cases->GetObjAtIndex(I + 1));
      break;
    }
  }
  // Keep holds the selected block across the pop and its execution.
  TRef<TSLObject> Keep(Selected);
  PopOperands(Ops, 3);
  Ctx.ExecuteObject(Selected);
}

} // namespace

void TSLExecProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(ExecuteName, TSLIdent::StaticClassInfo(), 0);
  RegisterProcedureForClassName(ExecuteBlock, TSLProcedure::StaticClassInfo(), 0);
  RegisterProcedureForClassName(ExecuteBlock, TSLBlock::StaticClassInfo(), 0);
}

void TSLIfProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> Block(OperandAs<TSLBlock>(Ops, 0));
  const bool Condition = BoolOperand(Ops, 1);
  PopOperands(Ops, 2);
  if (Condition) Context.ExecuteObject(Block.Get());
}

void TSLIfElseProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> Else(OperandAs<TSLBlock>(Ops, 0));
  TRef<TSLBlock> Then(OperandAs<TSLBlock>(Ops, 1));
  const bool Condition = BoolOperand(Ops, 2);
  PopOperands(Ops, 3);
  Context.ExecuteObject(Condition ? Then.Get() : Else.Get());
}

void TSLCaseProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(SelectCase<TSLLongint>, TSLLongint::StaticClassInfo(), 2);
  RegisterProcedureForClassName(SelectCase<TSLString>, TSLString::StaticClassInfo(), 2);
}

void TSLRepeatProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> Block(OperandAs<TSLBlock>(Ops, 0));
  const int64_t Count = IntOperand(Ops, 1);
  PopOperands(Ops, 2);
  // The block runs later, Count times, through the tokenizer; here only the operands are consumed.
  auto Tokenizer = MakeRef<TSLRepeatTokenizer>();
  Tokenizer->InitWithBlock(Block.Get());
  Tokenizer->SetRepeatCount(Count);
  Context.PushTokenizer(Tokenizer.Get());
}

void TSLLoopProcedure::Run(TSLContext& Context) {
  TRef<TSLBlock> Block = Context.PopTyped<TSLBlock>();
  auto Tokenizer = MakeRef<TSLRepeatTokenizer>();
  Tokenizer->InitWithBlock(Block.Get());
  // A count of -1 makes the repeat tokenizer run without end, so the block is left only through an
  // exit.
  Tokenizer->SetRepeatCount(-1);
  Context.PushTokenizer(Tokenizer.Get());
}

void TSLForProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> Block(OperandAs<TSLBlock>(Ops, 0));
  auto Tokenizer = MakeRef<TSLForTokenizer>();
  // Stack is initial increment limit blk, so index 3 is the initial value and index 1 the limit;
  // the limit's class alone picks integer or double mode.
  if (dynamic_cast<TSLLongint*>(Ops.GetObjAtIndex(1)) != nullptr)
    Tokenizer->InitLongint(IntOperand(Ops, 3), IntOperand(Ops, 2), IntOperand(Ops, 1), Block.Get());
  else
    Tokenizer->InitDouble(DoubleOperand(Ops, 3), DoubleOperand(Ops, 2), DoubleOperand(Ops, 1), Block.Get());
  PopOperands(Ops, 4);
  Context.PushTokenizer(Tokenizer.Get());
}

void TSLForallProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> Block(OperandAs<TSLBlock>(Ops, 0));
  TRef<TSLCollection> Collection(OperandAs<TSLCollection>(Ops, 1));
  PopOperands(Ops, 2);
  auto Tokenizer = MakeRef<TSLForallTokenizer>();
  Tokenizer->Init(Collection.Get(), Block.Get());
  Context.PushTokenizer(Tokenizer.Get());
}

void TSLExitBlockProcedure::Run(TSLContext& Context) {
  if (!Context.ExitBlock()) RaiseScriptError("exitblock called without enclosing block");
}

void TSLExitLoopProcedure::Run(TSLContext& Context) {
  if (!Context.ExitLoop()) RaiseScriptError("exitloop called without enclosing loop");
}

void TSLExitProcProcedure::Run(TSLContext& Context) {
  if (!Context.ExitProc()) RaiseScriptError("exitproc called without enclosing procedure");
}

namespace {

// Pushes Handler below a try tokenizer for Body; the try records the stack
// depths after the two operands are gone.
template <class THandler>
void PushProtected(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLBlock> HandlerBlock(OperandAs<TSLBlock>(Ops, 0));
  TRef<TSLBlock> Body(OperandAs<TSLBlock>(Ops, 1));
  PopOperands(Ops, 2);
  auto Handler = MakeRef<THandler>();
  Handler->InitWithBlock(HandlerBlock.Get());
  Context.PushTokenizer(Handler.Get());
  auto Try = MakeRef<TSLTryTokenizer>();
  Try->InitTry(Body.Get(), Context);
  Context.PushTokenizer(Try.Get());
}

} // namespace

void TSLTryExceptProcedure::Run(TSLContext& Context) { PushProtected<TSLExceptTokenizer>(Context); }

void TSLTryFinallyProcedure::Run(TSLContext& Context) { PushProtected<TSLFinallyTokenizer>(Context); }

void TSLRaiseProcedure::Run(TSLContext& Context) {
  TRef<TSLObject> Exception = Context.PopObject();
  Context.RaiseScriptException(Exception.Get());
}

TSLRaiseSEProcedure::TSLRaiseSEProcedure()
    : FCreateDict(MakeRef<TSLCreateDictProcedure>()), FRaise(MakeRef<TSLRaiseProcedure>()) {}

void TSLRaiseSEProcedure::Run(TSLContext& Context) {
  // PeekTyped checks that the message is a string before the pop; Message holds it across the pop.
  TRef<TSLObject> Message(Context.PeekTyped<TSLString>(0));
  Context.GetOperandStack().Pop(false);
  Context.PushIdent("Msg", false);
  Context.PushObject(Message);
  // cdict's Apply runs directly on this stack, without interpreter dispatch, and raise then pops
  // the dictionary it leaves.
  Context.PushLongint(1);
  FCreateDict->Apply(Context.GetOperandStack());
  FRaise->Run(Context);
}

void TSLWaitProcedure::Run(TSLContext& Context) {
  // A non-zero UserValue marks the run after Continue: clearing it lets the next wait start fresh,
  // and nothing is consumed.
  if (Context.GetUserValue() != 0) {
    Context.SetUserValue(0);
    return;
  }
  const int64_t Timeout = IntOperand(Context.GetOperandStack(), 0);
  Context.GetOperandStack().Pop(false);
  Context.SetUserValue(1);
  // Time-outs beyond the 32-bit range are clamped; for example, 5000000000 becomes 2147483647.
  Context.Wait(this, static_cast<int32_t>(std::clamp<int64_t>(Timeout, INT32_MIN, INT32_MAX)));
}

void TSLAbortProcedure::Run(TSLContext& Context) {
  // Without a script task this does nothing.
  if (TScriptTaskInterface* Task = Context.GetScriptTask()) Task->Abort();
}

void TSLTestProcedure::Run(TSLContext& Context) {
  const int32_t Phase = Context.GetUserValue();
  // Each phase after the first drops the copy that was waited on.
  if (Phase != 0) Context.GetOperandStack().Pop(false);
  if (Phase == 3) {
    Context.SetUserValue(0);
    return;
  }
  // Phase 0 pushes 100 100 and waits; phases 1 and 2 first drop one copy, then push 200 200 and
  // 300 300; phase 3 drops the last copy, leaving 100 200 300, and resets the phase.
  const int64_t Value = 100 * (Phase + 1);
  Context.PushLongint(Value);
  Context.PushLongint(Value);
  Context.SetUserValue(Phase + 1);
  Context.Wait(this, 0);
}

} // namespace strovia
