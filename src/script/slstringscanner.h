/*
 * Declares the scanner for apostrophe-quoted strings; the decoder tries it only when the input
 * starts with an apostrophe.
 */
#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Apostrophe-quoted strings with "@" escapes.
class TSLStringScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLStringScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '\''; }
};

} // namespace strovia
