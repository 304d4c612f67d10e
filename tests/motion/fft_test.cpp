/*
 * Checks the zero-order-hold resampler, the index-checked value accessors and TFFT's spectral
 * thermal filter against hand-worked or closed-form results. A vector-backed TValueAccess feeds
 * times and power into TFFT::Filter through RunFilter, and MotorModel supplies the first-order
 * transfer function applied at each frequency. The filter checks cover constant, square-wave and
 * unevenly sampled power, cycles of zero duration, and buffer reuse across calls on one TFFT. They
 * also cover FilterEach, which must reproduce each model's separate Filter run bit for bit.
 */
#include "motion/fft.h"

#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace strovia {
namespace {

// Value accessor over an owned vector, so the resampler and filter can read times or powers from
// it and write results that are read back from Values afterwards; std::vector::at makes any index
// outside the vector throw std::out_of_range instead of touching memory.
class TVectorAccess final : public TValueAccess {
public:
  explicit TVectorAccess(std::vector<double> AValues) : Values(std::move(AValues)) {}
  double GetValueAtIndex(int AIndex) const override { return Values.at(AIndex); }
  void SetValueAtIndex(int AIndex, double AValue) override { Values.at(AIndex) = AValue; }
  std::vector<double> Values;
};

// First-order winding model: tau dT/dt = Tamb - T + R P / m.
TComplexFreqFunc MotorModel(double R, double Tau, int Motors, double Ambient) {
  // The power spectrum V is scaled by R / (Motors (1 + i W Tau)), a first-order low pass whose
  // gain at W = 0 is R / Motors: 30 W on one motor with R = 0.5 gives a rise of 15. The
  // constant-power check below expects Ambient times N at the zero frequency to add exactly
  // Ambient to every output sample.
  return [=](TComplex V, double W, int N) {
    TComplex Y = V * R / (static_cast<double>(Motors) * TComplex(1.0, W * Tau));
    if (W == 0.0) Y += Ambient * static_cast<double>(N);
    return Y;
  };
}

// Count + 1 evenly spaced interval boundaries from 0 to Period; Period * i / Count makes the last
// one exactly Period. For example, Period 2 and Count 100 give 0, 0.02, ..., 2.
std::vector<double> EvenTimes(double Period, int Count) {
  std::vector<double> T(Count + 1);
  for (int i = 0; i <= Count; ++i) T[i] = Period * i / Count;
  return T;
}


// Runs one Filter over Times (M + 1 boundaries) and Power and returns all M + 1 destination slots.
// The slots start at -1 so that an output the filter did not write stands out; every caller in
// this file checks only the first M.
std::vector<double> RunFilter(TFFT& Fft, const std::vector<double>& Times,
                              const std::vector<double>& Power, const TComplexFreqFunc& Model,
                              int Points = 16384) {
  const int M = static_cast<int>(Times.size()) - 1;
  TVectorAccess Time(Times), Source(Power), Destination(std::vector<double>(M + 1, -1.0));
  Fft.Filter(Points, Time, Source, M, Destination, Model);
  return Destination.Values;
}

TEST(ResampleTest, AveragesZeroOrderHoldOverTargetIntervals) {
  // Source: 1 on [0,1), 3 on [1,2); targets [0,0.5], [0.5,1.5], [1.5,2].
  TVectorAccess SourceTimes({0.0, 1.0, 2.0}), SourceValues({1.0, 3.0});
  TVectorAccess TargetTimes({0.0, 0.5, 1.5, 2.0}), Sink(std::vector<double>(3, 0.0));
  // The middle target [0.5, 1.5] straddles the step, so its value is the time-weighted mean (0.5 *
  // 1 + 0.5 * 3) / 1 = 2.
  ResampleZeroOrderHold(SourceTimes, SourceValues, 2, TargetTimes, 3, Sink);
  EXPECT_DOUBLE_EQ(Sink.Values[0], 1.0);
  EXPECT_DOUBLE_EQ(Sink.Values[1], 2.0);
  EXPECT_DOUBLE_EQ(Sink.Values[2], 3.0);
}

TEST(ResampleTest, ZeroWidthIntervalsOnEitherSideGiveTheHeldValue) {
  // A zero-duration segment in the source (times 1,1) and a zero-width target
  // interval at t = 1 must neither divide by zero nor lose the value after it.
  TVectorAccess SourceTimes({0.0, 1.0, 1.0, 2.0}), SourceValues({2.0, 99.0, 4.0});
  TVectorAccess TargetTimes({0.0, 1.0, 1.0, 2.0}), Sink(std::vector<double>(3, 0.0));
  ResampleZeroOrderHold(SourceTimes, SourceValues, 3, TargetTimes, 3, Sink);
  EXPECT_DOUBLE_EQ(Sink.Values[0], 2.0);
  // The zero-width target at t = 1 takes 4, the value held from t = 1 on, and not 99: the
  // zero-duration source segment carries no weight.
  EXPECT_DOUBLE_EQ(Sink.Values[1], 4.0);
  EXPECT_DOUBLE_EQ(Sink.Values[2], 4.0);
}

TEST(ResampleTest, PreservesTheIntegralAcrossUnrelatedGrids) {
  std::vector<double> Times{0.0};
  std::vector<double> Values;
  for (int i = 0; i < 37; ++i) {
    // Interval widths cycle through 0.010, 0.013, 0.016, 0.019 and 0.022, a spacing unrelated to
    // the 64 even grid intervals used below.
    Times.push_back(Times.back() + 0.01 + 0.003 * (i % 5));
    Values.push_back(std::sin(i * 0.7) * 10.0);
  }
  double Integral = 0.0;
  // Exact area under the step function: each value times its interval width.
  for (size_t i = 0; i < Values.size(); ++i) Integral += Values[i] * (Times[i + 1] - Times[i]);
  const int N = 64;
  const TGetTimeValue Grid(Times.front(), Times.back(), N);
  TVectorAccess SourceTimes(Times), SourceValues(Values), Sink(std::vector<double>(N, 0.0));
  ResampleZeroOrderHold(SourceTimes, SourceValues, 37, Grid, N, Sink);
  double Resampled = 0.0;
  // Each resampled value is an interval mean, so summing value times DeltaTime over the grid must
  // return the same area, up to rounding.
  for (int i = 0; i < N; ++i) Resampled += Sink.Values[i] * Grid.DeltaTime;
  EXPECT_NEAR(Resampled, Integral, 1e-12);
}

TEST(AccessTest, ArrayBoundsAndGridEnds) {
  float Buffer[3] = {0, 0, 0};
  TAccessArrayValue Array(Buffer, 3);
  Array.SetValueAtIndex(2, 1.5);
  // 1.5 is exactly representable in the float buffer, so the value read back compares equal
  // without tolerance.
  EXPECT_EQ(Array.GetValueAtIndex(2), 1.5);
  EXPECT_ERROR_MSG(Array.GetValueAtIndex(3), "array index out of bounds");
  EXPECT_ERROR_MSG(Array.SetValueAtIndex(-1, 0.0), "array index out of bounds");

  // Three intervals from 0.1 to 0.7 give indices 0 to 3. Both ends come back exactly, while the
  // inner point 0.1 + 0.2 only has to be within rounding of 0.3.
  const TGetTimeValue Grid(0.1, 0.7, 3);
  EXPECT_EQ(Grid.GetValueAtIndex(0), 0.1);
  EXPECT_EQ(Grid.GetValueAtIndex(3), 0.7);
  EXPECT_DOUBLE_EQ(Grid.GetValueAtIndex(1), 0.3);
}

TEST(FFTTest, ConstantPowerGivesAmbientPlusStaticRise) {
  TFFT Fft;
  const auto Times = EvenTimes(2.0, 100);
  const std::vector<double> Power(100, 30.0);
  for (int Motors : {1, 2}) {
    const auto T = RunFilter(Fft, Times, Power, MotorModel(0.5, 600.0, Motors, 25.0));
    // Steady power has only a zero-frequency part, so every sample sits at ambient plus the DC
    // gain: 25 + 0.5 * 30 / 1 = 40 for one motor and 25 + 7.5 = 32.5 for two.
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(T[i], 25.0 + 0.5 * 30.0 / Motors, 1e-4) << i;
  }
  // A rise without ambient (the overload model).
  const auto Rise = RunFilter(Fft, Times, Power, MotorModel(0.8, 20.0, 1, 0.0));
  // 0.8 * 30 = 24 with no ambient term; the shorter Tau of 20 does not matter for constant power.
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(Rise[i], 24.0, 1e-4);
}

TEST(FFTTest, SlowModelSmoothsAlternatingPower) {
  TFFT Fft;
  const auto Times = EvenTimes(1.0, 200);
  std::vector<double> Power(200);
  for (int i = 0; i < 200; ++i) Power[i] = i < 100 ? 0.0 : 20.0;
  // With Tau = 1000 against a period of 1, the output stays near ambient plus the mean rise, 40 +
  // 0.5 * 20 = 50. Heating drifts by about (20 - 10) / 1000 per unit time over half a period, a
  // ripple of roughly 0.005, inside the 0.01 band.
  const auto T = RunFilter(Fft, Times, Power, MotorModel(1.0, 1000.0, 1, 40.0));
  const auto [Lo, Hi] = std::minmax_element(T.begin(), T.begin() + 200);
  EXPECT_GT(*Lo, 50.0 - 0.01);
  EXPECT_LT(*Hi, 50.0 + 0.01);
  EXPECT_GT(*Hi - *Lo, 0.0); // the ripple exists: heating half above cooling half
}

TEST(FFTTest, FastModelMatchesTheAnalyticSquareWaveSteadyState) {
  // Square wave with tau << T: the periodic steady state of tau dT/dt = R P - T
  // is known in closed form; compare at the ends of both halves.
  TFFT Fft;
  const double Period = 1.0, Tau = 0.05, R = 2.0, P = 10.0;
  const auto Times = EvenTimes(Period, 400);
  std::vector<double> Power(400);
  for (int i = 0; i < 400; ++i) Power[i] = i < 200 ? P : 0.0;
  const auto T = RunFilter(Fft, Times, Power, MotorModel(R, Tau, 1, 0.0));
  const double E = std::exp(-Period / 2 / Tau);
  // E = exp(-0.5 / 0.05) = exp(-10), about 4.5e-5. Heating from L for half a period gives High = R
  // P + (L - R P) E, and cooling gives L = High E; solving these yields this High, about 20 here.
  const double High = R * P * (1 - E) / (1 - E * E); // at the end of the heating half
  // Index 199 is the last heating interval and 399 the last cooling one. The second bound adds
  // 1e-3 because the expected High * E is itself below 1e-3.
  EXPECT_NEAR(T[199], High, 0.02 * High);
  EXPECT_NEAR(T[399], High * E, 0.02 * High + 1e-3);
}

TEST(FFTTest, UnevenSamplingGivesTheSameTemperaturesAsEvenSampling) {
  TFFT Fft;
  const auto Model = MotorModel(1.0, 0.2, 1, 20.0);
  // Power 5 W on [0, 0.3), 15 W on [0.3, 1): sampled coarsely then densely.
  std::vector<double> UnevenTimes, UnevenPower;
  for (int i = 0; i <= 3; ++i) UnevenTimes.push_back(0.1 * i);
  for (int i = 1; i <= 700; ++i) UnevenTimes.push_back(0.3 + 0.001 * i);
  // One power value per uneven interval. The 1e-12 margin puts the boundary computed as 0.1 * 3,
  // slightly above 0.3 in doubles, into the 15 W part, just as the even grid's 300 / 1000 is.
  for (size_t i = 0; i + 1 < UnevenTimes.size(); ++i)
    UnevenPower.push_back(UnevenTimes[i] < 0.3 - 1e-12 ? 5.0 : 15.0);
  const auto EvenT = EvenTimes(1.0, 1000);
  std::vector<double> EvenPower(1000);
  for (int i = 0; i < 1000; ++i) EvenPower[i] = EvenT[i] < 0.3 - 1e-12 ? 5.0 : 15.0;

  // The same model and power step on 702 uneven and 1000 even intervals; the two outputs must
  // agree to 2e-3 wherever the grids share a time.
  const auto A = RunFilter(Fft, UnevenTimes, UnevenPower, Model);
  const auto B = RunFilter(Fft, EvenT, EvenPower, Model);
  // Compare at the uneven grid's sample times (t = 0.3 + 0.001 i).
  for (int i = 1; i < 700; i += 37) EXPECT_NEAR(A[3 + i], B[300 + i], 2e-3) << i;
}

TEST(FFTTest, ZeroDurationCycleYieldsTheSteadyValueNotNaN) {
  TFFT Fft;
  const std::vector<double> Times{0.0, 0.0, 0.0};
  const std::vector<double> Power{50.0, 50.0};
  // All boundaries lie at 0, so the cycle has no duration: the 50 W adds nothing and both samples
  // give the ambient 35 instead of NaN, and exactly 0 without ambient.
  const auto Motor = RunFilter(Fft, Times, Power, MotorModel(1.0, 100.0, 1, 35.0));
  EXPECT_NEAR(Motor[0], 35.0, 1e-9);
  EXPECT_NEAR(Motor[1], 35.0, 1e-9);
  const auto Virt = RunFilter(Fft, Times, Power, MotorModel(1.0, 100.0, 1, 0.0));
  EXPECT_EQ(Virt[0], 0.0);
}

TEST(FFTTest, BuffersGrowOnlyAndSmallerRequestsStillWork) {
  TFFT Fft;
  const auto Times = EvenTimes(1.0, 10);
  const std::vector<double> Power(10, 4.0);
  RunFilter(Fft, Times, Power, MotorModel(1.0, 1.0, 1, 0.0), 1024);
  // The buffers take the first request's size. NbrOfPoints stays 1024 after a 256-point run, and
  // that run must still give the steady 1 * 4 = 4.
  EXPECT_EQ(Fft.NbrOfPoints(), 1024);
  const auto T = RunFilter(Fft, Times, Power, MotorModel(1.0, 1.0, 1, 0.0), 256);
  EXPECT_EQ(Fft.NbrOfPoints(), 1024);
  EXPECT_NEAR(T[5], 4.0, 1e-5);
  // A request for 1023 points is refused with this message.
  EXPECT_ERROR_MSG(RunFilter(Fft, Times, Power, nullptr, 1023), "invalid number of FFT points");
}

// Several models over one source share its transform: each result must be
// exactly what its own run gives, on uneven samples and on a cycle without
// duration, and a smaller request must still use plans of its own length.
TEST(FFTTest, FilterEachGivesEachModelsOwnRun) {
  struct TCase {
    const char* Name;
    std::vector<double> Times;
    int Points;
  };
  std::vector<double> Uneven{0.0};
  // Forty intervals of width 0.01 i, every third of zero width, so the times are uneven and some
  // repeat.
  for (int i = 1; i <= 40; ++i) Uneven.push_back(Uneven.back() + (i % 3 == 0 ? 0.0 : 0.01 * i));
  // The 256-point case runs on buffers already sized to 1024 by the priming run; the last case has
  // five intervals, all at time 0.
  const TCase Cases[] = {{"uneven", Uneven, 1024},
                         {"smaller than the buffers", Uneven, 256},
                         {"no duration", std::vector<double>(6, 0.0), 1024}};
  const std::vector<TComplexFreqFunc> Models{MotorModel(2.0, 0.3, 1, 0.0),
                                             MotorModel(0.5, 5.0, 2, 40.0), nullptr};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const int M = static_cast<int>(Case.Times.size()) - 1;
    std::vector<double> Power;
    // A period of four values alternating between a rising 100 * i and -20, so the spectrum is not
    // trivial.
    for (int i = 0; i <= M; ++i) Power.push_back(i % 4 < 2 ? 100.0 * i : -20.0);
    TFFT Fft;
    // Priming run on the fresh TFFT, so that each case starts from 1024-point buffers.
    RunFilter(Fft, EvenTimes(1.0, 4), std::vector<double>(5, 1.0), nullptr, 1024);
    std::vector<std::vector<double>> Results(Models.size(), std::vector<double>(M, -1.0));
    std::vector<TFFT::TOutput> Outputs;
    // Each output pairs a model with the start of its own M-slot result row; the rows start at -1
    // so any unwritten slot shows.
    for (size_t k = 0; k < Models.size(); ++k) Outputs.push_back({&Models[k], Results[k].data()});
    Fft.FilterEach(Case.Points, Case.Times.data(), Power.data(), M, Outputs);
    for (size_t k = 0; k < Models.size(); ++k) {
      std::vector<double> Own = RunFilter(Fft, Case.Times, Power, Models[k], Case.Points);
      Own.resize(M);
      // Exact equality: sharing the source transform must not change a single bit of any model's
      // result, the null entry included.
      EXPECT_EQ(Results[k], Own) << "model " << k;
    }
  }
}

} // namespace
} // namespace strovia
