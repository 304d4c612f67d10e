/*
 * Implements an identifier's encoding, copying and comparison; a copy keeps both the name and the
 * executable flag.
 */
#include "script/slident.h"

#include "script/encoderinterface.h"

namespace strovia {

void TSLIdent::Encode(TEncoderInterface& Encoder) {
  // The flag decides whether the name is written as literal or executable.
  Encoder.EncodeIdent(FIdentValue, FExecutable);
}

void TSLIdent::AssignObject(TSLObject* Obj) {
  FIdentValue = CheckedCast<TSLIdent>(Obj)->FIdentValue;
}

TRef<TSLObject> TSLIdent::CopyObject() {
  return CopyIdent();
}

TRef<TSLIdent> TSLIdent::CopyIdent() {
  return TRef<TSLIdent>(Create(true, FIdentValue, FExecutable));
}

bool TSLIdent::IsEqual(TSLObject* Obj) {
  auto* Other = dynamic_cast<TSLIdent*>(Obj);
  return Other != nullptr && Other->FIdentValue == FIdentValue;
}

} // namespace strovia
