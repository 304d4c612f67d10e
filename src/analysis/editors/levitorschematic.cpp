/*
 * Builds a vector sketch of the Levitor dialog's schematic in fixed 440 x 620 sketch coordinates.
 * It draws the motor force characteristic with five points and the Levitor force profile with
 * seven. It marks the element offset between the chosen points, projected onto a red position
 * axis. Below that it draws the motor and Levitor stator/slider pictures at half size, with offset
 * dimensions and fixed/moving symbols. Pens, brushes and fonts are tables in the sketch that
 * drawing calls address by the anonymous enums' indices, so each enum must keep its table's order.
 * The two point functions are also exported.
 */
#include "analysis/editors/levitorschematic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strovia {
namespace {

// Colours as 0xRRGGBB.
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t White = 0xFFFFFF;

// Indices into S.Pens, S.Brushes and S.Fonts as filled in MakeLevitorSchematic.
enum { penBlack, penGrey, penGreyThick, penBlue, penBlueDashed, penRed, penBlack2, penBlackDashed };
enum { brBlack, brGrey, brBlue, brRed, brWhite, brHatched };
enum { fontBlack, fontBlue };

// The motor characteristic (200 x 60 at 20, 20): axis at its bottom, full
// force between the standard stroke ends.
constexpr double MotLeft = 20, MotTop = 20, MotWidth = 200, MotHeight = 60;
// That gives y = 75 for the axis, y = 38 for the full-force level and y = 62 for the
// extended-stroke level.
constexpr double MotAxisY = MotTop + MotHeight - 5;
constexpr double MotFullY = MotTop + 18;
constexpr double MotExtY = MotTop + 42;

// The Levitor characteristic (235 x 70 at 185, 120): zero in the middle.
constexpr double LvtLeft = 185, LvtTop = 120, LvtWidth = 235, LvtHeight = 70;
// That gives y = 158. The profile's plateaus lie 24 units above and below it.
constexpr double LvtAxisY = LvtTop + LvtHeight / 2 + 3;
constexpr double LvtPlateau = 24;
// Switch zones of the Levitor profile: rise, fall through zero, return.
constexpr double RiseFrom = 195, RiseTo = 220, FallFrom = 265, FallTo = 315, BackFrom = 360,
                 BackTo = 385;

constexpr double OffsetArrowY = 103;
constexpr double AxisY = 222;
constexpr double PicturesTop = 250;
constexpr double PicturesLeft = 50;
constexpr double LevitorGap = 80;
constexpr double Margin = 10;

// Piecewise profile: 0 up to x = 195, rising to 24 by 220, flat to 265, falling to -24 by 315,
// flat to 360 and back to 0 by 385. Clamping keeps it 0 beyond that.
double LvtProfile(double X) {
  // A smooth switch between two levels over [A, B].
  auto Switch = [](double X, double A, double B, double From, double To) {
    // A half-cosine gives zero slope at both ends, so the pieces join smoothly. Example: x = 207.5
    // in the rise gives F = 0.5 and a value of 12.
    const double F = std::clamp((X - A) / (B - A), 0.0, 1.0);
    return From + (To - From) * (1 - std::cos(std::numbers::pi * F)) / 2;
  };
  if (X <= RiseTo)
    return Switch(X, RiseFrom, RiseTo, 0, LvtPlateau);
  if (X <= FallFrom)
    return LvtPlateau;
  if (X <= FallTo)
    return Switch(X, FallFrom, FallTo, LvtPlateau, -LvtPlateau);
  if (X <= BackFrom)
    return -LvtPlateau;
  return Switch(X, BackFrom, BackTo, -LvtPlateau, 0);
}

// A picture placed at half size: its rectangle and reference point.
struct TPlaced {
  TSketchPoint TopLeft;
  TSketchPoint BottomRight;
  TSketchPoint Ref;
};

// Stator and slider at half size with their reference points and axis rows
// on top of each other; the group's top-left corner at ALeft, ATop.
std::pair<TPlaced, TPlaced> PlaceGroup(const TSchematicPicture& AStator,
                                       const TSchematicPicture& ASlider, double ALeft,
                                       double ATop) {
  // A missing picture gets placeholder dimensions: stator 400 x 100 with axis row 50, slider 300 x
  // 40 with axis row 20, both with reference column 20.
  auto Sized = [](const TSchematicPicture& P, double W, double H, double Axis) {
    TSchematicPicture S = P;
    if (!S.Present) {
      S.Width = W;
      S.Height = H;
      S.RefX = 20;
      S.AxisY = Axis;
    }
    return S;
  };
  const TSchematicPicture St = Sized(AStator, 400, 100, 50);
  const TSchematicPicture Sd = Sized(ASlider, 300, 40, 20);
  // Half-size offsets of the slider against the stator.
  const double SdDx = (St.RefX - Sd.RefX) / 2;
  const double SdDy = (St.AxisY - Sd.AxisY) / 2;
  // A negative offset shifts the whole group so that nothing lies left of ALeft or above ATop.
  const double Left = std::min(0.0, SdDx);
  const double Top = std::min(0.0, SdDy);
  const double X0 = ALeft - Left;
  const double Y0 = ATop - Top;
  TPlaced Stator{
      {X0, Y0}, {X0 + St.Width / 2, Y0 + St.Height / 2}, {X0 + St.RefX / 2, Y0 + St.AxisY / 2}};
  TPlaced Slider{{X0 + SdDx, Y0 + SdDy},
                 {X0 + SdDx + Sd.Width / 2, Y0 + SdDy + Sd.Height / 2},
                 {X0 + SdDx + Sd.RefX / 2, Y0 + SdDy + Sd.AxisY / 2}};
  return {Stator, Slider};
}

void DrawPicture(TSketch& S, const TPlaced& APlaced, const TSchematicPicture& APicture,
                 int AImageId, bool ASlider) {
  if (APicture.Present) {
    S.Image(AImageId, APlaced.TopLeft, APlaced.BottomRight);
  } else {
    // Placeholder rectangle: white for a slider, grey for a stator.
    S.Rect(APlaced.TopLeft, APlaced.BottomRight, penBlack, ASlider ? brWhite : brGrey);
  }
}

// A dimension arrow between two columns with its caption above the middle.
void Dimension(TSketch& S, double AX1, double AX2, double AY, int APen, int ABrush, int AFont,
               const char* ACaption) {
  S.Line({AX1, AY}, {AX2, AY}, APen);
  // Heads are drawn only when the span exceeds 12 units; otherwise the two 8-unit heads would
  // overlap.
  if (std::abs(AX2 - AX1) > 12) {
    S.ArrowHead({AX2, AY}, {AX1, AY}, 8, 3, APen, ABrush);
    S.ArrowHead({AX1, AY}, {AX2, AY}, 8, 3, APen, ABrush);
  }
  // The caption is placed to the right of the right-hand end, vertically centred on the line.
  S.Text({std::max(AX1, AX2) + 6, AY}, ACaption, AFont, TSketchAlign::Start, TSketchAlign::Centre);
}

// Hatched ground under a fixed part's reference.
void FixedSymbol(TSketch& S, TSketchPoint AAt) {
  S.Line({AAt.X - 10, AAt.Y}, {AAt.X + 10, AAt.Y}, penBlack2);
  // A 20 x 6 hatched strip just below the ground line.
  S.Rect({AAt.X - 10, AAt.Y}, {AAt.X + 10, AAt.Y + 6}, -1, brHatched);
}

// A red double arrow over a moving part's reference.
void MovingSymbol(TSketch& S, TSketchPoint AAt) {
  S.Line({AAt.X - 14, AAt.Y}, {AAt.X + 14, AAt.Y}, penRed);
  S.ArrowHead({AAt.X, AAt.Y}, {AAt.X - 16, AAt.Y}, 7, 4, penRed, brRed);
  S.ArrowHead({AAt.X, AAt.Y}, {AAt.X + 16, AAt.Y}, 7, 4, penRed, brRed);
}

} // namespace

