/*
 * A plot axis goes through three passes, which its owning plot box drives through Execute.
 * gaExtent measures labels in the axis font and states the margins the axis needs. gaRender runs
 * after the owner's grid is set: it lays the axis along one grid edge and works out the range of
 * division indices. gaDraw writes the labels and the caption, using the spacing from gaExtent and
 * the origin, vector and range from gaRender. The value mapping uses the start value, the span,
 * and the origin and vector from the last render.
 */
#include "drawing/plplotaxis.h"

#include "drawing/axisfit.h"
#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/plplotbox.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace strovia {

namespace {

// More marks than this only come from a range set from outside that is far
// too fine; drawing them would hang a paint, so none are drawn.
constexpr double kMaxDivisions = 1000;

} // namespace

TPLPlotAxis::TPLPlotAxis(TPLPlotBox& AOwner, TPlotAxisStyle AStyle)
    : FOwner(AOwner), FStyle(AStyle) {}

// Example: division origin 0.5 and width 2 put mark 3 at 6.5.
double TPLPlotAxis::GetDivValue(int AIndex) const {
  return AIndex * FDivWidth + FDivOrigin;
}

// This is the inverse of PcToLcX. Example: origin x 100, vector x 400, start 0 and span 10 map
// coordinate 300 to 5. A zero vector component returns the start value.
double TPLPlotAxis::LcToPcX(double ACoordinate) const {
  if (FVector.x() == 0)
    return FStartValue;
  return FStartValue + (ACoordinate - FOrigin.x()) / FVector.x() * FSpaceValue;
}

double TPLPlotAxis::LcToPcY(double ACoordinate) const {
  if (FVector.y() == 0)
    return FStartValue;
  return FStartValue + (ACoordinate - FOrigin.y()) / FVector.y() * FSpaceValue;
}

void TPLPlotAxis::Execute(TGraphicAction AAction, const TPLDocument& ADoc, TPLContext& ACtx,
                          QPoint AClient) {
  switch (AAction) {
  case gaExtent:
    Extent(ADoc, ACtx);
    break;
  case gaRender:
    Render();
    break;
  case gaDraw:
    Draw(ADoc, ACtx, AClient);
    break;
  }
}

// The spacing is half the font height. The label width assumes FDigits copies of "9". A side axis
// needs its label column plus one spacing, and 3 spacings at the top for the caption. A top or
// bottom axis needs 5 spacings, plus half a label on each side for end labels centred on the grid
// edges.
void TPLPlotAxis::Extent(const TPLDocument& ADoc, TPLContext& ACtx) {
  const TPLFontDef& Font = ADoc.GetFont(FFontIndex);
  FSpacing = Font.Height / 2;
  FLabelSize = FDigits * ACtx.TextWidth(Font, QStringLiteral("9"));
  FLabelHeight = ACtx.TextHeight(Font);
  const int S = FSpacing;
  const int LW = FLabelSize;
  FNeeds = TNeeds();
  switch (FStyle) {
  case pasLeft:
  case pasRight:
    (FStyle == pasLeft ? FNeeds.Left : FNeeds.Right) = LW + S;
    FNeeds.MinTop = 3 * S;
    FNeeds.MinBottom = S;
    break;
  case pasBottom:
  case pasTop:
    (FStyle == pasBottom ? FNeeds.Bottom : FNeeds.Top) = 5 * S;
    FNeeds.MinLeft = LW / 2;
    FNeeds.MinRight = LW / 2;
    break;
  }
}

