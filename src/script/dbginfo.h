#pragma once

#include <cstdint>

namespace strovia {

// Abstract source position of a decoded token. Every accessor of the base
// fails as not implemented; TElmDbgInfo stores the values. A position record
// is a plain owned object (not counted): the token that carries it frees it.
class TDbgInfo {
public:
  virtual ~TDbgInfo() = default;

  virtual int32_t GetTokPos() const;
  virtual void SetTokPos(int32_t Value);
  virtual int32_t GetTokLength() const;
  virtual void SetTokLength(int32_t Value);
  virtual int32_t GetTokLine() const;
  virtual void SetTokLine(int32_t Value);
  virtual bool GetBreakpoint() const;
  virtual void SetBreakpoint(bool Value);
  virtual uint16_t GetStorageID() const;
  virtual void SetStorageID(uint16_t Value);

protected:
  virtual const char* ClassName() const { return "TDbgInfo"; }
  [[noreturn]] void NotImplemented(const char* Operation) const;
};

} // namespace strovia
