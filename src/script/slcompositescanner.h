#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Composite brackets: "[" + type letter + optional ":" and name, and "]".
class TSLCompositeScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLCompositeScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '[' || C == ']'; }
};

} // namespace strovia
