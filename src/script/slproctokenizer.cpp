/*
 * Steps through a procedure array token by token. Init checks that the first and last elements are
 * arrays (parameter and result names) and places the cursor after the first. The first
 * GetNextToken runs Enter, which pops one operand per parameter into a new local dictionary pushed
 * on the dictionary stack. The elements between the two arrays are then handed out in order. When
 * they run out, Leave trims the operand stack to its depth after Enter, pushes the result values
 * looked up by name, and pops dictionaries back to the depth saved in Enter; Exit moves the cursor
 * to the end so the next call leaves at once.
 */
#include "script/slproctokenizer.h"

#include "script/error.h"
#include "script/slcontext.h"
#include "script/slident.h"
#include "script/slstring.h"

namespace strovia {

namespace {

// A parameter or result name as written: a literal or executable name, or
// a string.
std::string NameOf(TSLObject* Obj) {
  if (auto* Name = dynamic_cast<TSLIdent*>(Obj)) return Name->GetIdentValue();
  if (auto* Text = dynamic_cast<TSLString*>(Obj)) return Text->GetStringValue();
  // Any other kind of element as a parameter or result name is a type mismatch.
  RaiseTypeMismatch();
}

} // namespace

void TSLProcTokenizer::Init(TSLArray* Proc) {
  const int Count = Proc->GetCount();
  // An empty array has no parameter array; with a single element, that array is both the
  // parameters and the results.
  auto* Parameters = Count > 0 ? dynamic_cast<TSLArray*>(Proc->GetObjAtIndex(0)) : nullptr;
  if (Parameters == nullptr)
    RaiseError(std::string(ClassName()) + ".Init: Invalid Procedure(first object is not of type TSLArray)");
  auto* Results = dynamic_cast<TSLArray*>(Proc->GetObjAtIndex(Count - 1));
  if (Results == nullptr)
    RaiseError(std::string(ClassName()) + ".Init: Invalid Procedure(last object is not of type TSLArray)");
  FTokenArray = TRef<TSLArray>(Proc);
  FParameters = TRef<TSLArray>(Parameters);
  FResults = TRef<TSLArray>(Results);
  FExecuteItem = 1;
}

void TSLProcTokenizer::Exit() {
  if (FTokenArray) FExecuteItem = FTokenArray->GetCount();
}

void TSLProcTokenizer::Enter(TSLContext& Context) {
  FEntered = true;
  FDictStackCount = Context.GetDictStack().GetCount();
  FLocalDict = MakeRef<TSLDictionary>();
  Context.AddDict(FLocalDict.Get());
  // The last parameter is the top operand.
  for (int I = FParameters->GetCount() - 1; I >= 0; --I) {
    const std::string Name = NameOf(FParameters->GetObjAtIndex(I));
    TRef<TSLObject> Value = Context.PopObject();
    if (FLocalDict->NameExists(Name)) FLocalDict->RemoveObject(Name);
    FLocalDict->AddObject(Name, Value.Get());
  }
  // Recorded after the parameters are popped, so whatever the body leaves above this depth is
  // dropped by Leave.
  FOpStackCount = Context.GetOperandStack().GetCount();
}

void TSLProcTokenizer::Leave(TSLContext& Context) {
  FLeft = true;
  TStackInterface& Operands = Context.GetOperandStack();
  while (Operands.GetCount() > FOpStackCount) Operands.Pop(false);
  for (int I = 0; I < FResults->GetCount(); ++I)
    Context.PushObject(FLocalDict->GetObjWithName(NameOf(FResults->GetObjAtIndex(I))));
  TStackInterface& Dicts = Context.GetDictStack();
  while (Dicts.GetCount() > FDictStackCount) Dicts.Pop(false);
}

bool TSLProcTokenizer::GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) {
  // A negative cursor means Init has not run.
  if (FExecuteItem < 0)
    RaiseError(std::string(ClassName()) + ".GetNextToken: ProcTokenizer not initialized");
  // After Leave, further calls answer false without touching the stacks again.
  if (FLeft) return false;
  if (!FEntered) Enter(Context);
  // The body lies between the parameter and the result arrays.
  if (FExecuteItem < FTokenArray->GetCount() - 1) {
    Token = TRef<TSLObject>(FTokenArray->GetObjAtIndex(FExecuteItem++));
    return true;
  }
  Leave(Context);
  return false;
}

} // namespace strovia
