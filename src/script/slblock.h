/*
 * A runnable array: it adds an executable flag, which starts false, and uses its own type letter.
 */
#pragma once

#include "script/slarray.h"

namespace strovia {

// An array the interpreter can run (type letter B).
class TSLBlock : public TSLArray {
  STROVIA_SL_CLASS(TSLBlock, TSLArray)
public:
  static constexpr char kCompositeType = 'B';
  static TSLBlock* Create(bool AutoRelease) { return NewObject<TSLBlock>(AutoRelease); }

  bool GetExecutable() const override { return FExecutable; }
  void SetExecutable(bool Value) override { FExecutable = Value; }

  // Returns a TSLBlock, so copies and decoded composites stay blocks instead of becoming plain
  // arrays.
  TSLComposite* CreateEmptyComposite() const override { return new TSLBlock(); }
  char GetCompositeType() const override { return kCompositeType; }

private:
  bool FExecutable = false;
};

} // namespace strovia
