#pragma once

#include "motion/fft.h"

namespace strovia {

class TGlobData;

// First-order thermal model of the motors, as a transfer function for the
// spectral filter: tau * dT/dt = -T + R * P(t) / m (+ ambient). R in K/W, tau
// in s, m motors sharing the dissipated power P.
struct TThermalModel {
  double R = 0;
  double Tau = 0;
  int Motors = 1;
  double Ambient = 0; // added to the mean (omega = 0) only

  // Y = V * R / (m * (1 + i*W*tau)); at W = 0 the ambient is added to the
  // real part scaled by the point count, so that every sample of the inverse
  // transform is raised by it.
  TComplex Transfer(TComplex V, double W, int N) const;
  TComplexFreqFunc AsFunction() const;
};

// Winding temperature: the design's current cooling variant (thermal
// resistance and time constant), its motor count and ambient temperature.
// Without a cooling variant the motor stays at ambient.
TThermalModel MotorThermalModel(const TGlobData& AGlobData);
// Temperature rise modelled by the drive's short-time-overload protection:
// the motor record's virtual thermal resistance and time constant, without
// ambient.
TThermalModel VirtualThermalModel(const TGlobData& AGlobData);

// The two transfer functions for one spectral value.
TComplex CalcFFTMotorTemp(const TGlobData& AGlobData, TComplex V, double W, int N);
TComplex CalcFFTVirtTemp(const TGlobData& AGlobData, TComplex V, double W, int N);

} // namespace strovia
