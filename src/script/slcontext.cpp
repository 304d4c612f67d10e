/*
 * Implements the context's non-virtual helpers on top of its stacks. The scheduling helpers push
 * tokenizers on the execution stack, while the typed push and pop helpers wrap scalars in script
 * objects or unwrap them from the operand stack. Index 0 of each stack is its top.
 */
#include "script/slcontext.h"

#include "script/error.h"
#include "script/slblocktokenizer.h"
#include "script/slboolean.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"
#include "script/slexactclass.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/slprocedure.h"
#include "script/slproctokenizer.h"
#include "script/slstring.h"

namespace strovia {

TSLDictionary& TSLContext::GetCurrentDict() {
  // Fails with the cast error when the top of the dictionary stack is not a dictionary.
  return *CheckedCast<TSLDictionary>(GetDictStack().GetObjAtIndex(0));
}

TSLTokenizer* TSLContext::GetTopTokenizer() {
  TStackInterface& Stack = GetExecutionStack();
  return Stack.GetCount() == 0 ? nullptr : CheckedCast<TSLTokenizer>(Stack.GetObjAtIndex(0));
}

void TSLContext::PushTokenizer(TSLTokenizer* Tokenizer) { GetExecutionStack().Push(Tokenizer); }

void TSLContext::ExecuteObject(TSLObject* Obj) {
  if (auto* Proc = dynamic_cast<TSLProcedure*>(Obj)) {
    auto Tokenizer = MakeRef<TSLProcTokenizer>();
    Tokenizer->Init(Proc);
    PushTokenizer(Tokenizer.Get());
  } else if (auto* Block = dynamic_cast<TSLBlock*>(Obj)) {
    auto Tokenizer = MakeRef<TSLBlockTokenizer>();
    Tokenizer->InitWithBlock(Block);
    PushTokenizer(Tokenizer.Get());
  } else {
    // Anything else, e.g. a built-in or an executable name, is wrapped so it runs as a single
    // token.
    PushTokenizer(MakeRef<TSLObjectTokenizer>(Obj).Get());
  }
}

void TSLContext::ExecuteName(const std::string& AName) {
  // The name is not resolved here; it travels as an executable identifier.
  PushTokenizer(MakeRef<TSLObjectTokenizer>(MakeRef<TSLIdent>(AName, true).Get()).Get());
}

void TSLContext::PushLongint(int64_t Value) { PushObject(MakeRef<TSLLongint>(Value).Get()); }
void TSLContext::PushDouble(double Value) { PushObject(MakeRef<TSLDouble>(Value).Get()); }
void TSLContext::PushString(const std::string& Value) { PushObject(MakeRef<TSLString>(Value).Get()); }
void TSLContext::PushBoolean(bool Value) { PushObject(MakeRef<TSLBoolean>(Value).Get()); }
void TSLContext::PushIdent(const std::string& Name, bool Executable) {
  PushObject(MakeRef<TSLIdent>(Name, Executable).Get());
}

namespace {

// The top operand as exactly T (an integer is not a double), else the
// type-mismatch error; nothing is popped on failure.
template <class T>
TRef<T> PopExact(TSLContext& Context) {
  // ExactCast rejects derived classes, unlike PopTyped; the reference is taken before the pop, so
  // the object stays held after the stack lets it go.
  TRef<T> Result(ExactCast<T>(Context.Peek(0)));
  Context.GetOperandStack().Pop(false);
  return Result;
}

} // namespace

int64_t TSLContext::PopLongint() { return PopExact<TSLLongint>(*this)->GetLongintValue(); }
double TSLContext::PopDouble() { return PopExact<TSLDouble>(*this)->GetDoubleValue(); }
std::string TSLContext::PopString() { return PopExact<TSLString>(*this)->GetStringValue(); }
bool TSLContext::PopBoolean() { return PopExact<TSLBoolean>(*this)->GetBooleanValue(); }
// Uses PopTyped, so any identifier kind is accepted.
std::string TSLContext::PopIdent() { return PopTyped<TSLIdent>()->GetIdentValue(); }

} // namespace strovia
