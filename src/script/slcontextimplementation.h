#pragma once

#include "script/contextinterfaceimplementation.h"
#include "script/contextstackinterface.h"
#include "script/sldictionary.h"
#include "script/slcontext.h"

#include <memory>

namespace strovia {

// The context the storage manager creates. Besides the stacks it keeps the
// exception bookkeeping: the token that raised and whether a system error is
// being turned into a script exception right now (an error while doing so
// must not be mapped again, or a failing "raisese" would loop forever).
class TSLContextImplementation : public TSLContext {
  STROVIA_SL_CLASS(TSLContextImplementation, TSLContext)
public:
  // Default depth limits; a runaway script stops with the overflow message.
  // Names are looked up through every dictionary of the stack, so the
  // depth limits also bound the cost of a lookup in deep recursion.
  static constexpr int kDefaultMaxOperands = 1000000;
  static constexpr int kDefaultMaxExecutionDepth = 10000;
  static constexpr int kDefaultMaxDictDepth = 10000;

  // The dictionary stack starts with "System", "Create" and a new empty
  // "Global", each also entered as a namespace. Storage may be null.
  TSLContextImplementation(TSLDictionary& SystemDict, TSLDictionary& ScriptClassDict,
                           TStorageManager* Storage);
  ~TSLContextImplementation() override;

  TStackInterface& GetOperandStack() override { return FOperandStackInterface; }
  TSLStack& GetOperandStackObj() override { return *FOperandStack; }
  TStackInterface& GetExecutionStack() override { return FExecutionStackInterface; }
  TStackInterface& GetDictStack() override { return FDictStackInterface; }
  TContextInterface& GetContextInterface() override { return FContextInterface; }

  TContextState GetState() const override { return FState; }
  int32_t GetUserValue() const override;
  void SetUserValue(int32_t Value) override;
  TSLObject* ResolveName(const std::string& AName) override;
  void AddDict(TSLDictionary* Dict) override;
  void AddNamedDict(const std::string& Name, TSLDictionary* Dict) override;
  void ImportDict(const std::string& Name, TSLDictionary* Dict) override;
  void PushBlock(TSLArray* Block) override;
  void Wait(TSLObject* Sender, int32_t Timeout) override;
  void Continue(TSLObject* Sender) override;
  void Resume(TSLObject* Sender) override;
  // Only in isBreakpoint (else "resume called while not in wait state").
  void ResumeAfterBreakpoint(TSLObject* Sender);
  // Clears the exception bookkeeping.
  void Reset();

  TSLObject* Resolve(const std::string& AName, TSLDictionary*& Parent) override;
  TSLDictionary* FindNameSpace(const std::string& Name) override;
  TSLDictionary& GetNameSpaceDict() override { return *FNameSpaceDict; }

  void RaiseScriptException(TSLObject* ExceptObj) override;
  void RaiseStandardException(const std::string& Msg) override;
  bool ExitBlock() override;
  bool ExitLoop() override;
  bool ExitProc() override;

  TStorageManager* GetStorageManager() const override { return FStorage; }
  TScriptTaskInterface* GetScriptTask() const override { return FScriptTask; }
  void SetScriptTask(TScriptTaskInterface* Task) { FScriptTask = Task; }
  bool GetDebug() const override { return FDebug; }
  void SetDebug(bool Debug) { FDebug = Debug; }

  TSLObject* GetExceptToken() const { return FExceptToken.Get(); }
  bool GetExceptionMapped() const { return FExceptionMapped; }
  int GetProcCount() const { return FProcCount; }
  void SetProcCount(int Count) { FProcCount = Count; }
  void SetState(TContextState State) { FState = State; }

  // The interpreter's steps. ExecuteCurrentToken runs (or pushes) the top
  // tokenizer's token, turning a system error into a script exception unless
  // one is being raised already. NextToken fetches the next token, popping
  // exhausted tokenizers; false (and state isFinished) when none is left.
  void ExecuteCurrentToken();
  bool NextToken();

  TContextStackInterface& GetOperandStackImpl() { return FOperandStackInterface; }
  TContextStackInterface& GetExecutionStackImpl() { return FExecutionStackInterface; }
  TContextStackInterface& GetDictStackImpl() { return FDictStackInterface; }

private:
  // Pops tokenizers down to the first one Match accepts; false (nothing
  // popped) when a procedure boundary or the bottom comes first. The final
  // blocks of "tryfinally" left on the way still run.
  template <class Match>
  bool UnwindTo(Match IsTarget, bool PopTarget, bool StopAtProcedure);

  TRef<TSLStack> FOperandStack;
  TRef<TSLStack> FExecutionStack;
  TRef<TSLStack> FDictStack;
  TContextStackInterface FOperandStackInterface;
  TContextStackInterface FExecutionStackInterface;
  TContextStackInterface FDictStackInterface;
  TContextInterfaceImplementation FContextInterface;
  TRef<TSLDictionary> FNameSpaceDict;
  TStorageManager* FStorage;
  TContextState FState = isIdle;
  int FProcCount = 0;
  bool FDebug = false;
  TScriptTaskInterface* FScriptTask = nullptr;
  TRef<TSLObject> FExceptToken;
  bool FExceptionMapped = false;
};

} // namespace strovia
