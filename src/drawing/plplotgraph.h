#pragma once

#include "drawing/plplotaxis.h"

#include <QColor>
#include <QRect>
#include <functional>

namespace strovia {

class TPLContext;
class TPLCurveSink;
class TPLPlotBox;

// One curve of a plot box. Its points come from two callbacks: OnGetFirst
// starts the stream and delivers the first point, OnGetNext each further
// one; either ends the stream by setting Abort. While the stream runs the
// callbacks may change the curve's mode (join the next point or only move
// to it), colour and width, which take effect from the next point on.
class TPLPlotGraph {
public:
  using TGetPlotValueEvent =
      std::function<void(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort)>;

  TPLPlotGraph(TPLPlotBox& AOwner, TPLPlotAxis& AHorzAxis, TPLPlotAxis& AVertAxis);
  TPLPlotGraph(const TPLPlotGraph&) = delete;
  TPLPlotGraph& operator=(const TPLPlotGraph&) = delete;

  TPLPlotBox& GetOwner() const { return FOwner; }
  void SetOnGetFirst(TGetPlotValueEvent AEvent) { FOnGetFirst = std::move(AEvent); }
  void SetOnGetNext(TGetPlotValueEvent AEvent) { FOnGetNext = std::move(AEvent); }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AVisible) { FVisible = AVisible; }
  TPLPlotAxis& GetHorzAxis() const { return *FHorzAxis; }
  TPLPlotAxis& GetVertAxis() const { return *FVertAxis; }
  void SetHorzAxis(TPLPlotAxis& AAxis) { FHorzAxis = &AAxis; }
  void SetVertAxis(TPLPlotAxis& AAxis) { FVertAxis = &AAxis; }
  TGraphMode GetMode() const { return FMode; }
  void SetMode(TGraphMode AMode) { FMode = AMode; }
  const QColor& GetColor() const { return FColor; }
  // Also changes the pen of a running draw pass.
  void SetColor(const QColor& AColor);
  int GetWidth() const { return FWidth; }
  void SetWidth(int AWidth);

  // The axes' ranges: start value, and start value plus span.
  double GetMinX() const;
  double GetMaxX() const;
  double GetMinY() const;
  double GetMaxY() const;

  // The context of a running draw pass, else null.
  TPLContext* GetCurrentDrawContext() const { return FCurrentDrawContext; }

  // gaDraw: streams the points and draws them through the axes, with AClient
  // the owner's client area in page coordinates. Nothing happens for an
  // invisible curve or one without both callbacks.
  void Execute(TGraphicAction AAction, TPLContext& ACtx, QPoint AClient);

private:
  TPLPlotBox& FOwner;
  bool FVisible = true;
  TGetPlotValueEvent FOnGetFirst;
  TGetPlotValueEvent FOnGetNext;
  TPLPlotAxis* FHorzAxis;
  TPLPlotAxis* FVertAxis;
  int FWidth = 0;
  QColor FColor = Qt::black;
  TGraphMode FMode = pgmNormal;
  TPLContext* FCurrentDrawContext = nullptr;
  TPLCurveSink* FSink = nullptr;
};

} // namespace strovia
