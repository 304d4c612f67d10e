#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// References "@" + number (the k-th composite opened) or "@" + composite name.
class TSLPointerScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLPointerScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '@'; }
};

} // namespace strovia
