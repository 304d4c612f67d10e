#pragma once

#include "script/slobject.h"

#include <string>

namespace strovia {

class TSLContext;

// Base of every built-in procedure: always executable, acting directly on
// the context when the interpreter meets it (see slcontext.h for the rules
// a built-in follows). Built-ins are immutable, so a copy is the built-in
// itself; written out it appears as its executable name.
class TSLInternalProcedure : public TSLObject {
  STROVIA_SL_CLASS(TSLInternalProcedure, TSLObject)
public:
  TSLInternalProcedure() = default;
  explicit TSLInternalProcedure(std::string Name) : FName(std::move(Name)) {}

  bool GetExecutable() const override { return true; }
  void Execute(TSLContext& Context) override = 0;
  TRef<TSLObject> CopyObject() override { return TRef<TSLObject>(this); }
  bool IsEqual(TSLObject* Obj) override { return Obj == this; }
  void Encode(TEncoderInterface& Encoder) override;

  // The name it is announced under (the class name until one is set).
  std::string GetName() const { return FName.empty() ? ClassName() : FName; }
  void SetName(std::string Name) { FName = std::move(Name); }

private:
  std::string FName;
};

} // namespace strovia
