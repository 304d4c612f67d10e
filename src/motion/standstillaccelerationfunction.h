#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

class TLimitForceFunction;

// The acceleration the force available at standstill could give the moving
// mass at each position: |limit(stroke, 0, 0, link voltage)| / mass, with the
// mass never taken below 1e-6 so a massless design yields a finite value.
class TStandstillAccelerationFunction final : public TSegmentFunction {
public:
  TStandstillAccelerationFunction(int idStroke, int idMass, int idLinkVoltage,
                                  TLimitForceMethod GetForce);
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // Whether the stroke is the very function ALimit reads, so that a stroke
  // read for it serves here too (both resolved).
  bool SharesStrokeWith(const TLimitForceFunction& ALimit) const;
  // The value at AIndex with the stroke already read there.
  double ValueFrom(std::int32_t AIndex, double AStroke) const;

private:
  TFunctionReference<> FStrokeFunction;
  TFunctionReference<> FMassFunction;
  TFunctionReference<> FLinkVoltageFunction;
  TLimitForceMethod GetLimitForce;
};

} // namespace strovia
