#pragma once

#include <cstdint>
#include <string>

namespace strovia {

class TSLObject;

// What an object's Encode writes to: one operation per scalar kind, and
// EncodeObject for nested objects (composites, nil).
class TEncoderInterface {
public:
  virtual ~TEncoderInterface() = default;
  virtual void EncodeLongint(int64_t Value) = 0;
  virtual void EncodeDouble(double Value) = 0;
  virtual void EncodeString(const std::string& Value) = 0;
  virtual void EncodeBoolean(bool Value) = 0;
  virtual void EncodeIdent(const std::string& Name, bool Executable) = 0;
  virtual void EncodeObject(TSLObject* Obj) = 0;
};

} // namespace strovia
