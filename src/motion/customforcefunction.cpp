#include "motion/customforcefunction.h"

#include "motion/segment.h"

#include <utility>

namespace strovia {

TCustomForceFunction::TCustomForceFunction(TCustomForceMethod AGetCustomForce, int AStrokeIndex)
    : FStroke(AStrokeIndex), FGetCustomForce(std::move(AGetCustomForce)) {}

void TCustomForceFunction::Update(int APass) {
  if (APass == 1)
    FStroke.Resolve(GetOwner());
}

double TCustomForceFunction::GetValue(std::int32_t AIndex) const {
  return FGetCustomForce(GetOwner().GetSegmentIndex(), FStroke.Value(AIndex));
}

} // namespace strovia
