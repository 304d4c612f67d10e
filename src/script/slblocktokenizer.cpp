/*
 * Tokenizers that hand the interpreter a block's elements one by one. The try tokenizer also
 * records stack depths so they can be restored. The except tokenizer yields nothing until armed.
 * Once its block has run, an armed finally tokenizer pushes the saved exception and inserts a
 * "raise" tokenizer at index 1 of the execution stack.
 */
#include "script/slblocktokenizer.h"

#include "script/error.h"
#include "script/slcontext.h"
#include "script/slident.h"

namespace strovia {

void TSLBlockTokenizer::InitWithBlock(TSLArray* Block) {
  FTokenArray = TRef<TSLArray>(Block);
  FExecuteItem = 0;
}

void TSLBlockTokenizer::CheckInitialized() const {
  if (FExecuteItem < 0 || !FTokenArray)
    RaiseError(std::string(ClassName()) + ".GetNextToken: ProcTokenizer not initialized");
}

bool TSLBlockTokenizer::NextElement(TRef<TSLObject>& Token) {
  // The index advances only when an element is returned, so once past the end every call returns
  // false.
  if (FExecuteItem >= FTokenArray->GetCount()) return false;
  Token = TRef<TSLObject>(FTokenArray->GetObjAtIndex(FExecuteItem++));
  return true;
}

bool TSLBlockTokenizer::GetNextToken(TSLContext&, TRef<TSLObject>& Token) {
  CheckInitialized();
  return NextElement(Token);
}

void TSLTryTokenizer::InitTry(TSLArray* Block, TSLContext& Context) {
  InitWithBlock(Block);
  FOpStackCount = Context.GetOperandStack().GetCount();
  FDictStackCount = Context.GetDictStack().GetCount();
}

void TSLTryTokenizer::CleanupStacks(TSLContext& Context) const {
  TStackInterface& Operands = Context.GetOperandStack();
  while (Operands.GetCount() > FOpStackCount) Operands.Pop(false);
  TStackInterface& Dicts = Context.GetDictStack();
  while (Dicts.GetCount() > FDictStackCount) Dicts.Pop(false);
}

bool TSLExceptTokenizer::GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) {
  if (!FArmed) return false;
  return TSLBlockTokenizer::GetNextToken(Context, Token);
}

void TSLFinallyTokenizer::Arm(TSLObject* ExceptObj) {
  FState = fsArmed;
  FExceptObj = TRef<TSLObject>(ExceptObj);
}

bool TSLFinallyTokenizer::GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) {
  CheckInitialized();
  if (FState == fsDone) return false;
  if (NextElement(Token)) return true;
  if (FState == fsArmed) {
    // The exception goes on outward once the final block has run.
    FState = fsDone;
    Context.PushObject(FExceptObj);
    auto Raise = MakeRef<TSLObjectTokenizer>(MakeRef<TSLIdent>("raise", true).Get());
    Context.GetExecutionStack().InsertObject(1, Raise.Get());
  }
  return false;
}

} // namespace strovia
