/*
 * Supplies the default behaviour every segment function inherits: characteristic values computed
 * over samples 0..N, an update that does nothing, a setter that refuses, and lookups routed
 * through the owning segment. Characteristic values read only GetValue, so a subclass gets all of
 * them by implementing that alone. The means and RMS also sample the owner's time function at the
 * same indices. GetOwner must succeed, so a function has to be added to a segment before
 * GetCharValue, GetPrevious or GetSampleCount is called.
 */
#include "motion/segmentfunction.h"

#include "data/segmentdata.h"
#include "motion/segment.h"
#include "script/error.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace strovia {
namespace {

// Trapezoidal time-weighted mean of Clip(v); 0 when the samples span no time.
template <class TClip>
double TimeWeightedMean(const TSegmentFunction& F, const TSegmentFunction& Time, TClip Clip,
                        bool ASquared) {
  // Samples run 0..N inclusive, so the loop covers N intervals, and each adds the mean of its two
  // end values times its duration. Example: values 0 and 2 at times 0 and 1 give Sum 1, Duration 1
  // and a mean of 1.
  const std::int32_t N = F.GetSampleCount();
  double Sum = 0;
  double Duration = 0;
  double PrevValue = Clip(F.GetValue(0));
  double PrevTime = Time.GetValue(0);
  for (std::int32_t I = 1; I <= N; ++I) {
    const double Value = Clip(F.GetValue(I));
    const double T = Time.GetValue(I);
    const double Mean = (PrevValue + Value) / 2;
    Sum += (ASquared ? Mean * Mean : Mean) * (T - PrevTime);
    Duration += T - PrevTime;
    PrevValue = Value;
    PrevTime = T;
  }
  // The negated test also returns 0 when Duration is NaN, not only when it is zero or negative.
  if (!(Duration > 0))
    return 0;
  // Clamping at 0 keeps sqrt away from a negative quotient.
  return ASquared ? std::sqrt(std::max(Sum / Duration, 0.0)) : Sum / Duration;
}

} // namespace

void TSegmentFunction::Update(int /*APass*/) {}

void TSegmentFunction::SetValue(std::int32_t /*AIndex*/, double /*AValue*/) {
  throw std::logic_error("SetValue called on a function that stores no values");
}

double TSegmentFunction::GetCharValue(TCharValueType ACharValueType) const {
  const std::int32_t N = GetSampleCount();
  const auto Identity = [](double V) { return V; };
  // Scans every sample 0..N, and each min/max case calls it afresh.
  const auto Extremes = [&] {
    double Min = GetValue(0);
    double Max = Min;
    for (std::int32_t I = 1; I <= N; ++I) {
      const double V = GetValue(I);
      Min = std::min(Min, V);
      Max = std::max(Max, V);
    }
    return std::pair{Min, Max};
  };

  switch (ACharValueType) {
  case TCharValueType::cvtMin:
    return Extremes().first;
  case TCharValueType::cvtMax:
    return Extremes().second;
  case TCharValueType::cvtAbsMax: {
    const auto [Min, Max] = Extremes();
    // Returns the signed extreme of larger magnitude and prefers Max on a tie: Min -3 and Max 2
    // give -3.
    return std::abs(Max) >= std::abs(Min) ? Max : Min;
  }
  case TCharValueType::cvtDiff: {
    const auto [Min, Max] = Extremes();
    return Max - Min;
  }
  case TCharValueType::cvtMean:
    return TimeWeightedMean(*this, GetOwner().GetTimeFunction(), Identity, false);
  case TCharValueType::cvtRms:
    return TimeWeightedMean(*this, GetOwner().GetTimeFunction(), Identity, true);
  case TCharValueType::cvtPosMean:
    return TimeWeightedMean(
        *this, GetOwner().GetTimeFunction(), [](double V) { return std::max(V, 0.0); }, false);
  case TCharValueType::cvtNegMean:
    return TimeWeightedMean(
        *this, GetOwner().GetTimeFunction(), [](double V) { return std::min(V, 0.0); }, false);
  case TCharValueType::cvtAbsSum: {
    double Sum = 0;
    // Total variation, the sum of the absolute steps between neighbouring samples; for example, 0,
    // 2, 1 gives 3.
    for (std::int32_t I = 1; I <= N; ++I)
      Sum += std::abs(GetValue(I) - GetValue(I - 1));
    return Sum;
  }
  case TCharValueType::cvtFirst:
    return GetValue(0);
  case TCharValueType::cvtLast:
    return GetValue(N);
  case TCharValueType::cvtDelta:
    return GetValue(N) - GetValue(0);
  }
  // Reached only for an enumerator the switch does not list.
  RaiseError("Internal error: undefined CharValueType");
}

TSegmentFunction& TSegmentFunction::GetPrevious() const {
  return GetOwner().GetPrevious().GetFunction(FFunctionIndex);
}

void TSegmentFunction::RaiseNoOwner() {
  throw std::logic_error("segment function used before AddFunction");
}

std::int32_t TSegmentFunction::GetSampleCount() const {
  return GetOwner().GetSegmentData().GetSampleCount();
}

} // namespace strovia
