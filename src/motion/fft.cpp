#include "motion/fft.h"

#include "script/error.h"

#include <cmath>
#include <fftw3.h>
#include <numbers>

namespace strovia {
namespace {

// Writes into an owned float buffer by index.
class TBufferSink final : public TValueAccess {
public:
  explicit TBufferSink(float* ABuffer) : FBuffer(ABuffer) {}
  double GetValueAtIndex(int AIndex) const override { return FBuffer[AIndex]; }
  void SetValueAtIndex(int AIndex, double AValue) override {
    FBuffer[AIndex] = static_cast<float>(AValue);
  }

private:
  float* FBuffer;
};

} // namespace

TFFT::TFFT() = default;

TFFT::~TFFT() { Release(); }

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
  if (ANbrOfPoints < 2 || ANbrOfPoints % 2 != 0) RaiseError("invalid number of FFT points");
  if (SampleCount <= 0) return;
  if (FNbrOfPoints < ANbrOfPoints) Allocate(ANbrOfPoints);
  const int N = ANbrOfPoints;

  const double StartTime = Time.GetValueAtIndex(0);
  const double EndTime = Time.GetValueAtIndex(SampleCount);
  const double Period = EndTime - StartTime;
  if (!(Period > 0.0)) {
    const double Steady = Transfer ? Transfer(TComplex(0.0, 0.0), 0.0, N).real() / N : 0.0;
    for (int i = 0; i < SampleCount; ++i) Destination.SetValueAtIndex(i, Steady);
    return;
  }

  const TGetTimeValue Grid(StartTime, EndTime, N);
  TBufferSink Buffer(FX);
  ResampleZeroOrderHold(Time, Source, SampleCount, Grid, N, Buffer);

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
  for (int k = 0; k <= Half; ++k) {
    const bool Edge = k == 0 || k == Half;
    const TComplex V(Spectrum[k][0], Edge ? 0.0 : Spectrum[k][1]);
    const double W = 2.0 * std::numbers::pi * k / Period;
    const TComplex Y = Transfer ? Transfer(V, W, N) : V;
    Spectrum[k][0] = static_cast<float>(Y.real());
    Spectrum[k][1] = Edge ? 0.0f : static_cast<float>(Y.imag());
  }

  fftwf_execute(Inverse);
  if (OwnPlans) {
    fftwf_destroy_plan(Forward);
    fftwf_destroy_plan(Inverse);
  }
  const float Scale = 1.0f / static_cast<float>(N);
  for (int j = 0; j < N; ++j) FX[j] *= Scale;

  ResampleZeroOrderHold(Grid, Buffer, N, Time, SampleCount, Destination);
}

} // namespace strovia
