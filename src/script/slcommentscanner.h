#pragma once

#include "script/slscanner.h"

namespace strovia {

// Comments from "%" to the end of the line.
class TSLCommentScanner : public TSLScanner {
  STROVIA_SL_CLASS(TSLCommentScanner, TSLScanner)
public:
  bool ScanStream(TDecoderInterface& Decoder, bool Debug) override;
};

} // namespace strovia
