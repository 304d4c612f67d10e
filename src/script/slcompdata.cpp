#include "script/slcompdata.h"

#include "script/error.h"

#include <string>

namespace strovia {

TSLObject* TSLCompData::GetFirstElement() {
  FNext = 0;
  return GetNextElement();
}

TSLObject* TSLCompData::GetNextElement() {
  if (FNext >= FCount)
    RaiseError("Internal error: no more objects on stack");
  return FElements[FNext++];
}

TSLObject* TSLCompData::GetElementAtIndex(int Index) const {
  if (Index < 0 || static_cast<std::size_t>(Index) >= FCount)
    RaiseError("Internal error: index (" + std::to_string(Index) + ") is out of bounds (" +
               std::to_string(FCount) + ")");
  return FElements[Index];
}

} // namespace strovia
