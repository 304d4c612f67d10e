/*
 * Builds the custom force graph as a TSketch of lines, arrows, circles and texts in panel pixels.
 * Setup always starts a fresh surface with the fixed pens, brushes and fonts. Only for an element
 * that can be enabled and has at least two samples does it derive a force scale and a point
 * spacing, plot the scaled points, and add the axes, the extensions, the marks and the range
 * dimension. Row and Column reuse the scale and spacing that Setup stored.
 */
#include "analysis/editors/customforcegraph.h"

#include "data/customforcedata.h"

#include <algorithm>
#include <cmath>

namespace strovia {
namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Blue = 0x0000FF;

// Indices into the lists MakeSurface builds; their order must match those lists.
enum { penAxis, penThin, penCurve, penBlue, penBlueDashed, penGreyDashed };
enum { brBlack, brGrey, brBlue };
enum { fontBlack, fontBlue };

} // namespace

TSketch TCustomForceGraph::MakeSurface(double AWidth, double AHeight) {
  TSketch S;
  S.Width = AWidth;
  S.Height = AHeight;
  S.Pens = {{1, Black, false}, {1, Grey, false}, {3, Grey, false},
            {2, Blue, false},  {2, Blue, true},  {2, Grey, true}};
  S.Brushes = {{Black, false}, {Grey, false}, {Blue, false}};
  S.Fonts = {{10, Black, false}, {10, Blue, false}};
  return S;
}

int TCustomForceGraph::Row(double AForce) const {
  // Fym is negative, so a larger force gets a smaller row, higher on the panel.
  return static_cast<int>(std::lround(Fyb + AForce * Fym));
}

int TCustomForceGraph::Column(int AIndex) const {
  return static_cast<int>(std::lround(AIndex * Fdx + FDataLeft));
}

