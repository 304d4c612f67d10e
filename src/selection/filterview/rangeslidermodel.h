#pragma once

#include <optional>

namespace strovia {

enum TRangeSliderState { rssIdle, rssMinArmed, rssMaxArmed, rssMinDragging, rssMaxDragging };

// Which handle of a range slider.
enum class TRangeHandle { rhMin, rhMax };

// A limit the user moved a handle to.
struct TRangeLimitChange {
  TRangeHandle Handle = TRangeHandle::rhMin;
  double Value = 0.0;
  // False while a drag goes on (the value follows the mouse), true when the
  // handle was let go or moved by a key.
  bool Final = true;
  friend bool operator==(const TRangeLimitChange&, const TRangeLimitChange&) = default;
};

// The two-handle range slider without its widget: the full range and the
// chosen limits, their pixel positions for the slider's width, the mouse
// states (armed when over a handle, dragging while pressed) and keyboard
// steps. The widget forwards mouse and key events and paints what this
// reports; limit changes go back to the range filter, whose next update
// sets the limits here.
class TRangeSliderModel {
public:
  static constexpr int BaseLine = 15;
  static constexpr int RectWidth2 = 5;
  static constexpr int RectHeight2 = 8;
  static constexpr int Indent = 16;
  static constexpr int InfoWidth = 60;

  // Range and limits to AMin..AMax.
  void Setup(double AMin, double AMax, double AResolution);
  // New limits: the maximum clamped to the range, the minimum to the range
  // and not above the maximum.
  void Update(double AMin, double AMax);
  void Resize(int AWidth);

  double GetMinValue() const { return FMinValue; }
  double GetMaxValue() const { return FMaxValue; }
  double GetMinLimit() const { return FMinLimit; }
  double GetMaxLimit() const { return FMaxLimit; }
  double GetResolution() const { return FResolution; }
  int GetPosMinValue() const { return PosMinValue; }
  int GetPosMaxValue() const { return PosMaxValue; }
  int GetPosMinLimit() const { return PosMinLimit; }
  int GetPosMaxLimit() const { return PosMaxLimit; }
  TRangeSliderState GetState() const { return State; }
  // Where the armed or dragged handle is drawn.
  int GetDraggingPos() const { return DraggingPos; }
  bool IsMinActive() const { return State == rssMinArmed || State == rssMinDragging; }
  bool IsMaxActive() const { return State == rssMaxArmed || State == rssMaxDragging; }
  // Whether the value text of the active handle goes to its right.
  bool InfoRightOfHandle() const;

  int ValueToPos(double AValue) const;
  // Rounded to a whole multiple of the resolution; the two end positions
  // give exactly the ends of the range.
  double PosToValue(int APos) const;
  bool HitsHandle(int APos, int AX, int AY) const;

  // Mouse (pixels of the widget). A drag reports the value under the handle
  // whenever it changes, and finally on release.
  void MouseMove(int AX, int AY);
  std::optional<TRangeLimitChange> DragTo(int AX);
  void MousePress(int AX, int AY);
  std::optional<TRangeLimitChange> MouseRelease();
  void MouseLeave();

  // Keyboard: the focused handle moves by AFraction of the full range
  // (rounded to the resolution, at least one resolution step), never past
  // the other handle or the ends.
  TRangeHandle GetFocusedHandle() const { return FFocusedHandle; }
  void SetFocusedHandle(TRangeHandle AHandle) { FFocusedHandle = AHandle; }
  std::optional<TRangeLimitChange> Step(double AFraction);
  // To the end of the focused handle's reach (AUp: towards the maximum).
  std::optional<TRangeLimitChange> StepToEnd(bool AUp);

private:
  void UpdatePositions();
  std::optional<TRangeLimitChange> Report(TRangeHandle AHandle, double AValue, bool AFinal);

  double FMinValue = 0.0;
  double FMaxValue = 1.0;
  double FMinLimit = 0.0;
  double FMaxLimit = 1.0;
  double FResolution = 0.01;
  int PosMinLimit = Indent;
  int PosMaxLimit = Indent + 40;
  int PosMinValue = Indent;
  int PosMaxValue = Indent + 40;
  TRangeSliderState State = rssIdle;
  int TouchPos = 0;
  int DraggingPosRef = 0;
  int DraggingPosMin = 0;
  int DraggingPosMax = 0;
  int DraggingPos = 0;
  std::optional<double> FLastReported;
  TRangeHandle FFocusedHandle = TRangeHandle::rhMin;
};

} // namespace strovia