// Vertical axes get a negative vector because values grow upwards on a y-down page. Example: grid
// top 100 and height 400 give a left axis origin y of 500 and vector (0, -400).
void TPLPlotAxis::Render() {
  const TPLPlotGrid& Grid = FOwner.GetGrid();
  const int Bottom = Grid.Top + Grid.Height;
  switch (FStyle) {
  case pasLeft:
    FOrigin = QPoint(Grid.Left, Bottom);
    FVector = QPoint(0, -Grid.Height);
    break;
  case pasRight:
    FOrigin = QPoint(Grid.Left + Grid.Width, Bottom);
    FVector = QPoint(0, -Grid.Height);
    break;
  case pasBottom:
    FOrigin = QPoint(Grid.Left, Bottom);
    FVector = QPoint(Grid.Width, 0);
    break;
  case pasTop:
    FOrigin = QPoint(Grid.Left, Grid.Top);
    FVector = QPoint(Grid.Width, 0);
    break;
  }
  // A width of 0 becomes the whole span, so the marks sit at the ends. The value is stored, so
  // later span changes keep this width.
  if (FDivWidth == 0)
    FDivWidth = std::abs(FSpaceValue);
  FFirstDivIndex = 0;
  FLastDivIndex = -1;
  FHasDivisions = false;
  // Example: a span of 10 with width 0.001 would need 10000 marks, more than the cap, so the axis
  // gets no marks.
  if (FDivWidth == 0 || !std::isfinite(FDivWidth) || !std::isfinite(FStartValue) ||
      !std::isfinite(FSpaceValue) || std::abs(FSpaceValue / FDivWidth) > kMaxDivisions)
    return;
  // The ends are expressed in division units, and ceil and floor keep the marks inside the range.
  // Example: start 0.3, span 2, origin 0, width 0.5 gives Low 0.6 and High 4.6, so indices 1..4
  // carry values 0.5..2.0. A negative span swaps the rounding, leaving the first index above the
  // last.
  const double Low = (FStartValue - FDivOrigin) / FDivWidth;
  const double High = (FStartValue + FSpaceValue - FDivOrigin) / FDivWidth;
  if (FSpaceValue >= 0) {
    FFirstDivIndex = static_cast<int>(std::ceil(Low));
    FLastDivIndex = static_cast<int>(std::floor(High));
  } else {
    FFirstDivIndex = static_cast<int>(std::floor(Low));
    FLastDivIndex = static_cast<int>(std::ceil(High));
  }
  FHasDivisions = true;
}

bool TPLPlotAxis::GetDivisionRange(int& ALow, int& AHigh) const {
  // A negative span counts its marks downwards.
  ALow = FSpaceValue < 0 ? FLastDivIndex : FFirstDivIndex;
  AHigh = FSpaceValue < 0 ? FFirstDivIndex : FLastDivIndex;
  return FHasDivisions && ALow <= AHigh;
}

// Vertical labels are centred on their mark, right-aligned to the label column on a left axis and
// starting one spacing out on a right axis. Horizontal labels are centred on their mark, below or
// above the axis line. Without a division range the loop runs zero times.
void TPLPlotAxis::Draw(const TPLDocument& ADoc, TPLContext& ACtx, QPoint AClient) const {
  QPainter& Painter = *ACtx.GetPainter();
  const TPLFontDef& Font = ADoc.GetFont(FFontIndex);
  Painter.setFont(ACtx.GetFont(Font));
  Painter.setPen(Font.Color);
  const int Ascent = ACtx.TextAscent(Font);
  const int S = FSpacing;
  const int H = FLabelHeight;
  // Text with its top-left corner at a client point.
  const auto Text = [&](int ALeft, int ATop, const QString& AText) {
    Painter.drawText(ACtx.LcToDc(QPointF(AClient.x() + ALeft, AClient.y() + ATop + Ascent)), AText);
  };
  const bool Vertical = FStyle == pasLeft || FStyle == pasRight;
  int Low = 0;
  int High = -1;
  if (!GetDivisionRange(Low, High))
    High = Low - 1;
  for (int i = Low; i <= High; ++i) {
    const QString Label = FormatAxisLabel(GetDivValue(i));
    const int Width = ACtx.TextWidth(Font, Label);
    if (Vertical) {
      const int Y = PcToLcY(GetDivValue(i)) - H / 2;
      Text(FStyle == pasLeft ? FOrigin.x() - S - Width : FOrigin.x() + S, Y, Label);
    } else {
      const int X = PcToLcX(GetDivValue(i)) - Width / 2;
      Text(X, FStyle == pasBottom ? FOrigin.y() + S : FOrigin.y() - S - H, Label);
    }
  }
  // A vertical caption sits 1.5 label heights above the far end of the axis. On a left axis it is
  // right-aligned to the label column when it is narrower than the column, and otherwise starts at
  // the column's left edge. A horizontal caption is centred under the labels, or above them for a
  // top axis.
  if (FCaption.isEmpty())
    return;
  const int Width = ACtx.TextWidth(Font, FCaption);
  if (Vertical) {
    const int Top = FOrigin.y() + FVector.y() - (3 * H) / 2;
    if (FStyle == pasLeft) {
      const int ColumnRight = FOrigin.x() - S;
      Text(Width < FLabelSize ? ColumnRight - Width : ColumnRight - FLabelSize, Top, FCaption);
    } else {
      Text(FOrigin.x() + S, Top, FCaption);
    }
  } else {
    const int Left = FOrigin.x() + FVector.x() / 2 - Width / 2;
    Text(Left, FStyle == pasBottom ? FOrigin.y() + S + H : FOrigin.y() - S - 2 * H, FCaption);
  }
}

} // namespace strovia
