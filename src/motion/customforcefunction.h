#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// A tabulated custom force of the design: the bound method applied to the
// owning segment's index (the force may act only in marked segments) and the
// stroke at the sample.
class TCustomForceFunction final : public TSegmentFunction {
public:
  // AIsActive (optional) tells for a segment index whether the force can be
  // other than 0 there.
  TCustomForceFunction(TCustomForceMethod AGetCustomForce, int AStrokeIndex,
                       TGetSegmentFlagMethod AIsActive = {});
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  std::optional<double> GetUniformValue() const override;

private:
  TFunctionReference<> FStroke;
  TCustomForceMethod FGetCustomForce;
  TGetSegmentFlagMethod FIsActive;
};

} // namespace strovia
