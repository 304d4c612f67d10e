/*
 * Fills a record from a named collection by walking the definition's descriptors and reading each
 * same-named value with the reader for that descriptor's type.
 */
#include "data/paramutils.h"

#include "data/paramrecord.h"
#include "data/readhelpers.h"
#include "script/slnamedcollection.h"

namespace strovia::ParamUtils {

void LoadRecord(IParamRecord& AParamRecord, const TSLNamedCollection& Src) {
  for (int I = 0; I < AParamRecord.GetCount(); ++I) {
    const TParamDescriptor& Descriptor = AParamRecord.GetDescriptorAtIdx(I);
    const TParId Id = Descriptor.GetParId();
    const std::string Name = Descriptor.GetParName();
    switch (Descriptor.GetParType()) {
    case paramTypeDouble:
      // Only element 0 is written, so a parameter of larger dimension gets just its first element.
      AParamRecord.SetDouble(Id, 0, Src.GetFloatWithName(Name));
      break;
    case paramTypeLongint:
      // Integers go through ReadInt32, so a value outside 32 bits fails and names the key.
      AParamRecord.SetLongint(Id, 0, ReadInt32(Src, Name));
      break;
    case paramTypeString:
      AParamRecord.SetString(Id, 0, Src.GetStrWithName(Name));
      break;
    case paramTypeBoolean:
      AParamRecord.SetBoolean(Id, 0, Src.GetBoolWithName(Name));
      break;
    }
  }
}

} // namespace strovia::ParamUtils
