/*
 * Draws one curve by pulling points from the two callbacks and passing them, mapped through the
 * curve's axes into device coordinates, to a curve sink that does the painting. While Execute
 * runs, the sink and context pointers are set, so SetColor and SetWidth called from inside a
 * callback reach the running pass. A guard clears both pointers when the pass ends.
 */
#include "drawing/plplotgraph.h"

#include "drawing/plcontext.h"
#include "drawing/plcurvesink.h"

#include <QPainter>

namespace strovia {

TPLPlotGraph::TPLPlotGraph(TPLPlotBox& AOwner, TPLPlotAxis& AHorzAxis, TPLPlotAxis& AVertAxis)
    : FOwner(AOwner), FHorzAxis(&AHorzAxis), FVertAxis(&AVertAxis) {}

void TPLPlotGraph::SetColor(const QColor& AColor) {
  FColor = AColor;
  if (FSink != nullptr)
    FSink->SetColor(AColor);
}

void TPLPlotGraph::SetWidth(int AWidth) {
  FWidth = AWidth;
  // This applies only during a pass: the logical width becomes a device pen width through the
  // context, the same way the pen made for the pass is built.
  if (FSink != nullptr && FCurrentDrawContext != nullptr)
    FSink->SetWidth(FCurrentDrawContext->MakePen(AWidth, FColor, Qt::SolidLine).widthF());
}

double TPLPlotGraph::GetMinX() const {
  return FHorzAxis->GetStartValue();
}

double TPLPlotGraph::GetMaxX() const {
  // For example, a start of 10 and a span of 40 give a maximum of 50.
  return FHorzAxis->GetStartValue() + FHorzAxis->GetSpaceValue();
}

double TPLPlotGraph::GetMinY() const {
  return FVertAxis->GetStartValue();
}

double TPLPlotGraph::GetMaxY() const {
  return FVertAxis->GetStartValue() + FVertAxis->GetSpaceValue();
}

void TPLPlotGraph::Execute(TGraphicAction AAction, TPLContext& ACtx, QPoint AClient) {
  if (AAction != gaDraw || !FVisible || !FOnGetFirst || !FOnGetNext)
    return;
  // The pass state is cleared however the stream ends, even by an exception.
  struct TPassGuard {
    TPLPlotGraph& Graph;
    ~TPassGuard() {
      Graph.FSink = nullptr;
      Graph.FCurrentDrawContext = nullptr;
    }
  } Guard{*this};
  FCurrentDrawContext = &ACtx;
  // The axes do not change during a pass; their mappings are read once.
  const TPLPlotAxis::TMapping MapX = FHorzAxis->GetMappingX();
  const TPLPlotAxis::TMapping MapY = FVertAxis->GetMappingY();
  const auto Map = [&](double AX, double AY) {
    return ACtx.LcToDc(QPointF(AClient.x() + MapX.Map(AX), AClient.y() + MapY.Map(AY)));
  };
  double X = 0;
  double Y = 0;
  bool Abort = false;
  // An abort here returns before any sink is created, so nothing is drawn.
  FOnGetFirst(*this, X, Y, Abort);
  if (Abort)
    return;
  QPen Pen = ACtx.MakePen(FWidth, FColor, Qt::SolidLine);
  TPLCurveSink Sink(*ACtx.GetPainter(), Pen, ACtx.UseEnvelope(), ACtx.IsRasterDevice());
  FSink = &Sink;
  Sink.MoveTo(Map(X, Y));
  for (;;) {
    FOnGetNext(*this, X, Y, Abort);
    if (Abort)
      break;
    // The mode is read again for each point, so a callback that changes it affects the point it
    // delivers in that same call.
    if (FMode == pgmNormal)
      Sink.LineTo(Map(X, Y));
    else
      Sink.MoveTo(Map(X, Y));
  }
  // This is reached only when OnGetNext aborts; by then the first point has already had its
  // MoveTo.
  Sink.Finish();
}

} // namespace strovia