// Points on the trapezoid: the extended ends at x = 35 and 205 (y = 62), the standard points at x
// = 75, 120 and 165 (y = 38). Any other value yields a default point.
TSketchPoint MotCharPointAt(TMotCharPoint APoint) {
  switch (APoint) {
  case mcpExtMin:
    return {MotLeft + 15, MotExtY};
  case mcpStdMin:
    return {MotLeft + 55, MotFullY};
  case mcpStdSym:
    return {MotLeft + 100, MotFullY};
  case mcpStdMax:
    return {MotLeft + 145, MotFullY};
  case mcpExtMax:
    return {MotLeft + 185, MotExtY};
  }
  return {};
}

// X lies on a zone boundary or the midpoint of two, and Y comes from the profile so the dot sits
// on the curve. Example: lvcTotSym gives x = 290, the middle of the fall, where the profile is 0,
// so the point lies on the axis at y = 158.
TSketchPoint LvtCharPointAt(TLvtCharPoint APoint) {
  double X = 0;
  switch (APoint) {
  case lvcPosMin:
    X = RiseTo;
    break;
  case lvcPosSym:
    X = (RiseTo + FallFrom) / 2;
    break;
  case lvcPosMax:
    X = FallFrom;
    break;
  case lvcTotSym:
    X = (FallFrom + FallTo) / 2;
    break;
  case lvcNegMin:
    X = FallTo;
    break;
  case lvcNegSym:
    X = (FallTo + BackFrom) / 2;
    break;
  case lvcNegMax:
    X = BackFrom;
    break;
  }
  return {X, LvtAxisY - LvtProfile(X)};
}

