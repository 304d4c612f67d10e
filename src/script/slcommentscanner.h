#pragma once

#include "script/slnotationchars.h"
#include "script/slscanner.h"

namespace strovia {

// Comments from "%" to the end of the line.
class TSLCommentScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLCommentScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
  bool MayStartWith(int C) const override { return C == '%'; }
};

} // namespace strovia
