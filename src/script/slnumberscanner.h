#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Decimal and "$" hexadecimal integers, and doubles with "." and/or an exponent.
class TSLNumberScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLNumberScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return IsNumberStart(C); }

private:
  // Any number token, with its position record when Debug is set.
  [[gnu::noinline]] static bool ScanAnyNumber(TDecoderInterface& Decoder,
                                              TSLLookaheadStream& Stream, bool Debug);
};

} // namespace strovia