void TCustomForceGraph::Setup(double AWidth, double AHeight, const TCustomForceData& AElement,
                              const std::string& AForceCaption) {
  FSketch = MakeSurface(AWidth, AHeight);
  // At least two samples are needed, since Fdx divides by N - 1.
  FDrawn = AElement.GetCanEnable() && AElement.GetSampleCount() >= 2;
  if (!FDrawn)
    return;
  const double W = AWidth;
  const double H = AHeight;
  // Frame and data area.
  const double FrameLeft = 35, FrameTop = 25, FrameRight = 35 + (W - 69);
  // Example: a 400 x 300 panel gives a 173 x 255 data area ending at row 280, the same as Bottom.
  const double DataLeft = 114, DataTop = 25, DataWidth = W - 227, DataHeight = H - 45;
  const double DataRight = DataLeft + DataWidth;
  const double Bottom = H - 20;
  FDataLeft = DataLeft;

  const double Lo = std::min(AElement.GetMinForce(), 0.0);
  const double Hi = std::max(AElement.GetMaxForce(), 0.0);
  // The scale always spans 0 with a margin. Forces 0..10 give bottom -1.5 and top 10 + 0.15 * 11.5
  // = 11.725, while a span under 1 gets a fixed margin of 0.15.
  if (Hi - Lo < 1) {
    FBottom = Lo - 0.15;
    FTop = Hi + 0.15;
  } else {
    FBottom = Lo - 0.15 * (Hi - Lo);
    FTop = Hi + 0.15 * (Hi - FBottom);
  }
  // Maps FTop to DataTop and FBottom to DataTop + DataHeight. Y0 is the row of force 0, where the
  // position axis runs.
  Fym = -DataHeight / (FTop - FBottom);
  Fyb = DataHeight * FTop / (FTop - FBottom) + DataTop;
  const double Y0 = std::round(Fyb);
  const int N = AElement.GetSampleCount();
  // Example: 173 px over 5 samples gives 43.25 px per step.
  Fdx = DataWidth / (N - 1);

  std::vector<TSketchPoint> Curve;
  Curve.reserve(static_cast<std::size_t>(N));
  for (int I = 0; I < N; ++I)
    Curve.push_back(
        {static_cast<double>(Column(I)), static_cast<double>(Row(AElement.GetDataPointScaled(I)))});
  const TSketchPoint First = Curve.front();
  const TSketchPoint Last = Curve.back();
  // A constant extension stays at the end point's height; any other kind is drawn on the zero
  // line.
  const double LeftY = AElement.GetExtendRangeLeft() == rxtConst ? First.Y : Y0;
  const double RightY = AElement.GetExtendRangeRight() == rxtConst ? Last.Y : Y0;

  // Labels go below the axis for a point on or above it, above it otherwise.
  const bool FirstUp = First.Y <= Y0;
  const bool LastUp = Last.Y <= Y0;
  const double PositionRow = FirstUp ? Y0 + 10 : Y0 - 10;
  const double EndRow = LastUp ? Y0 + 10 : Y0 - 10;
  // Both marks start at the top frame when the first point is on or above the axis, and at the
  // bottom otherwise. Each runs to whichever of its point and its label row is farther from that
  // start.
  double LeftMarkEnd, RightMarkEnd, MarkStart, DimensionY;
  if (FirstUp) {
    MarkStart = FrameTop;
    LeftMarkEnd = std::max(First.Y, PositionRow);
    RightMarkEnd = std::max(Last.Y, EndRow);
    DimensionY = FrameTop + 8;
  } else {
    MarkStart = Bottom;
    LeftMarkEnd = std::min(First.Y, PositionRow);
    RightMarkEnd = std::min(Last.Y, EndRow);
    DimensionY = Bottom - 8;
  }

  TSketch& S = FSketch;
  // Axes.
  S.Line({FrameLeft, Bottom}, {FrameLeft, FrameTop}, penAxis);
  S.ArrowHead({FrameLeft, Bottom}, {FrameLeft, FrameTop}, 10, 4, penAxis, brBlack);
  S.Line({FrameLeft, Y0}, {FrameRight + 15, Y0}, penAxis);
  S.ArrowHead({FrameLeft, Y0}, {FrameRight + 15, Y0}, 10, 4, penAxis, brBlack);
  // The force and its continuation outside the range.
  S.Polyline(Curve, penCurve);
  S.Line({DataLeft, LeftY}, {FrameLeft, LeftY}, penCurve);
  S.Line({DataRight, RightY}, {FrameRight, RightY}, penCurve);
  S.Text({FrameRight + 15, Y0 + 5}, "Position", fontBlack, TSketchAlign::End, TSketchAlign::Start);
  S.Text({45, 25}, AForceCaption, fontBlack, TSketchAlign::Start, TSketchAlign::Start);
  // Element position.
  S.Line({DataLeft, MarkStart}, {DataLeft, LeftMarkEnd}, penBlueDashed);
  S.Circle(First, 3, penBlueDashed, brBlue);
  S.Text({DataLeft - 20, PositionRow}, "Element Position", fontBlue, TSketchAlign::Start,
         FirstUp ? TSketchAlign::Start : TSketchAlign::End);
  // Range end.
  S.Line({DataRight, MarkStart}, {DataRight, RightMarkEnd}, penGreyDashed);
  S.Circle(Last, 3, penGreyDashed, brGrey);
  // Range dimension with outward arrows.
  S.Line({DataLeft, DimensionY}, {DataRight, DimensionY}, penAxis);
  S.ArrowHead({DataRight, DimensionY}, {DataLeft, DimensionY}, 8, 3, penAxis, brBlack);
  S.ArrowHead({DataLeft, DimensionY}, {DataRight, DimensionY}, 8, 3, penAxis, brBlack);
  S.Text({(DataLeft + DataRight) / 2, DimensionY - 3}, "Data Range", fontBlack,
         TSketchAlign::Centre, TSketchAlign::End);
}

} // namespace strovia
