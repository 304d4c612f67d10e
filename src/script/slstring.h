/*
 * Declares the string scalar, which holds its text in one std::string that every typed getter and
 * setter converts from or to.
 */
#pragma once

#include "script/slobject.h"

#include <cstdint>
#include <string>

namespace strovia {

// 8-bit (code page 1252) string scalar, with conversions to the other kinds.
class TSLString : public TSLObject {
  STROVIA_SL_CLASS(TSLString, TSLObject)
public:
  explicit TSLString(std::string Value = {}) : FStringValue(std::move(Value)) {}
  static TSLString* Create(bool AutoRelease, std::string Value) {
    return NewObject<TSLString>(AutoRelease, std::move(Value));
  }

  const std::string& GetStringValue() const { return FStringValue; }
  void SetStringValue(std::string Value) { FStringValue = std::move(Value); }
  int64_t GetLongintValue() const;
  void SetLongintValue(int64_t Value);
  double GetDoubleValue() const;
  void SetDoubleValue(double Value);
  // "TRUE"/"FALSE" in any case; anything else fails.
  bool GetBooleanValue() const;
  // Writes lower case, which GetBooleanValue reads back because it ignores case.
  void SetBooleanValue(bool Value) { FStringValue = Value ? "true" : "false"; }

  void Encode(TEncoderInterface& Encoder) override;
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLObject> CopyObject() override;
  bool IsEqual(TSLObject* Obj) override;
  // Returns the copy typed as a string, where CopyObject returns the same copy as a general
  // object.
  TRef<TSLString> CopyString();

private:
  std::string FStringValue;
};

} // namespace strovia
