#include "motion/valueaccess.h"

#include "script/error.h"

namespace strovia {

void TValueAccess::SetValueAtIndex(int, double) { RaiseError("value access is read-only"); }

TGetTimeValue::TGetTimeValue(double AStartTime, double AEndTime, int ACount)
    : StartTime(AStartTime), EndTime(AEndTime),
      DeltaTime(ACount > 0 ? (AEndTime - AStartTime) / ACount : 0.0), Count(ACount) {}

double TGetTimeValue::GetValueAtIndex(int AIndex) const {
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
  FArrayPtr[AIndex] = static_cast<float>(AValue);
}

void ResampleZeroOrderHold(const TValueAccess& SourceTimes, const TValueAccess& SourceValues,
                           int SourceCount, const TValueAccess& TargetTimes, int TargetCount,
                           TValueAccess& Sink) {
  if (SourceCount <= 0 || TargetCount <= 0) return;

  // j: source interval holding the cursor; it never passes the last one, whose
  // value is held beyond the source's end should rounding leave a sliver.
  int j = 0;
  double NextSourceTime = SourceTimes.GetValueAtIndex(1);
  double Cursor = TargetTimes.GetValueAtIndex(0);
  while (j < SourceCount - 1 && NextSourceTime <= Cursor) {
    ++j;
    NextSourceTime = SourceTimes.GetValueAtIndex(j + 1);
  }
  double Held = SourceValues.GetValueAtIndex(j);

  for (int i = 0; i < TargetCount; ++i) {
    const double Begin = Cursor;
    const double End = TargetTimes.GetValueAtIndex(i + 1);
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
        NextSourceTime = SourceTimes.GetValueAtIndex(j + 1);
        Held = SourceValues.GetValueAtIndex(j);
      }
    }
    const double Width = End - Begin;
    Sink.SetValueAtIndex(i, Width > 0.0 ? Sum / Width : Held);
    // Zero-width source intervals at this position are stepped over so the
    // next output starts with the value that actually holds after it.
    while (j < SourceCount - 1 && NextSourceTime <= Cursor) {
      ++j;
      NextSourceTime = SourceTimes.GetValueAtIndex(j + 1);
      Held = SourceValues.GetValueAtIndex(j);
    }
    if (End > Cursor) Cursor = End;
  }
}

} // namespace strovia
