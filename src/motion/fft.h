#pragma once

#include "motion/valueaccess.h"

#include <complex>
#include <functional>
#include <memory>

namespace strovia {

using TComplex = std::complex<double>;
// Transfer function of a thermal model: (spectral value, angular frequency in
// rad/s, number of points) -> filtered spectral value.
using TComplexFreqFunc = std::function<TComplex(TComplex V, double W, int N)>;

// Periodic steady state of a linear filter over one cycle that repeats
// forever: resample onto an even grid, real DFT, multiply by the transfer
// function, inverse DFT, resample back onto the cycle's own sample times.
// Buffers and the FFT plan are kept between runs and only ever grow.
class TFFT {
public:
  TFFT();
  ~TFFT();
  TFFT(const TFFT&) = delete;
  TFFT& operator=(const TFFT&) = delete;

  // Filters SampleCount intervals of Source (times from Time, global samples
  // 0..SampleCount) into Destination samples 0..SampleCount-1. ANbrOfPoints
  // must be an even number >= 2. A cycle of zero (or negative) duration has no
  // spectrum: every destination sample then gets the transfer function's
  // steady value Re(Transfer(0, 0, N)) / N (ambient for a temperature, zero
  // for a rise) instead of NaN.
  void Filter(int ANbrOfPoints, const TValueAccess& Time, const TValueAccess& Source,
              int SampleCount, TValueAccess& Destination, const TComplexFreqFunc& Transfer);

  int NbrOfPoints() const { return FNbrOfPoints; }
  // The time-domain buffer after the last run (the filtered even-grid values).
  const float* x() const { return FX; }

private:
  void Allocate(int ANbrOfPoints);
  void Release();

  int FNbrOfPoints = 0;
  float* FX = nullptr;
  void* FSpectrum = nullptr; // fftwf_complex[N/2 + 1]
  void* FForward = nullptr;  // fftwf_plan
  void* FInverse = nullptr;  // fftwf_plan
};

} // namespace strovia
