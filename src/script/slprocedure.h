#pragma once

#include "script/slblock.h"

namespace strovia {

// A block with parameter and result names (type letter P): first element
// the array of parameter names, last the array of result names.
class TSLProcedure : public TSLBlock {
  STROVIA_SL_CLASS(TSLProcedure, TSLBlock)
public:
  static constexpr char kCompositeType = 'P';
  static TSLProcedure* Create(bool AutoRelease) { return NewObject<TSLProcedure>(AutoRelease); }

  bool GetExecutable() const override { return FExecutable; }
  void SetExecutable(bool Value) override { FExecutable = Value; }

  TSLComposite* CreateEmptyComposite() const override { return new TSLProcedure(); }
  char GetCompositeType() const override { return kCompositeType; }

private:
  bool FExecutable = false;
};

} // namespace strovia
