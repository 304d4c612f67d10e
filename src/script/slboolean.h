/*
 * Declares the boolean scalar, which holds one flag, turns it into and back from the words true
 * and false, and overrides the object hooks for encoding, assignment, copying and equality.
 */
#pragma once

#include "script/slobject.h"

#include <string>

namespace strovia {

// Boolean scalar.
class TSLBoolean : public TSLObject {
  STROVIA_SL_CLASS(TSLBoolean, TSLObject)
public:
  explicit TSLBoolean(bool Value = false) : FBooleanValue(Value) {}
  static TSLBoolean* Create(bool AutoRelease, bool Value) {
    return NewObject<TSLBoolean>(AutoRelease, Value);
  }

  bool GetBooleanValue() const { return FBooleanValue; }
  void SetBooleanValue(bool Value) { FBooleanValue = Value; }
  // The output is always lowercase; SetStringValue takes it back because it compares without
  // regard to case.
  std::string GetStringValue() const { return FBooleanValue ? "true" : "false"; }
  // "TRUE"/"FALSE" in any case; anything else fails.
  void SetStringValue(const std::string& Value);

  void Encode(TEncoderInterface& Encoder) override;
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLObject> CopyObject() override;
  bool IsEqual(TSLObject* Obj) override;
  TRef<TSLBoolean> CopyBoolean();

private:
  bool FBooleanValue;
};

} // namespace strovia
