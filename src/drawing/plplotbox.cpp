/*
 * A plot box is a frame that owns its axes and graphs in lists of unique pointers. Two default
 * axes, bottom and left, are created at construction; they cannot be destroyed and serve as
 * fallbacks for graphs. Layout asks each visible axis for its margins, sizes the grid from the
 * client area, then renders every axis against that grid. Drawing paints grid lines at the axes'
 * divisions, then the visible axes' labels, then the graphs clipped to the grid.
 */
#include "drawing/plplotbox.h"

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"

#include <QPainter>
#include <algorithm>

namespace strovia {

// The grid's lines follow the default axes until something reassigns them.
TPLPlotBox::TPLPlotBox() : TPLFrame(0, 5000) {
  FDefHorzAxis = &CreateAxis(pasBottom);
  FDefVertAxis = &CreateAxis(pasLeft);
  FGrid.HorzAxis = FDefHorzAxis;
  FGrid.VertAxis = FDefVertAxis;
}

TPLPlotBox::~TPLPlotBox() = default;

// A new graph starts on the default axes. The returned reference stays valid until DestroyGraph or
// the box's destruction.
TPLPlotGraph& TPLPlotBox::CreateGraph() {
  FGraphList.push_back(std::make_unique<TPLPlotGraph>(*this, *FDefHorzAxis, *FDefVertAxis));
  return *FGraphList.back();
}

void TPLPlotBox::DestroyGraph(TPLPlotGraph& AGraph) {
  // A graph not in the list leaves the list unchanged.
  std::erase_if(FGraphList, [&](const auto& AItem) { return AItem.get() == &AGraph; });
}

TPLPlotAxis& TPLPlotBox::CreateAxis(TPlotAxisStyle AStyle) {
  FAxisList.push_back(std::make_unique<TPLPlotAxis>(*this, AStyle));
  return *FAxisList.back();
}

// Requests for the default axes are ignored. Graphs on the doomed axis are moved to the default
// axis of the same direction before it is erased.
void TPLPlotBox::DestroyAxis(TPLPlotAxis& AAxis) {
  if (&AAxis == FDefHorzAxis || &AAxis == FDefVertAxis)
    return;
  for (const auto& Graph : FGraphList) {
    if (&Graph->GetHorzAxis() == &AAxis)
      Graph->SetHorzAxis(*FDefHorzAxis);
    if (&Graph->GetVertAxis() == &AAxis)
      Graph->SetVertAxis(*FDefVertAxis);
  }
  std::erase_if(FAxisList, [&](const auto& AItem) { return AItem.get() == &AAxis; });
}

QRect TPLPlotBox::GetPlacedGridRect() const {
  // The grid rect is kept in client coordinates, and shifting it by the placed client corner gives
  // page coordinates.
  return FGrid.GetRect().translated(GetPlacedClientRect().topLeft());
}

QPointF TPLPlotBox::ValuesAt(QPointF APagePoint) const {
  const QPointF Client = APagePoint - QPointF(GetPlacedClientRect().topLeft());
  // Only the default axes are used, so the values read off a graph on another axis come out on the
  // default scale.
  return {FDefHorzAxis->LcToPcX(Client.x()), FDefVertAxis->LcToPcY(Client.y())};
}

// Needs on each side add up across axes, while minimums take the largest, with the left and right
// axis spaces as extra floors. Example: two left axes needing 60 each give Left 120; a bottom axis
// alone with MinLeft 40 gives Left 40. Grid sizes clamp at 0, and the whole client height is
// returned.
int TPLPlotBox::LayoutContent(const TPLLayoutEnv& AEnv, int AClientWidth, int AClientHeight) {
  TPLPlotAxis::TNeeds Sum;
  TPLPlotAxis::TNeeds Raised;
  Raised.MinLeft = FLeftAxisSpace;
  Raised.MinRight = FRightAxisSpace;
  for (const auto& Axis : FAxisList) {
    if (!Axis->GetVisible())
      continue;
    Axis->Execute(gaExtent, AEnv.Doc, AEnv.Ctx);
    const TPLPlotAxis::TNeeds& Needs = Axis->GetNeeds();
    Sum.Left += Needs.Left;
    Sum.Top += Needs.Top;
    Sum.Right += Needs.Right;
    Sum.Bottom += Needs.Bottom;
    Raised.MinLeft = std::max(Raised.MinLeft, Needs.MinLeft);
    Raised.MinTop = std::max(Raised.MinTop, Needs.MinTop);
    Raised.MinRight = std::max(Raised.MinRight, Needs.MinRight);
    Raised.MinBottom = std::max(Raised.MinBottom, Needs.MinBottom);
  }
  const int Left = std::max(Sum.Left, Raised.MinLeft);
  const int Top = std::max(Sum.Top, Raised.MinTop);
  const int Right = std::max(Sum.Right, Raised.MinRight);
  const int Bottom = std::max(Sum.Bottom, Raised.MinBottom);
  FGrid.Left = Left;
  FGrid.Top = Top;
  FGrid.Width = std::max(0, AClientWidth - Left - Right);
  FGrid.Height = std::max(0, AClientHeight - Top - Bottom);
  // Invisible axes still map the values of their curves.
  for (const auto& Axis : FAxisList)
    Axis->Execute(gaRender, AEnv.Doc, AEnv.Ctx);
  return AClientHeight;
}

void TPLPlotBox::PlaceContent(int, const QRect&) {}

// Lines are drawn at each division in device coordinates. The border comes last so it lies over
// the grid lines.
void TPLPlotBox::DrawGrid(TPLContext& ACtx, QPoint AClient) const {
  QPainter& Painter = *ACtx.GetPainter();
  const double Left = ACtx.LcToDcX(AClient.x() + FGrid.Left);
  const double Top = ACtx.LcToDcY(AClient.y() + FGrid.Top);
  const double Right = ACtx.LcToDcX(AClient.x() + FGrid.Left + FGrid.Width);
  const double Bottom = ACtx.LcToDcY(AClient.y() + FGrid.Top + FGrid.Height);
  Painter.setPen(ACtx.MakePen(FGrid.GridPen));
  int Low = 0;
  // Low and High are reused for both axes because GetDivisionRange overwrites them.
  int High = 0;
  if (FGrid.HorzAxis != nullptr && FGrid.HorzAxis->GetDivisionRange(Low, High))
    for (int i = Low; i <= High; ++i) {
      const double X =
          ACtx.LcToDcX(AClient.x() + FGrid.HorzAxis->PcToLcX(FGrid.HorzAxis->GetDivValue(i)));
      Painter.drawLine(QPointF(X, Top), QPointF(X, Bottom));
    }
  if (FGrid.VertAxis != nullptr && FGrid.VertAxis->GetDivisionRange(Low, High))
    for (int i = Low; i <= High; ++i) {
      const double Y =
          ACtx.LcToDcY(AClient.y() + FGrid.VertAxis->PcToLcY(FGrid.VertAxis->GetDivValue(i)));
      Painter.drawLine(QPointF(Left, Y), QPointF(Right, Y));
    }
  Painter.setPen(ACtx.MakePen(FGrid.BorderPen));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(QRectF(QPointF(Left, Top), QPointF(Right, Bottom)));
}

// The grid goes first, then the labels, then the graphs. The graphs are clipped to the grid so
// curves beyond the axis ranges do not spill out. save and restore confine the clip and the
// antialiasing, which is on only for raster devices.
void TPLPlotBox::DrawContent(const TPLDocument& ADoc, TPLContext& ACtx,
                             const QRect& AClient) const {
  const QPoint Client = AClient.topLeft();
  DrawGrid(ACtx, Client);
  for (const auto& Axis : FAxisList)
    if (Axis->GetVisible())
      Axis->Execute(gaDraw, ADoc, ACtx, Client);
  QPainter& Painter = *ACtx.GetPainter();
  Painter.save();
  Painter.setClipRect(ACtx.LcToDc(QRectF(FGrid.GetRect().translated(Client))), Qt::IntersectClip);
  Painter.setRenderHint(QPainter::Antialiasing, ACtx.IsRasterDevice());
  for (const auto& Graph : FGraphList)
    Graph->Execute(gaDraw, ACtx, Client);
  Painter.restore();
}

} // namespace strovia
