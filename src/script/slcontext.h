#pragma once

// How a built-in procedure works with a context
// ---------------------------------------------
// Registration: a built-in is a class derived from TSLInternalProcedure
// (slinternalprocedure.h) overriding Execute(TSLContext&). It is entered in
// the system dictionary with TStorageManager::AnnounceSystemProcedure(Name,
// Proc) (give it its name with SetName first, so that it writes out as that
// name). The operator set announces all of its built-ins from one function,
// void AnnounceSystemProcedures(TStorageManager& Storage), which the storage
// manager's constructor calls; every context created by the storage manager
// sees that dictionary as the bottom namespace "System".
//
// Operands: index 0 is the top. Peek(Index) reads without popping and fails
// with the stack's index error when the operand is missing; the typed Pop…
// helpers check the kind first and fail with the type-mismatch error
// (RaiseTypeMismatch) before removing anything. Push the results with
// PushObject or the typed Push… helpers. GetOperandStackObj() is the
// TSLStack itself, for code that works on a bare stack; the operand limit
// is then checked after the built-in returns.
//
// Errors: throw the system error with the exact message (RaiseError(Text)).
// The interpreter turns it into a script exception carrying Text under "Msg"
// that a script catches with "tryexcept"; uncaught, it ends Run with Text.
// To raise an arbitrary exception object (the "raise" built-in), call
// RaiseScriptException(Obj).
//
// Control flow: ExecuteObject schedules a block, procedure, built-in or
// executable name to run after the current built-in returns; loops and
// handlers push tokenizers (sltokenizer.h, slblocktokenizer.h,
// slproctokenizer.h, sllooptokenizer.h) with PushTokenizer. ExitBlock,
// ExitLoop and ExitProc leave the innermost block, loop or procedure and
// answer false when there is none. A built-in that must wait calls
// Wait(this, Timeout) after setting UserValue (the scratch value of the
// tokenizer it runs from); after Continue it runs once more with that
// UserValue still set.

#include "script/contextinterface.h"
#include "script/slcontextstate.h"
#include "script/slobject.h"
#include "script/stackinterface.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace strovia {

class TScriptTaskInterface;
class TSLArray;
class TSLDictionary;
class TSLStack;
class TSLTokenizer;
class TStorageManager;

// A script's execution state: the operand stack, the execution stack of
// tokenizers and the dictionary stack used for name lookup, plus the
// namespaces. Created by TStorageManager::CreateContext and driven by
// TSLInterpreter.
class TSLContext : public TSLObject {
  STROVIA_SL_CLASS(TSLContext, TSLObject)
public:
  using TContextNotify = std::function<void(TSLContext& Context)>;

  virtual TStackInterface& GetOperandStack() = 0;
  virtual TSLStack& GetOperandStackObj() = 0;
  virtual TStackInterface& GetExecutionStack() = 0;
  virtual TStackInterface& GetDictStack() = 0;
  virtual TContextInterface& GetContextInterface() = 0;

  TContextNotify OnContinue;
  TContextNotify OnResume;

  // Time-out given to the last Wait, in milliseconds (stored, not enforced).
  int32_t GetTimeout() const { return FTimeout; }
  void SetTimeout(int32_t Timeout) { FTimeout = Timeout; }
  const std::string& GetScriptName() const { return FScriptName; }
  void SetScriptName(std::string Name) { FScriptName = std::move(Name); }

  virtual TContextState GetState() const = 0;
  virtual int32_t GetUserValue() const = 0;
  virtual void SetUserValue(int32_t Value) = 0;
  // The value of a name; fails with "object with name '%s' not found".
  virtual TSLObject* ResolveName(const std::string& AName) = 0;
  virtual void AddDict(TSLDictionary* Dict) = 0;
  virtual void AddNamedDict(const std::string& Name, TSLDictionary* Dict) = 0;
  virtual void ImportDict(const std::string& Name, TSLDictionary* Dict) = 0;
  // Only in isIdle or isFinished ("PushBlock is only allowed in finished or
  // idle state"); enters isExecuting.
  virtual void PushBlock(TSLArray* Block) = 0;
  virtual void Wait(TSLObject* Sender, int32_t Timeout) = 0;
  virtual void Continue(TSLObject* Sender) = 0;
  virtual void Resume(TSLObject* Sender) = 0;

