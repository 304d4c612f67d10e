/*
 * Builds and raises the element view's two internal errors: reading past the last element, and an
 * index outside zero to the count.
 */
#include "script/slcompdata.h"

#include "script/error.h"

#include <string>

namespace strovia {

void TSLCompData::RaiseNoMoreObjects() {
  RaiseError("Internal error: no more objects on stack");
}

void TSLCompData::RaiseIndexOutOfBounds(int Index) const {
  RaiseError("Internal error: index (" + std::to_string(Index) + ") is out of bounds (" +
             std::to_string(FCount) + ")");
}

} // namespace strovia
