#pragma once

#include "script/slarray.h"
#include "script/sltokenizer.h"

namespace strovia {

// Yields the elements of a block (any array) in order.
class TSLBlockTokenizer : public TSLTokenizer {
  STROVIA_SL_CLASS(TSLBlockTokenizer, TSLTokenizer)
public:
  void InitWithBlock(TSLArray* Block);

  TSLArray* GetTokenArray() const { return FTokenArray.Get(); }
  // Index of the next element; -1 before InitWithBlock.
  int GetExecuteItem() const { return FExecuteItem; }
  void SetExecuteItem(int Item) { FExecuteItem = Item; }

  // Fails with "<class>.GetNextToken: ProcTokenizer not initialized" before
  // InitWithBlock.
  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

protected:
  void CheckInitialized() const;
  bool NextElement(TRef<TSLObject>& Token);

private:
  TRef<TSLArray> FTokenArray;
  int FExecuteItem = -1;
};

// The protected block of "tryexcept" and "tryfinally"; it records the
// operand- and dictionary-stack depths so that an exception can restore them.
class TSLTryTokenizer : public TSLBlockTokenizer {
  STROVIA_SL_CLASS(TSLTryTokenizer, TSLBlockTokenizer)
public:
  // Initialises with Block and records the context's current depths.
  void InitTry(TSLArray* Block, TSLContext& Context);
  int GetOpStackCount() const { return FOpStackCount; }
  int GetDictStackCount() const { return FDictStackCount; }
  void SetOpStackCount(int Count) { FOpStackCount = Count; }
  void SetDictStackCount(int Count) { FDictStackCount = Count; }
  // Pops the operand and dictionary stacks back to the recorded depths.
  void CleanupStacks(TSLContext& Context) const;

private:
  int FOpStackCount = 0;
  int FDictStackCount = 0;
};

// The handler of "tryexcept": yields nothing until armed by an exception.
class TSLExceptTokenizer : public TSLBlockTokenizer {
  STROVIA_SL_CLASS(TSLExceptTokenizer, TSLBlockTokenizer)
public:
  void Arm() { FArmed = true; }
  bool GetArmed() const { return FArmed; }
  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

private:
  bool FArmed = false;
};

// The final block of "tryfinally": runs in any case; when armed by an
// exception it re-raises that exception after the block.
class TSLFinallyTokenizer : public TSLBlockTokenizer {
  STROVIA_SL_CLASS(TSLFinallyTokenizer, TSLBlockTokenizer)
public:
  enum TFinallyState { fsNormal = 0, fsArmed = 1, fsDone = 2 };

  void Arm(TSLObject* ExceptObj);
  int GetState() const { return FState; }
  TSLObject* GetExceptObj() const { return FExceptObj.Get(); }
  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

private:
  int FState = fsNormal;
  TRef<TSLObject> FExceptObj;
};

} // namespace strovia