  // The value of a name, or null; Parent receives the dictionary the last
  // segment was looked up in when a namespace or path selected it.
  virtual TSLObject* Resolve(const std::string& AName, TSLDictionary*& Parent) = 0;
  // The namespace dictionary of that name, or null (also through a string
  // entry of the dictionary stack holding the namespace's name).
  virtual TSLDictionary* FindNameSpace(const std::string& Name) = 0;
  virtual TSLDictionary& GetNameSpaceDict() = 0;
  // The top of the dictionary stack.
  TSLDictionary& GetCurrentDict();

  // Raises Obj as a script exception: unwinds to the innermost try, restores
  // its stacks and arms its handler; without one the exception leaves Run as
  // the system error with its "Msg" text.
  virtual void RaiseScriptException(TSLObject* ExceptObj) = 0;
  // Pushes Msg and schedules "raisese".
  virtual void RaiseStandardException(const std::string& Msg) = 0;
  virtual bool ExitBlock() = 0;
  virtual bool ExitLoop() = 0;
  virtual bool ExitProc() = 0;

  // The tokenizer on top of the execution stack, or null when it is empty.
  TSLTokenizer* GetTopTokenizer();
  void PushTokenizer(TSLTokenizer* Tokenizer);
  void PushTokenizer(const TRef<TSLTokenizer>& Tokenizer) { PushTokenizer(Tokenizer.Get()); }
  // Schedules Obj: a block or procedure runs through its tokenizer, anything
  // else (a built-in, an executable name) through a one-object tokenizer.
  void ExecuteObject(TSLObject* Obj);
  // Schedules the executable name AName.
  void ExecuteName(const std::string& AName);

  // The storage manager that created the context, or null.
  virtual TStorageManager* GetStorageManager() const = 0;
  // The script task running the context, or null.
  virtual TScriptTaskInterface* GetScriptTask() const = 0;
  virtual bool GetDebug() const = 0;

  // Operand helpers.
  int OperandCount() { return GetOperandStack().GetCount(); }
  TSLObject* Peek(int Index) { return GetOperandStack().GetObjAtIndex(Index); }
  void PushObject(TSLObject* Obj) { GetOperandStack().Push(Obj); }
  void PushObject(const TRef<TSLObject>& Obj) { GetOperandStack().Push(Obj.Get()); }
  void PushLongint(int64_t Value);
  void PushDouble(double Value);
  void PushString(const std::string& Value);
  void PushBoolean(bool Value);
  // A name; executable or literal.
  void PushIdent(const std::string& Name, bool Executable);
  TRef<TSLObject> PopObject() { return GetOperandStack().PopRef(); }
  int64_t PopLongint();
  double PopDouble();
  std::string PopString();
  bool PopBoolean();
  // The name's text; any TSLIdent, executable or not.
  std::string PopIdent();
  // The top as T (derived classes included), else the type-mismatch error;
  // nothing is popped on failure.
  template <class T>
  TRef<T> PopTyped() {
    TRef<T> Result(CheckedCast<T>(Peek(0)));
    GetOperandStack().Pop(false);
    return Result;
  }
  template <class T>
  T* PeekTyped(int Index) {
    return CheckedCast<T>(Peek(Index));
  }
  template <class T>
  bool IsOfKind(int Index) {
    return Index < OperandCount() && dynamic_cast<T*>(Peek(Index)) != nullptr;
  }

private:
  int32_t FTimeout = std::numeric_limits<int32_t>::max();
  std::string FScriptName;
};

} // namespace strovia
