#pragma once

#include "script/slscanner.h"

namespace strovia {

// Booleans "#1" and "#0".
class TSLBooleanScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLBooleanScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
