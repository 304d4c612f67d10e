#pragma once

#include "motion/valueaccess.h"

#include <complex>
#include <functional>
#include <memory>
#include <span>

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

  // One result of FilterEach: its transfer function (not owned) and the
  // SampleCount values it fills.
  struct TOutput {
    const TComplexFreqFunc* Transfer;
    double* Destination;
  };
  // Filter of one source through several transfer functions: the source is
  // resampled and transformed once, and each output gets what a Filter run
  // with its transfer function would give. Time and Source hold the values
  // of samples 0..SampleCount.
  void FilterEach(int ANbrOfPoints, const double* Time, const double* Source, int SampleCount,
                  std::span<const TOutput> AOutputs);

  int NbrOfPoints() const { return FNbrOfPoints; }
  // The time-domain buffer after the last run (the filtered even-grid values).
  const float* x() const { return FX; }

private:
  template <class TTime, class TSource, class TTransferOf, class TEmit>
  void Run(int ANbrOfPoints, const TTime& Time, const TSource& Source, int SampleCount,
           int AOutputCount, const TTransferOf& TransferOf, const TEmit& Emit);
  void Allocate(int ANbrOfPoints);
  void Release();

  int FNbrOfPoints = 0;
  float* FX = nullptr;
  void* FSpectrum = nullptr; // fftwf_complex[N/2 + 1]
  void* FForward = nullptr;  // fftwf_plan
  void* FInverse = nullptr;  // fftwf_plan
};

} // namespace strovia
