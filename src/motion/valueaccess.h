#pragma once

#include <cstddef>

namespace strovia {

// Indexed read (and optionally write) access to a sequence of values: a
// function over the cycle's global samples, an even time grid or a plain
// array. The spectral filter and its resampler see every source and sink
// through this one view.
class TValueAccess {
public:
  virtual ~TValueAccess() = default;
  virtual double GetValueAtIndex(int AIndex) const = 0;
  // Raises when the sequence is read-only.
  virtual void SetValueAtIndex(int AIndex, double AValue);
};

// The even grid over [StartTime, EndTime] in Count intervals. The last
// index yields EndTime exactly, so the grid closes without rounding drift.
class TGetTimeValue final : public TValueAccess {
public:
  TGetTimeValue(double AStartTime, double AEndTime, int ACount);
  double GetValueAtIndex(int AIndex) const override;

  double StartTime;
  double EndTime;
  double DeltaTime;
  int Count;
};

// An element of a single-precision array that someone else owns.
class TAccessArrayValue final : public TValueAccess {
public:
  TAccessArrayValue(float* AArrayPtr, int ASize) : FArrayPtr(AArrayPtr), FSize(ASize) {}
  double GetValueAtIndex(int AIndex) const override;
  void SetValueAtIndex(int AIndex, double AValue) override;

private:
  void CheckIndex(int AIndex) const;

  float* FArrayPtr;
  int FSize;
};

// Zero-order-hold resampling: source value u_j holds on [s_j, s_j+1); each of
// the Count outputs is the time-weighted mean of the held source over its
// target interval [g_i, g_i+1]. One linear sweep over both grids. A target
// interval of zero width takes the value held at its position (the limit of
// the mean), so a zero-duration segment never produces 0/0.
void ResampleZeroOrderHold(const TValueAccess& SourceTimes, const TValueAccess& SourceValues,
                           int SourceCount, const TValueAccess& TargetTimes, int TargetCount,
                           TValueAccess& Sink);

} // namespace strovia
