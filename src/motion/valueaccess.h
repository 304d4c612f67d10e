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

// The same sweep over callables: index -> value for the three inputs and
// (index, value) for the sink, so that arrays are read without a virtual call.
template <class TSourceTimes, class TSourceValues, class TTargetTimes, class TSink>
void ResampleZeroOrderHoldWith(const TSourceTimes& SourceTimes, const TSourceValues& SourceValues,
                               int SourceCount, const TTargetTimes& TargetTimes, int TargetCount,
                               TSink&& Sink) {
  if (SourceCount <= 0 || TargetCount <= 0) return;

  // j: source interval holding the cursor; it never passes the last one, whose
  // value is held beyond the source's end should rounding leave a sliver.
  int j = 0;
  double NextSourceTime = SourceTimes(1);
  double Cursor = TargetTimes(0);
  while (j < SourceCount - 1 && NextSourceTime <= Cursor) {
    ++j;
    NextSourceTime = SourceTimes(j + 1);
  }
  double Held = SourceValues(j);

  for (int i = 0; i < TargetCount; ++i) {
    const double Begin = Cursor;
    const double End = TargetTimes(i + 1);
    double Sum = 0.0;
    while (Cursor < End) {
      const bool SourceBreaksFirst = j < SourceCount - 1 && NextSourceTime < End;
      const double Next = SourceBreaksFirst ? NextSourceTime : End;
      if (Next > Cursor) {
        Sum += Held * (Next - Cursor);
        Cursor = Next;
      }
      if (SourceBreaksFirst || (j < SourceCount - 1 && NextSourceTime == End)) {
        // Equal source and target times advance both.
        ++j;
        NextSourceTime = SourceTimes(j + 1);
        Held = SourceValues(j);
      }
    }
    const double Width = End - Begin;
    Sink(i, Width > 0.0 ? Sum / Width : Held);
    // Zero-width source intervals at this position are stepped over so the
    // next output starts with the value that actually holds after it.
    while (j < SourceCount - 1 && NextSourceTime <= Cursor) {
      ++j;
      NextSourceTime = SourceTimes(j + 1);
      Held = SourceValues(j);
    }
    if (End > Cursor) Cursor = End;
  }
}

} // namespace strovia
