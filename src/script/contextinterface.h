#pragma once

#include <cstdint>
#include <string>

namespace strovia {

class TSLObject;

// The narrow view of a context handed to script classes (objects that live
// outside the runtime). The Pop… operations require that kind on top, else
// they fail with the type-mismatch error.
class TContextInterface {
public:
  virtual ~TContextInterface() = default;

  virtual int32_t GetUserValue() const = 0;
  virtual void SetUserValue(int32_t Value) = 0;
  virtual void PushLongint(int64_t Value) = 0;
  virtual void PushDouble(double Value) = 0;
  virtual void PushString(const std::string& Value) = 0;
  // An executable name.
  virtual void PushIdent(const std::string& Value) = 0;
  virtual void PushBoolean(bool Value) = 0;
  virtual int64_t PopLongint() = 0;
  virtual double PopDouble() = 0;
  virtual std::string PopString() = 0;
  virtual bool PopBoolean() = 0;
  virtual std::string PopIdent() = 0;
  virtual bool CheckLongint() = 0;
  virtual bool CheckDouble() = 0;
  virtual bool CheckString() = 0;
  virtual bool CheckBoolean() = 0;
  virtual void Wait(TSLObject* Sender, int32_t Timeout) = 0;
  virtual void Continue(TSLObject* Sender) = 0;
  // Schedules the executable name AName.
  virtual void ExecuteName(const std::string& AName) = 0;
  // Pushes Msg and schedules "raisese".
  virtual void RaiseStandardException(const std::string& Msg) = 0;
};

} // namespace strovia
