#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Blanks: bytes 0, 8, 9, 10, 13 and 32; they produce nothing.
class TSLWhitespaceScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLWhitespaceScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return IsNotationBlank(C); }
};

} // namespace strovia
