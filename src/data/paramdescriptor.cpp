/*
 * Maps an element index of a parameter to its slot in the record's typed array; e.g. element 2
 * with FArrayIndex 10 gives slot 12.
 */
#include "data/paramdescriptor.h"

#include "script/error.h"

namespace strovia {

int TParamDescriptor::GetArrayIndex(int AIdx) const {
  if (AIdx < 0 || AIdx >= FDim)
    RaiseError("Array index \"" + std::to_string(AIdx) + "\" out of bounds for parameter \"" +
               GetParName() + "\"");
  return FArrayIndex + AIdx;
}

} // namespace strovia
