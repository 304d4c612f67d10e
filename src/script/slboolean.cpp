/*
 * Implements the boolean scalar's text parsing, encoding, assignment, copying and equality; every
 * method reads or writes the one stored flag.
 */
#include "script/slboolean.h"

#include "script/encoderinterface.h"
#include "script/error.h"

namespace strovia {

void TSLBoolean::SetStringValue(const std::string& Value) {
  std::string Upper = Value;
  // Only ASCII lowercase letters are raised by 32, so "tRuE" becomes "TRUE" and matches; all other
  // bytes stay as they are.
  for (char& C : Upper)
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 32);
  if (Upper == "TRUE")
    FBooleanValue = true;
  else if (Upper == "FALSE")
    FBooleanValue = false;
  else
    RaiseError(std::string(ClassName()) + ".SetStringValue: wrong value: " + Value);
}

void TSLBoolean::Encode(TEncoderInterface& Encoder) {
  Encoder.EncodeBoolean(FBooleanValue);
}

void TSLBoolean::AssignObject(TSLObject* Obj) {
  // Assignment copies only the flag from the source object.
  FBooleanValue = CheckedCast<TSLBoolean>(Obj)->FBooleanValue;
}

TRef<TSLObject> TSLBoolean::CopyObject() {
  return CopyBoolean();
}

TRef<TSLBoolean> TSLBoolean::CopyBoolean() {
  return TRef<TSLBoolean>(Create(true, FBooleanValue));
}

bool TSLBoolean::IsEqual(TSLObject* Obj) {
  auto* Other = dynamic_cast<TSLBoolean*>(Obj);
  // A null object or one that is not a TSLBoolean gives false, never an error.
  return Other != nullptr && Other->FBooleanValue == FBooleanValue;
}

} // namespace strovia
