/*
 * Declares the scanner for the two boolean literals; MayStartWith names '#' as the only first
 * character it takes.
 */
#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Booleans "#1" and "#0".
class TSLBooleanScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLBooleanScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '#'; }
};

} // namespace strovia
