#pragma once

#include "script/slscanner.h"

namespace strovia {

// Names: executable when bare, literal when written after "/".
class TSLIdentScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLIdentScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
