/*
 * Implements the value-access views and adapts the virtual interface to the callable-based
 * resampler. A view is read-only unless it overrides SetValueAtIndex.
 */
#include "motion/valueaccess.h"

#include "script/error.h"

namespace strovia {

void TValueAccess::SetValueAtIndex(int, double) { RaiseError("value access is read-only"); }

// A count of zero or less yields a step of 0 instead of dividing by zero.
TGetTimeValue::TGetTimeValue(double AStartTime, double AEndTime, int ACount)
    : StartTime(AStartTime), EndTime(AEndTime),
      DeltaTime(ACount > 0 ? (AEndTime - AStartTime) / ACount : 0.0), Count(ACount) {}

double TGetTimeValue::GetValueAtIndex(int AIndex) const {
  // Checked before Count, so a zero-count grid still returns StartTime at index 0. Example: 0..1
  // in 3 steps returns exactly 1 at index 3 rather than 3 * 0.333...
  if (AIndex == 0) return StartTime;
  if (AIndex == Count) return EndTime;
  return StartTime + AIndex * DeltaTime;
}

void TAccessArrayValue::CheckIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= FSize) RaiseError("array index out of bounds");
}

double TAccessArrayValue::GetValueAtIndex(int AIndex) const {
  CheckIndex(AIndex);
  return FArrayPtr[AIndex];
}

void TAccessArrayValue::SetValueAtIndex(int AIndex, double AValue) {
  CheckIndex(AIndex);
  // The value is stored narrowed to float, so it loses precision.
  FArrayPtr[AIndex] = static_cast<float>(AValue);
}

void ResampleZeroOrderHold(const TValueAccess& SourceTimes, const TValueAccess& SourceValues,
                           int SourceCount, const TValueAccess& TargetTimes, int TargetCount,
                           TValueAccess& Sink) {
  // Each lambda forwards to one virtual accessor.
  ResampleZeroOrderHoldWith([&](int I) { return SourceTimes.GetValueAtIndex(I); },
                            [&](int I) { return SourceValues.GetValueAtIndex(I); }, SourceCount,
                            [&](int I) { return TargetTimes.GetValueAtIndex(I); }, TargetCount,
                            [&](int I, double V) { Sink.SetValueAtIndex(I, V); });
}

} // namespace strovia
