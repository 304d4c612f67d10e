/*
 * Resolves a reference's index to a function of the segment. When a subclass is required, the
 * resolved function is cast and its type checked. The four reference kinds the header declares
 * extern are instantiated here.
 */
#include "motion/functionreference.h"

#include "motion/kinematicfunction.h"
#include "motion/linkregenergyfunction.h"
#include "motion/segment.h"
#include "script/slobject.h"

#include <stdexcept>
#include <string>

namespace strovia {

template <class TRequired> void TFunctionReference<TRequired>::Resolve(const TSegment& ASegment) {
  // Cleared first, so a reference to no function, or a failed cast, keeps no pointer from an
  // earlier Resolve.
  FFunction = nullptr;
  if (IsNone())
    return;
  const TSegmentFunction& Found = ASegment.GetFunction(FIndex);
  // The base type needs no cast; any function of the segment qualifies.
  if constexpr (std::is_same_v<TRequired, TSegmentFunction>) {
    FFunction = &Found;
  } else {
    FFunction = dynamic_cast<const TRequired*>(&Found);
    if (FFunction == nullptr)
      RaiseTypeMismatch();
  }
}

template <class TRequired> void TFunctionReference<TRequired>::RaiseUnresolved() const {
  throw std::logic_error("function " + std::to_string(FIndex) +
                         " read through a reference that was never resolved");
}

template class TFunctionReference<TSegmentFunction>;
template class TFunctionReference<TVelocityFunction>;
template class TFunctionReference<TAccelerationFunction>;
template class TFunctionReference<TLinkRegEnergyFunction>;

} // namespace strovia
