/*
 * Implements the filter with single-precision FFTW. Filter and FilterEach adapt their inputs to
 * one templated Run, which resamples onto N even points, transforms forward once, applies each
 * transfer function to the spectrum, transforms back and resamples. Allocate frees everything
 * through Release before it builds new buffers and plans.
 */
#include "motion/fft.h"

#include "script/error.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <numbers>
#include <vector>

namespace strovia {

TFFT::TFFT() = default;

TFFT::~TFFT() { Release(); }

// Each pointer is checked first, so Release also works on an empty or partly built object;
// FNbrOfPoints 0 makes the next Run allocate.
void TFFT::Release() {
  if (FForward) fftwf_destroy_plan(static_cast<fftwf_plan>(FForward));
  if (FInverse) fftwf_destroy_plan(static_cast<fftwf_plan>(FInverse));
  if (FX) fftwf_free(FX);
  if (FSpectrum) fftwf_free(FSpectrum);
  FForward = FInverse = nullptr;
  FX = nullptr;
  FSpectrum = nullptr;
  FNbrOfPoints = 0;
}

// Holds N floats in time and N/2 + 1 complex bins; for example, N 8 gives 5 bins.
void TFFT::Allocate(int ANbrOfPoints) {
  Release();
  FX = static_cast<float*>(fftwf_malloc(sizeof(float) * ANbrOfPoints));
  FSpectrum = fftwf_malloc(sizeof(fftwf_complex) * (ANbrOfPoints / 2 + 1));
  if (!FX || !FSpectrum) {
    Release();
    RaiseError("Out of memory");
  }
  auto* const Spectrum = static_cast<fftwf_complex*>(FSpectrum);
  FForward = fftwf_plan_dft_r2c_1d(ANbrOfPoints, FX, Spectrum, FFTW_ESTIMATE);
  FInverse = fftwf_plan_dft_c2r_1d(ANbrOfPoints, Spectrum, FX, FFTW_ESTIMATE);
  FNbrOfPoints = ANbrOfPoints;
}

void TFFT::Filter(int ANbrOfPoints, const TValueAccess& Time, const TValueAccess& Source,
                  int SampleCount, TValueAccess& Destination, const TComplexFreqFunc& Transfer) {
  Run(
      ANbrOfPoints, [&](int I) { return Time.GetValueAtIndex(I); },
      [&](int I) { return Source.GetValueAtIndex(I); }, SampleCount, 1,
      [&](int /*AOutput*/) -> const TComplexFreqFunc& { return Transfer; },
      [&](int /*AOutput*/, int I, double V) { Destination.SetValueAtIndex(I, V); });
}

void TFFT::FilterEach(int ANbrOfPoints, const double* Time, const double* Source,
                      int SampleCount, std::span<const TOutput> AOutputs) {
  Run(
      ANbrOfPoints, [Time](int I) { return Time[I]; }, [Source](int I) { return Source[I]; },
      SampleCount, static_cast<int>(AOutputs.size()),
      [&](int AOutput) -> const TComplexFreqFunc& {
        return *AOutputs[static_cast<size_t>(AOutput)].Transfer;
      },
      [&](int AOutput, int I, double V) {
        AOutputs[static_cast<size_t>(AOutput)].Destination[I] = V;
      });
}

template <class TTime, class TSource, class TTransferOf, class TEmit>
void TFFT::Run(int ANbrOfPoints, const TTime& Time, const TSource& Source, int SampleCount,
               int AOutputCount, const TTransferOf& TransferOf, const TEmit& Emit) {
  if (ANbrOfPoints < 2 || ANbrOfPoints % 2 != 0) RaiseError("invalid number of FFT points");
  // The point check comes first, so an odd count raises even when there are no samples.
  if (SampleCount <= 0) return;
  // Buffers only grow: a smaller request reuses the larger buffers, with plans made for this run.
  if (FNbrOfPoints < ANbrOfPoints) Allocate(ANbrOfPoints);
  const int N = ANbrOfPoints;

  const double StartTime = Time(0);
  const double EndTime = Time(SampleCount);
  const double Period = EndTime - StartTime;
  // The negated test also catches a NaN period. The steady value is computed once for each output,
  // and an empty transfer function gives 0.
  if (!(Period > 0.0)) {
    for (int k = 0; k < AOutputCount; ++k) {
      const TComplexFreqFunc& Transfer = TransferOf(k);
      const double Steady = Transfer ? Transfer(TComplex(0.0, 0.0), 0.0, N).real() / N : 0.0;
      for (int i = 0; i < SampleCount; ++i) Emit(k, i, Steady);
    }
    return;
  }

  const TGetTimeValue Grid(StartTime, EndTime, N);
  const auto GridTime = [&Grid](int I) { return Grid.GetValueAtIndex(I); };
  float* const X = FX;
  ResampleZeroOrderHoldWith(Time, Source, SampleCount, GridTime, N,
                            [X](int I, double V) { X[I] = static_cast<float>(V); });

  // The plans were made for FNbrOfPoints; when the buffers are larger than the
  // request, run plans of the requested length on the same buffers.
  auto* const Spectrum = static_cast<fftwf_complex*>(FSpectrum);
  const bool OwnPlans = N != FNbrOfPoints;
  fftwf_plan Forward = static_cast<fftwf_plan>(FForward);
  fftwf_plan Inverse = static_cast<fftwf_plan>(FInverse);
  if (OwnPlans) {
    Forward = fftwf_plan_dft_r2c_1d(N, FX, Spectrum, FFTW_ESTIMATE);
    Inverse = fftwf_plan_dft_c2r_1d(N, Spectrum, FX, FFTW_ESTIMATE);
  }
  fftwf_execute(Forward);

  const int Half = N / 2;
  // The inverse transform overwrites the spectrum, so further outputs start
  // from a copy of it.
  std::vector<float> SpectrumCopy;
  if (AOutputCount > 1)
    SpectrumCopy.assign(&Spectrum[0][0], &Spectrum[0][0] + 2 * static_cast<size_t>(Half + 1));
  for (int Output = 0; Output < AOutputCount; ++Output) {
    if (Output > 0) std::copy(SpectrumCopy.begin(), SpectrumCopy.end(), &Spectrum[0][0]);
    const TComplexFreqFunc& Transfer = TransferOf(Output);
    for (int k = 0; k <= Half; ++k) {
      // Bins 0 and N/2 of a real signal have no imaginary part, so it is forced to 0 both before
      // and after the transfer function.
      const bool Edge = k == 0 || k == Half;
      const TComplex V(Spectrum[k][0], Edge ? 0.0 : Spectrum[k][1]);
      // Angular frequency of bin k over one cycle; for example, k 2 and a period of 0.5 s give 8π,
      // about 25.1 rad/s.
      const double W = 2.0 * std::numbers::pi * k / Period;
      const TComplex Y = Transfer ? Transfer(V, W, N) : V;
      Spectrum[k][0] = static_cast<float>(Y.real());
      Spectrum[k][1] = Edge ? 0.0f : static_cast<float>(Y.imag());
    }

    fftwf_execute(Inverse);
    // FFTW's inverse transform is unnormalized, so dividing by N restores the amplitude.
    const float Scale = 1.0f / static_cast<float>(N);
    for (int j = 0; j < N; ++j) FX[j] *= Scale;

    ResampleZeroOrderHoldWith(
        GridTime, [X](int I) { return static_cast<double>(X[I]); }, N, Time, SampleCount,
        [&](int I, double V) { Emit(Output, I, V); });
  }
  // Only the plans made for this run are destroyed; the kept plans stay for later runs.
  if (OwnPlans) {
    fftwf_destroy_plan(Forward);
    fftwf_destroy_plan(Inverse);
  }
}

} // namespace strovia
