#pragma once

#include "script/slscanner.h"

namespace strovia {

// Constants "*name" taken from the dictionary named CONST.
class TSLConstantScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLConstantScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
