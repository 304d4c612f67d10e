/*
 * Negates a source function whose reference is resolved in pass 1 only.
 */
#include "motion/negativefunction.h"

#include "motion/segment.h"

namespace strovia {

void TNegativeFunction::Update(int APass) {
  if (APass == 1)
    FSourceFunction.Resolve(GetOwner());
}

} // namespace strovia
