#pragma once

#include "script/slobject.h"

#include <cstdint>
#include <string>

namespace strovia {

// Abstract number scalar: its four typed values convert according to the
// concrete kind (TSLLongint, TSLDouble).
class TSLNumber : public TSLObject {
  STROVIA_SL_CLASS(TSLNumber, TSLObject)
public:
  virtual int64_t GetLongintValue() const = 0;
  virtual void SetLongintValue(int64_t Value) = 0;
  virtual double GetDoubleValue() const = 0;
  virtual void SetDoubleValue(double Value) = 0;
  virtual std::string GetStringValue() const = 0;
  virtual void SetStringValue(const std::string& Value) = 0;
  virtual bool GetBooleanValue() const = 0;
  virtual void SetBooleanValue(bool Value) = 0;

  // The process-wide float format; empty means general notation with 15
  // significant digits, the only form the runtime uses.
  static const std::string& GetFloatFormatString();
  static void SetFloatFormatString(const std::string& Format);
};

} // namespace strovia
