/*
 * Keeps a two-handle slider's range, limits and pixel positions consistent, and handles mouse and
 * keyboard input as a small state machine. Setup, Update and Resize each end in UpdatePositions,
 * so the limit positions follow every change of values or width. A mouse move over a handle arms
 * it, and a press on an armed handle starts a drag measured from the press point. Moves then
 * report values through Report, which drops repeats, and release commits the handle's position
 * with a final report. Keyboard steps compute a final change from the current limits without
 * storing it; new limits come back through Update.
 */
#include "selection/filterview/rangeslidermodel.h"

#include <algorithm>
#include <cmath>

namespace strovia {

void TRangeSliderModel::Setup(double AMin, double AMax, double AResolution) {
  FMinValue = AMin;
  FMaxValue = AMax;
  FMinLimit = AMin;
  FMaxLimit = AMax;
  FResolution = AResolution;
  UpdatePositions();
}

void TRangeSliderModel::Update(double AMin, double AMax) {
  // The maximum is clamped first, then the minimum is kept at or below it. The upper bound uses
  // max() so std::clamp gets lo <= hi even for an inverted range. For example, range 0..10 with
  // Update(8, 3) gives limits 3..3.
  FMaxLimit = std::clamp(AMax, FMinValue, std::max(FMinValue, FMaxValue));
  FMinLimit = std::min(std::max(AMin, FMinValue), FMaxLimit);
  UpdatePositions();
}

void TRangeSliderModel::Resize(int AWidth) {
  PosMinValue = Indent;
  // The two ends stay at least 40 pixels apart, so a width of 50 gives 16..56 rather than 16..34.
  PosMaxValue = std::max(AWidth - Indent, Indent + 40);
  UpdatePositions();
}

void TRangeSliderModel::UpdatePositions() {
  PosMinLimit = ValueToPos(FMinLimit);
  PosMaxLimit = ValueToPos(FMaxLimit);
}

int TRangeSliderModel::ValueToPos(double AValue) const {
  const double Span = FMaxValue - FMinValue;
  // A range of one value puts both handles at its start.
  if (!(Span > 0.0))
    return PosMinValue;
  // With range 0..100 and positions 16..216, the value 50 maps to 16 + round(50 * 200 / 100) =
  // 116.
  return PosMinValue +
         static_cast<int>(std::lround((AValue - FMinValue) * (PosMaxValue - PosMinValue) / Span));
}

double TRangeSliderModel::PosToValue(int APos) const {
  // The ends give the range's own ends, so that a handle pushed back to its
  // end switches that side of the filter off rather than leaving it on at
  // a rounded value.
  if (APos <= PosMinValue)
    return FMinValue;
  if (APos >= PosMaxValue)
    return FMaxValue;
  // This is the inverse of ValueToPos, so pixel 116 in the example above gives 50.
  const double Value =
      FMinValue + (APos - PosMinValue) * (FMaxValue - FMinValue) / (PosMaxValue - PosMinValue);
  if (!(FResolution > 0.0))
    return Value;
  // With resolution 0.5, a value of 3.3 gives round(6.6) * 0.5 = 3.5. A zero or negative
  // resolution returns the value unrounded.
  return std::round(Value / FResolution) * FResolution;
}

bool TRangeSliderModel::HitsHandle(int APos, int AX, int AY) const {
  // The hit box is inclusive: x within 5 pixels of the handle and y from 7 to 23 around the
  // baseline.
  return APos - RectWidth2 <= AX && AX <= APos + RectWidth2 && BaseLine - RectHeight2 <= AY &&
         AY <= BaseLine + RectHeight2;
}

bool TRangeSliderModel::InfoRightOfHandle() const {
  // A handle in the left half of the track gets its value text on its right.
  return DraggingPos < (PosMinValue + PosMaxValue) / 2;
}

void TRangeSliderModel::MouseMove(int AX, int AY) {
  switch (State) {
  case rssMinDragging:
  case rssMaxDragging:
    // While a drag goes on, a move only repositions the handle through DragTo.
    DragTo(AX);
    return;
  case rssMinArmed:
    // An armed handle is disarmed once the pointer leaves it, and then both handles are tested
    // again in the same call.
    if (!HitsHandle(PosMinLimit, AX, AY))
      State = rssIdle;
    break;
  case rssMaxArmed:
    if (!HitsHandle(PosMaxLimit, AX, AY))
      State = rssIdle;
    break;
  case rssIdle:
    break;
  }
  if (State != rssIdle)
    return;
  // Of two handles on one spot, the one that can move towards the middle
  // is taken.
  const bool RightOfMiddle = AX > (PosMinValue + PosMaxValue) / 2;
  const auto TryMin = [&] {
    if (HitsHandle(PosMinLimit, AX, AY)) {
      State = rssMinArmed;
      DraggingPos = PosMinLimit;
    }
  };
  const auto TryMax = [&] {
    if (HitsHandle(PosMaxLimit, AX, AY)) {
      State = rssMaxArmed;
      DraggingPos = PosMaxLimit;
    }
  };
  if (RightOfMiddle) {
    TryMin();
    if (State == rssIdle)
      TryMax();
  } else {
    TryMax();
    if (State == rssIdle)
      TryMin();
  }
}

void TRangeSliderModel::MousePress(int AX, int) {
  // A press starts a drag only from an armed state; any other press resets to idle.
  if (State != rssMinArmed && State != rssMaxArmed) {
    State = rssIdle;
    return;
  }
  const bool Min = State == rssMinArmed;
  State = Min ? rssMinDragging : rssMaxDragging;
  FFocusedHandle = Min ? TRangeHandle::rhMin : TRangeHandle::rhMax;
  TouchPos = AX;
  DraggingPosRef = Min ? PosMinLimit : PosMaxLimit;
  DraggingPos = DraggingPosRef;
  // Each handle is bounded by the other handle's position, so the min handle drags between the
  // range start and the max handle, and the two never cross.
  DraggingPosMin = Min ? PosMinValue : PosMinLimit;
  DraggingPosMax = Min ? PosMaxLimit : PosMaxValue;
  // The start value is taken as already reported, so a drag reports nothing until the value under
  // the handle changes.
  FLastReported = PosToValue(DraggingPos);
}

std::optional<TRangeLimitChange> TRangeSliderModel::DragTo(int AX) {
  if (State != rssMinDragging && State != rssMaxDragging)
    return std::nullopt;
  // The handle moves by the mouse's travel since the press, so grabbing it off-centre makes no
  // jump. A press at 120 on a handle at 116 followed by a move to 150 puts the handle at 146,
  // before clamping.
  DraggingPos = std::clamp(AX + DraggingPosRef - TouchPos, DraggingPosMin, DraggingPosMax);
  return Report(State == rssMinDragging ? TRangeHandle::rhMin : TRangeHandle::rhMax,
                PosToValue(DraggingPos), false);
}

std::optional<TRangeLimitChange> TRangeSliderModel::MouseRelease() {
  if (State != rssMinDragging && State != rssMaxDragging)
    return std::nullopt;
  const TRangeHandle Handle = State == rssMinDragging ? TRangeHandle::rhMin : TRangeHandle::rhMax;
  State = rssIdle;
  const double Value = PosToValue(DraggingPos);
  (Handle == TRangeHandle::rhMin ? PosMinLimit : PosMaxLimit) = DraggingPos;
  FLastReported.reset();
  // A release is always reported, even when the value did not change.
  return TRangeLimitChange{Handle, Value, true};
}

void TRangeSliderModel::MouseLeave() {
  // Only disarms the handles; a drag already in progress goes on.
  if (State == rssMinArmed || State == rssMaxArmed)
    State = rssIdle;
}

std::optional<TRangeLimitChange> TRangeSliderModel::Report(TRangeHandle AHandle, double AValue,
                                                           bool AFinal) {
  // Repeated values are suppressed only while dragging; a final report always passes.
  if (!AFinal && FLastReported && *FLastReported == AValue)
    return std::nullopt;
  FLastReported = AValue;
  return TRangeLimitChange{AHandle, AValue, AFinal};
}

std::optional<TRangeLimitChange> TRangeSliderModel::Step(double AFraction) {
  const double Span = FMaxValue - FMinValue;
  // An empty, inverted or NaN span has nowhere to step.
  if (!(Span > 0.0))
    return std::nullopt;
  // With range 0..10, resolution 0.5 and a fraction of 0.01, the raw delta 0.1 rounds to 0, so at
  // least one step of 0.5 is used. A min handle at 2 then steps up to 2.5, still not past the max
  // limit.
  double Delta = Span * std::abs(AFraction);
  if (FResolution > 0.0)
    Delta = std::max(FResolution, std::round(Delta / FResolution) * FResolution);
  const bool Min = FFocusedHandle == TRangeHandle::rhMin;
  const double Low = Min ? FMinValue : FMinLimit;
  const double High = Min ? FMaxLimit : FMaxValue;
  const double Current = Min ? FMinLimit : FMaxLimit;
  double Value = Current + (AFraction < 0 ? -Delta : Delta);
  if (FResolution > 0.0)
    Value = std::round(Value / FResolution) * FResolution;
  Value = std::clamp(Value, Low, High);
  // No change is reported when the clamp leaves the handle where it was, for example when it
  // already sits at its bound.
  if (Value == Current)
    return std::nullopt;
  return TRangeLimitChange{FFocusedHandle, Value, true};
}

std::optional<TRangeLimitChange> TRangeSliderModel::StepToEnd(bool AUp) {
  const bool Min = FFocusedHandle == TRangeHandle::rhMin;
  // The min handle reaches up to the max limit and down to the range start. The max handle reaches
  // up to the range end and down to the min limit.
  const double Value = AUp ? (Min ? FMaxLimit : FMaxValue) : (Min ? FMinValue : FMinLimit);
  if (Value == (Min ? FMinLimit : FMaxLimit))
    return std::nullopt;
  return TRangeLimitChange{FFocusedHandle, Value, true};
}

} // namespace strovia
