#pragma once

#include "script/slnumber.h"

namespace strovia {

// IEEE double scalar.
class TSLDouble : public TSLNumber {
  STROVIA_SL_CLASS(TSLDouble, TSLNumber)
public:
  explicit TSLDouble(double Value = 0.0) : FDoubleValue(Value) {}
  static TSLDouble* Create(bool AutoRelease, double Value) {
    return NewObject<TSLDouble>(AutoRelease, Value);
  }

  // Truncated toward zero; fails for values outside the 64-bit range.
  int64_t GetLongintValue() const override;
  void SetLongintValue(int64_t Value) override { FDoubleValue = static_cast<double>(Value); }
  double GetDoubleValue() const override { return FDoubleValue; }
  void SetDoubleValue(double Value) override { FDoubleValue = Value; }
  std::string GetStringValue() const override;
  void SetStringValue(const std::string& Value) override;
  // NaN counts as true.
  bool GetBooleanValue() const override { return FDoubleValue != 0.0; }
  void SetBooleanValue(bool Value) override { FDoubleValue = Value ? 1.0 : 0.0; }

  void Encode(TEncoderInterface& Encoder) override;
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLObject> CopyObject() override;
  // Equal to a double or integer whose value read as a double is exactly
  // this value.
  bool IsEqual(TSLObject* Obj) override;
  TRef<TSLDouble> CopyDouble();

private:
  double FDoubleValue;
};

} // namespace strovia
