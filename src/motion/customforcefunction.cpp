/*
 * Custom force: pass 1 resolves the stroke reference, and each read calls the bound method with
 * the segment index and the stroke there; an inactive segment reports a uniform 0 so that cached
 * sums skip it.
 */
#include "motion/customforcefunction.h"

#include "motion/segment.h"

#include <utility>

namespace strovia {

TCustomForceFunction::TCustomForceFunction(TCustomForceMethod AGetCustomForce, int AStrokeIndex,
                                           TGetSegmentFlagMethod AIsActive)
    : FStroke(AStrokeIndex), FGetCustomForce(std::move(AGetCustomForce)),
      FIsActive(std::move(AIsActive)) {}

std::optional<double> TCustomForceFunction::GetUniformValue() const {
  // An empty AIsActive counts as possibly active everywhere, so no uniform value is reported.
  if (FIsActive && !FIsActive(GetOwner().GetSegmentIndex()))
    return 0.0;
  return std::nullopt;
}

void TCustomForceFunction::Update(int APass) {
  if (APass == 1)
    FStroke.Resolve(GetOwner());
}

double TCustomForceFunction::GetValue(std::int32_t AIndex) const {
  return FGetCustomForce(GetOwner().GetSegmentIndex(), FStroke.Value(AIndex));
}

} // namespace strovia
