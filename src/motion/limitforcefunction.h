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

  // The four inputs at one sample, and the limit from inputs read so.
  struct TInputs {
    double Stroke;
    double Velocity;
    double OffsetForce;
    double LinkVoltage;
  };
  TInputs ReadInputs(std::int32_t AIndex) const;
  double ValueFrom(const TInputs& AInputs) const {
    return GetLimitForce(AInputs.Stroke, AInputs.Velocity, AInputs.OffsetForce,
                         AInputs.LinkVoltage);
  }
  const TFunctionReference<>& GetStrokeReference() const { return FStrokeFunction; }

private:
  TFunctionReference<> FStrokeFunction;
  TFunctionReference<> FVelocityFunction;
  TFunctionReference<> FOffsetForceFunction;
  TFunctionReference<> FLinkVoltageFunction;
  TLimitForceMethod GetLimitForce;
};

} // namespace strovia
