#pragma once

#include "script/slstack.h"
#include "script/stackinterface.h"

#include <string>

namespace strovia {

// A context's stack over a TSLStack, which it retains. Growth beyond
// MaxCount fails with "<StackName> overflow: more than <MaxCount> <What>", so
// that a runaway script ends with a clear error instead of exhausting memory.
class TContextStackInterface : public TStackInterface {
public:
  TContextStackInterface(TSLStack* Stack, int MaxCount, std::string StackName, std::string What);
  // Growth beyond MaxCount fails with exactly OverflowMessage.
  TContextStackInterface(TSLStack* Stack, int MaxCount, std::string OverflowMessage);

  TSLObject* GetObjAtIndex(int Index) const override { return FStack->GetObjAtIndex(Index); }
  void SetObjAtIndex(int Index, TSLObject* Obj) override { FStack->SetObjAtIndex(Index, Obj); }
  int GetCount() const override { return FStack->GetCount(); }
  void Clear() override { FStack->Clear(); }
  void AddObject(TSLObject* Obj) override;
  void InsertObject(int Index, TSLObject* Obj) override;
  void RemoveObject(int Index) override { FStack->RemoveObject(Index); }
  using TStackInterface::Push;
  void Push(TSLObject* Obj) override;
  TRef<TSLObject> Pop(bool ReturnResult) override { return FStack->Pop(ReturnResult); }

  TSLStack& GetStack() const { return *FStack; }
  int GetMaxCount() const { return FMaxCount; }
  void SetMaxCount(int MaxCount) { FMaxCount = MaxCount; }
  std::string GetOverflowMessage() const;

private:
  void CheckRoom() const;

  TRef<TSLStack> FStack;
  int FMaxCount;
  std::string FStackName;
  std::string FWhat;
  bool FFixedMessage = false;
};

} // namespace strovia
