#pragma once

#include "script/slscanner.h"

namespace strovia {

// References "@" + number (the k-th composite opened) or "@" + composite name.
class TSLPointerScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLPointerScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
