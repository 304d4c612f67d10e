/*
 * Writes a built-in procedure out as its executable name.
 */
#include "script/slinternalprocedure.h"

#include "script/encoderinterface.h"

namespace strovia {

void TSLInternalProcedure::Encode(TEncoderInterface& Encoder) { Encoder.EncodeIdent(GetName(), true); }

} // namespace strovia
