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
                      TLimitForceMethod GetForce, TLimitForceTraits ATraits = {});
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override;
  // Whether AOther reads the very same functions (both resolved), the
  // offset included or left out by both.
  bool SharesInputsWith(const TLimitForceFunction& AOther) const;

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
  // Whether AValue lies beyond this limit by more than ATolerance: above an
  // upper limit (AUpper) or below a lower one. A limit that never has the
  // sign opposite to AValue cannot be crossed, and is then not computed.
  bool IsExceeded(double AValue, const TInputs& AInputs, bool AUpper, double ATolerance) const;

private:
  TFunctionReference<> FStrokeFunction;
  TFunctionReference<> FVelocityFunction;
  TFunctionReference<> FOffsetForceFunction;
  TFunctionReference<> FLinkVoltageFunction;
  TLimitForceMethod GetLimitForce;
  TLimitForceTraits FTraits;
};

} // namespace strovia
