#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>
#include <utility>

namespace strovia {

// A motor force limit of the design at each sample: the bound limit method
// applied to (stroke, velocity, force offset, link voltage) taken from four
// other functions of the segment.
class TLimitForceFunction final : public TSegmentFunction {
public:
  TLimitForceFunction(int idStroke, int idVelocity, int idOffsetForce, int idLinkVoltage,
                      TLimitForceMethod GetForce);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // Whether AOther reads the very same four functions (both resolved).
  bool SharesInputsWith(const TLimitForceFunction& AOther) const;
  // This function's and AOther's value at AIndex from one reading of their
  // shared inputs; only valid when SharesInputsWith(AOther).
  std::pair<double, double> GetValuePair(const TLimitForceFunction& AOther,
                                         std::int32_t AIndex) const;

private:
  TFunctionReference<> FStrokeFunction;
  TFunctionReference<> FVelocityFunction;
  TFunctionReference<> FOffsetForceFunction;
  TFunctionReference<> FLinkVoltageFunction;
  TLimitForceMethod GetLimitForce;
};

} // namespace strovia
