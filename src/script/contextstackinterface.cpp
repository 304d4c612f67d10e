/*
 * Puts a count limit in front of a TSLStack. The three growing operations check for room before
 * delegating, and the message for a full stack is either built from a name and a noun or fixed.
 */
#include "script/contextstackinterface.h"

#include "script/error.h"

namespace strovia {

TContextStackInterface::TContextStackInterface(TSLStack* Stack, int MaxCount, std::string StackName, std::string What)
    : FStack(Stack), FMaxCount(MaxCount), FStackName(std::move(StackName)), FWhat(std::move(What)) {}

// The fixed message is stored in FStackName, and FFixedMessage tells GetOverflowMessage to return
// it verbatim.
TContextStackInterface::TContextStackInterface(TSLStack* Stack, int MaxCount, std::string OverflowMessage)
    : FStack(Stack), FMaxCount(MaxCount), FStackName(std::move(OverflowMessage)), FFixedMessage(true) {}

std::string TContextStackInterface::GetOverflowMessage() const {
  if (FFixedMessage) return FStackName;
  // For example, name "Operand stack", MaxCount 1000 and What "objects" give "Operand stack
  // overflow: more than 1000 objects".
  return FStackName + " overflow: more than " + std::to_string(FMaxCount) + " " + FWhat;
}

void TContextStackInterface::CheckRoom() const {
  // Fails when the count equals MaxCount, so the stack holds at most MaxCount objects. A MaxCount
  // of zero or less refuses all growth.
  if (FStack->GetCount() >= FMaxCount) RaiseError(GetOverflowMessage());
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
