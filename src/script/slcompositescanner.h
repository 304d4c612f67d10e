#pragma once

#include "script/slscanner.h"

namespace strovia {

// Composite brackets: "[" + type letter + optional ":" and name, and "]".
class TSLCompositeScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLCompositeScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
