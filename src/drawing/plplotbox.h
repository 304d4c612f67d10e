#pragma once

#include "drawing/pldefs.h"
#include "drawing/plframe.h"
#include "drawing/plplotaxis.h"
#include "drawing/plplotgraph.h"

#include <QPointF>
#include <QRect>
#include <memory>
#include <vector>

namespace strovia {

// The grid of a plot box: its rectangle in the frame's client coordinates,
// the two axes whose division marks it draws, and its pens (dotted grid
// lines, solid border).
struct TPLPlotGrid {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TPLPlotAxis* HorzAxis = nullptr;
  TPLPlotAxis* VertAxis = nullptr;
  TPLPenDef GridPen{0, Qt::black, Qt::DotLine};
  TPLPenDef BorderPen{0, Qt::black, Qt::SolidLine};

  QRect GetRect() const { return {Left, Top, Width, Height}; }
};

// A frame of a document that plots curves over axes. Its render pass
// places the axes around the grid (each axis states the margins it needs);
// its draw pass paints the grid, the axes with their labels and captions,
// then the curves clipped to the grid in the order they were created.
//
// After a render the mapping between values and positions stays queryable
// (GetPlacedGridRect, ValuesAt, the axes' PcToLc and LcToPc), which is what
// hit tests, crosshairs and zooming need.
class TPLPlotBox : public TPLFrame {
public:
  // Default size until SetBounds gives it one.
  TPLPlotBox();
  ~TPLPlotBox() override;

  TPLPlotAxis& GetDefaultHorzAxis() { return *FDefHorzAxis; }
  TPLPlotAxis& GetDefaultVertAxis() { return *FDefVertAxis; }
  const TPLPlotAxis& GetDefaultHorzAxis() const { return *FDefHorzAxis; }
  const TPLPlotAxis& GetDefaultVertAxis() const { return *FDefVertAxis; }
  TPLPlotGrid& GetGrid() { return FGrid; }
  const TPLPlotGrid& GetGrid() const { return FGrid; }
  // Minimum margins left and right of the grid (logical units).
  int GetLeftAxisSpace() const { return FLeftAxisSpace; }
  void SetLeftAxisSpace(int ASpace) { FLeftAxisSpace = ASpace; }
  int GetRightAxisSpace() const { return FRightAxisSpace; }
  void SetRightAxisSpace(int ASpace) { FRightAxisSpace = ASpace; }

  // A new visible curve on the two default axes, drawn after the others.
  TPLPlotGraph& CreateGraph();
  void DestroyGraph(TPLPlotGraph& AGraph);
  TPLPlotAxis& CreateAxis(TPlotAxisStyle AStyle);
  // The default axes cannot be destroyed; curves on a destroyed axis move
  // to the default axis of its direction.
  void DestroyAxis(TPLPlotAxis& AAxis);
  const std::vector<std::unique_ptr<TPLPlotGraph>>& GetGraphs() const { return FGraphList; }
  const std::vector<std::unique_ptr<TPLPlotAxis>>& GetAxes() const { return FAxisList; }

  // The grid of the last render in page coordinates.
  QRect GetPlacedGridRect() const;
  // The values of the default axes at a page point.
  QPointF ValuesAt(QPointF APagePoint) const;

protected:
  int LayoutContent(const TPLLayoutEnv& AEnv, int AClientWidth, int AClientHeight) override;
  void PlaceContent(int APage, const QRect& AClient) override;
  void DrawContent(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AClient) const override;

private:
  void DrawGrid(TPLContext& ACtx, QPoint AClient) const;

  TPLPlotGrid FGrid;
  std::vector<std::unique_ptr<TPLPlotGraph>> FGraphList;
  std::vector<std::unique_ptr<TPLPlotAxis>> FAxisList;
  TPLPlotAxis* FDefHorzAxis;
  TPLPlotAxis* FDefVertAxis;
  int FLeftAxisSpace = 0;
  int FRightAxisSpace = 0;
};

} // namespace strovia
