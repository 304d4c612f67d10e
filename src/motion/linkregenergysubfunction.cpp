/*
 * Reads one row of a link table, re-resolving it every pass.
 */
#include "motion/linkregenergysubfunction.h"

#include "motion/segment.h"

namespace strovia {

void TLinkRegEnergySubFunction::Update(int /*APass*/) {
  FLinkRegEnergyFunction.Resolve(GetOwner());
}

} // namespace strovia
