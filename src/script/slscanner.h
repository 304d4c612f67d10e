#pragma once

#include "script/decoderinterface.h"
#include "script/elmdbginfo.h"
#include "script/sllookaheadstream.h"
#include "script/slobject.h"

#include <memory>

namespace strovia {

// One token kind of the text notation. ScanStream either recognises a token
// at the current position, consumes it, reports it and answers true, or
// consumes nothing and answers false. The decoder tries its scanners in a
// fixed order.
class TSLScanner : public TSLObject {
  STROVIA_SL_CLASS(TSLScanner, TSLObject)
public:
  virtual bool ScanStream(TDecoderInterface& Decoder, bool Debug) = 0;
  // Whether a token of this scanner can begin with C (a byte, or
  // TSLLookaheadStream::kEndOfStream). The decoder skips a scanner at any
  // other character, so the answer must cover every token it recognises;
  // the default (every character) suits a scanner that cannot tell.
  virtual bool MayStartWith(int C) const {
    (void)C;
    return true;
  }

protected:
  // A position record for a token that started at Pos and ends here.
  static std::unique_ptr<TDbgInfo> MakeDbgInfo(TSLLookaheadStream& Stream, int64_t Pos,
                                               int64_t Line) {
    return std::make_unique<TElmDbgInfo>(static_cast<int32_t>(Pos),
                                         static_cast<int32_t>(Stream.GetPosition() - Pos),
                                         static_cast<int32_t>(Line), Stream.GetStorageID());
  }
};

} // namespace strovia
