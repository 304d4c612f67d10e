#include "script/contextstackinterface.h"

#include "script/error.h"

namespace strovia {

TContextStackInterface::TContextStackInterface(TSLStack* Stack, int MaxCount, std::string OverflowMessage)
    : FStack(Stack), FMaxCount(MaxCount), FOverflowMessage(std::move(OverflowMessage)) {}

void TContextStackInterface::CheckRoom() const {
  if (FStack->GetCount() >= FMaxCount) RaiseError(FOverflowMessage);
}

void TContextStackInterface::AddObject(TSLObject* Obj) {
  CheckRoom();
  FStack->AddObject(Obj);
}

void TContextStackInterface::InsertObject(int Index, TSLObject* Obj) {
  CheckRoom();
  FStack->InsertObject(Index, Obj);
}

void TContextStackInterface::Push(TSLObject* Obj) {
  CheckRoom();
  FStack->Push(Obj);
}

} // namespace strovia
