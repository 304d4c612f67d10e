#pragma once

#include "script/slnumber.h"

namespace strovia {

// 64-bit signed integer scalar.
class TSLLongint : public TSLNumber {
  STROVIA_SL_CLASS(TSLLongint, TSLNumber)
public:
  explicit TSLLongint(int64_t Value = 0) : FLongintValue(Value) {}
  static TSLLongint* Create(bool AutoRelease, int64_t Value) {
    return NewObject<TSLLongint>(AutoRelease, Value);
  }

  int64_t GetLongintValue() const override { return FLongintValue; }
  void SetLongintValue(int64_t Value) override { FLongintValue = Value; }
  double GetDoubleValue() const override { return static_cast<double>(FLongintValue); }
  // Rounds to nearest, ties to even (2.5 -> 2, 3.5 -> 4).
  void SetDoubleValue(double Value) override;
  std::string GetStringValue() const override;
  void SetStringValue(const std::string& Value) override;
  bool GetBooleanValue() const override { return FLongintValue != 0; }
  // True stores -1 (all bits set).
  void SetBooleanValue(bool Value) override { FLongintValue = Value ? -1 : 0; }

  void Encode(TEncoderInterface& Encoder) override;
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLObject> CopyObject() override;
  // Equal to an integer of the same value, or to a double whose value
  // truncated toward zero is this value.
  bool IsEqual(TSLObject* Obj) override;
  TRef<TSLLongint> CopyLongint();

private:
  int64_t FLongintValue;
};

} // namespace strovia
