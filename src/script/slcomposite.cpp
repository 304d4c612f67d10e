/*
 * Composites encode by handing themselves to the encoder's object writer.
 */
#include "script/slcomposite.h"

#include "script/encoderinterface.h"

namespace strovia {

void TSLComposite::Encode(TEncoderInterface& Encoder) {
  Encoder.EncodeObject(this);
}

} // namespace strovia
