#pragma once

#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/sltokenizer.h"

namespace strovia {

// Runs a procedure: binds its parameters in a new local dictionary, yields
// its body and then leaves exactly its results on the operand stack.
class TSLProcTokenizer : public TSLTokenizer {
  STROVIA_SL_CLASS(TSLProcTokenizer, TSLTokenizer)
public:
  // Fails with "TSLProcTokenizer.Init: Invalid Procedure(first object is not
  // of type TSLArray)" or the same for the last object.
  void Init(TSLArray* Proc);
  // Ends the body; the results are still returned by the next fetch.
  void Exit();

  TSLArray* GetTokenArray() const { return FTokenArray.Get(); }
  int GetExecuteItem() const { return FExecuteItem; }
  int GetOpStackCount() const { return FOpStackCount; }
  int GetDictStackCount() const { return FDictStackCount; }
  TSLDictionary* GetLocalDict() const { return FLocalDict.Get(); }

  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

private:
  void Enter(TSLContext& Context);
  void Leave(TSLContext& Context);

  TRef<TSLArray> FTokenArray;
  TRef<TSLArray> FParameters;
  TRef<TSLArray> FResults;
  TRef<TSLDictionary> FLocalDict;
  int FExecuteItem = -1;
  int FOpStackCount = 0;
  int FDictStackCount = 0;
  bool FEntered = false;
  bool FLeft = false;
};

} // namespace strovia
