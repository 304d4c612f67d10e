#pragma once

#include "script/dbginfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace strovia {

class TSLObject;
class TSLLookaheadStream;

// What a scanner reports recognised tokens to.
class TDecoderInterface {
public:
  virtual ~TDecoderInterface() = default;
  // Adds a decoded object (null allowed) to the innermost open composite;
  // the decoder takes its own share.
  virtual void PushElement(TSLObject* Obj) = 0;
  virtual void BeginOfComposite(char CompType, const std::string& Ident,
                                std::unique_ptr<TDbgInfo> DbgInfo) = 0;
  virtual void EndOfComposite() = 0;
  // Pushes the Index-th composite opened in this pass (0 = nil).
  virtual void ResolvePointer(int64_t Index) = 0;
  // Pushes the composite opened earlier in this pass under that name.
  virtual void ResolvePointer(const std::string& Ident) = 0;
  // Pushes a copy of the scalar stored under Ident in the "CONST" dictionary.
  virtual void ResolveConstant(const std::string& Ident) = 0;
  virtual TSLLookaheadStream& GetStream() = 0;
};

} // namespace strovia
