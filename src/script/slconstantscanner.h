#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Constants "*name" taken from the dictionary named CONST.
class TSLConstantScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLConstantScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '*'; }
};

} // namespace strovia