TSketch MakeLevitorSchematic(const TLevitorSchematicInput& AInput) {
  TSketch S;
  S.Width = 440;
  S.Height = 620;
  S.Pens = {{1, Black, false}, {1, Grey, false}, {3, Grey, false},  {2, Blue, false},
            {2, Blue, true},   {2, Red, false},  {2, Black, false}, {2, Black, true}};
  S.Brushes = {{Black, false}, {Grey, false},  {Blue, false},
               {Red, false},   {White, false}, {Black, true}};
  S.Fonts = {{10, Black, false}, {10, Blue, false}};

  // Motor characteristic: a trapezoid through the five points.
  S.Line({MotLeft, MotAxisY}, {MotLeft + MotWidth, MotAxisY}, penBlack);
  S.ArrowHead({MotLeft, MotAxisY}, {MotLeft + MotWidth, MotAxisY}, 10, 4, penBlack, brBlack);
  // The polyline starts 5 units right of the axis start and ends 12 short of the arrow tip, so it
  // does not cover the head.
  std::vector<TSketchPoint> Motor = {{MotLeft + 5, MotAxisY}};
  for (TMotCharPoint P : {mcpExtMin, mcpStdMin, mcpStdSym, mcpStdMax, mcpExtMax})
    Motor.push_back(MotCharPointAt(P));
  Motor.push_back({MotLeft + MotWidth - 12, MotAxisY});
  S.Polyline(Motor, penGreyThick);
  for (TMotCharPoint P : {mcpExtMin, mcpStdMin, mcpStdSym, mcpStdMax, mcpExtMax})
    S.Circle(MotCharPointAt(P), 3, penBlack, brBlack);
  S.Text({MotLeft, MotTop}, "Max Motor/Module Force", fontBlack, TSketchAlign::Start,
         TSketchAlign::End);

  // Levitor characteristic.
  S.Line({LvtLeft, LvtAxisY}, {LvtLeft + LvtWidth, LvtAxisY}, penBlack);
  S.ArrowHead({LvtLeft, LvtAxisY}, {LvtLeft + LvtWidth, LvtAxisY}, 10, 4, penBlack, brBlack);
  std::vector<TSketchPoint> Levitor;
  // Sampled every 2.5 units from x = 188 up to 400.
  for (double X = LvtLeft + 3; X <= BackTo + 15; X += 2.5)
    Levitor.push_back({X, LvtAxisY - LvtProfile(X)});
  S.Polyline(Levitor, penGreyThick);
  // Loops over the enumerator values lvcPosMin through lvcNegMax as integers.
  for (int P = lvcPosMin; P <= lvcNegMax; ++P)
    S.Circle(LvtCharPointAt(static_cast<TLvtCharPoint>(P)), 3, penBlack, brBlack);
  S.Text({LvtLeft, LvtTop - 1}, "Levitor Force", fontBlack, TSketchAlign::Start, TSketchAlign::End);

  // The chosen points, the element offset between them and the element
  // position on the red position axis.
  const TSketchPoint M = MotCharPointAt(AInput.MotCharPoint);
  const TSketchPoint L = LvtCharPointAt(AInput.LvtCharPoint);
  S.Line({Margin, AxisY}, {S.Width - Margin, AxisY}, penRed);
  S.ArrowHead({Margin, AxisY}, {S.Width - Margin, AxisY}, 10, 4, penRed, brRed);
  // The dashed motor line stops 8 below the offset row (y = 103). The Levitor line starts 8 above
  // the row and runs on to the position axis, where the element position is marked.
  S.Line(M, {M.X, OffsetArrowY + 8}, penBlueDashed);
  S.Line({L.X, OffsetArrowY - 8}, {L.X, AxisY}, penBlueDashed);
  S.Circle(M, 5, penBlue, brBlue);
  S.Circle(L, 5, penBlue, brBlue);
  S.Line({M.X, OffsetArrowY}, {L.X, OffsetArrowY}, penBlue);
  // The same 12-unit threshold as in Dimension keeps the arrow heads from overlapping.
  if (std::abs(L.X - M.X) > 12) {
    S.ArrowHead({L.X, OffsetArrowY}, {M.X, OffsetArrowY}, 8, 3, penBlue, brBlue);
    S.ArrowHead({M.X, OffsetArrowY}, {L.X, OffsetArrowY}, 8, 3, penBlue, brBlue);
  }
  S.Text({(M.X + L.X) / 2, OffsetArrowY - 3}, "Element Offset", fontBlue, TSketchAlign::Centre,
         TSketchAlign::End);
  S.Circle({L.X, AxisY}, 5, penBlue, brBlue);
  S.Text({L.X + 8, AxisY - 4}, "Element Position", fontBlue, TSketchAlign::Start,
         TSketchAlign::End);

  // Component pictures: the motor's, and the Levitor's below it at the
  // left edge.
  const auto [MotStator, MotSlider] =
      PlaceGroup(AInput.MotStator, AInput.MotSlider, PicturesLeft, PicturesTop);
  // The Levitor group goes LevitorGap (80) below the lower of the two motor pictures, at the left
  // margin.
  const double MotBottom = std::max(MotStator.BottomRight.Y, MotSlider.BottomRight.Y);
  const auto [LvtStator, LvtSlider] =
      PlaceGroup(AInput.LvtStator, AInput.LvtSlider, Margin, MotBottom + LevitorGap);
  DrawPicture(S, MotStator, AInput.MotStator, lsiMotStator, false);
  DrawPicture(S, MotSlider, AInput.MotSlider, lsiMotSlider, true);
  DrawPicture(S, LvtStator, AInput.LvtStator, lsiLvtStator, false);
  DrawPicture(S, LvtSlider, AInput.LvtSlider, lsiLvtSlider, true);

  // Stator and slider offsets between the two components' references.
  const double LvtTopY = std::min(LvtStator.TopLeft.Y, LvtSlider.TopLeft.Y);
  // The slider dimension sits a third of the gap below the motor pictures, the stator dimension
  // two thirds.
  const double SliderY = MotBottom + LevitorGap / 3;
  const double StatorY = MotBottom + 2 * LevitorGap / 3;
  for (const TPlaced* P : {&MotSlider, &LvtSlider, &MotStator, &LvtStator}) {
    const bool Motor = P == &MotSlider || P == &MotStator;
    const double Level = (P == &MotSlider || P == &LvtSlider) ? SliderY : StatorY;
    // Motor references reach 4 past their level downwards. Levitor references reach 4 past it
    // upwards, but never above the Levitor group's top.
    S.Line(P->Ref, {P->Ref.X, Motor ? Level + 4 : std::max(Level - 4, LvtTopY)}, penBlackDashed);
  }
  Dimension(S, MotSlider.Ref.X, LvtSlider.Ref.X, SliderY, penBlack, brBlack, fontBlack,
            "Slider Offset");
  Dimension(S, MotStator.Ref.X, LvtStator.Ref.X, StatorY, penBlack, brBlack, fontBlack,
            "Stator Offset");

  // Fixed and moving parts; the component position is the Levitor's fixed
  // part's reference on the axis.
  const bool MovingSlider = AInput.MovingPart != mpStator;
  const TPlaced& MotFixed = MovingSlider ? MotStator : MotSlider;
  const TPlaced& LvtFixed = MovingSlider ? LvtStator : LvtSlider;
  const TPlaced& MotMoving = MovingSlider ? MotSlider : MotStator;
  const TPlaced& LvtMoving = MovingSlider ? LvtSlider : LvtStator;
  // Ground symbols sit 2 below each fixed picture at its reference column; moving arrows sit 30
  // right of the reference and 8 above the picture.
  FixedSymbol(S, {MotFixed.Ref.X, MotFixed.BottomRight.Y + 2});
  FixedSymbol(S, {LvtFixed.Ref.X, LvtFixed.BottomRight.Y + 2});
  MovingSymbol(S, {MotMoving.Ref.X + 30, MotMoving.TopLeft.Y - 8});
  MovingSymbol(S, {LvtMoving.Ref.X + 30, LvtMoving.TopLeft.Y - 8});
  // The component position is the Levitor's fixed reference dropped onto the red axis.
  S.Line({LvtFixed.Ref.X, LvtFixed.Ref.Y}, {LvtFixed.Ref.X, AxisY}, penBlackDashed);
  S.Circle({LvtFixed.Ref.X, AxisY}, 5, penBlack, brBlack);
  S.Text({LvtFixed.Ref.X + 8, AxisY + 4}, "Component Position", fontBlack, TSketchAlign::Start,
         TSketchAlign::Start);
  return S;
}

} // namespace strovia
