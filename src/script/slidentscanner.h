#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Names: executable when bare, literal when written after "/".
class TSLIdentScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLIdentScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '/' || IsNameStart(C); }
};

} // namespace strovia
