#pragma once

#include "drawing/plplotgraph.h"

#include <QColor>
#include <cstdint>
#include <functional>

namespace strovia {

class TSegment;
class TSegmentFactory;
class TSegmentFunction;

// Binds one curve of a plot box to two global functions of the segment
// factory: it serves the curve's value stream, sample by sample over the
// cycle in display units, leaving a gap across every segment in which one of
// the two functions is not defined and drawing the segments that the
// selection query names in the selected colour.
class TSegmentGraph {
public:
  using TGetSelectedEvent = std::function<bool(int ASegmentIndex)>;

  TSegmentGraph(const TSegmentFactory& ASegmentFactory, TPLPlotGraph& APlotGraph);
  TSegmentGraph(const TSegmentGraph&) = delete;
  TSegmentGraph& operator=(const TSegmentGraph&) = delete;

  // Negative indices: none; the curve is visible when both are set.
  void SetupFunction(int AXFunctionIndex, int AYFunctionIndex);
  int GetXFuncId() const { return XFuncId; }
  int GetYFuncId() const { return YFuncId; }

  void SetOnGetSelected(TGetSelectedEvent AEvent) { FOnGetSelected = std::move(AEvent); }
  const QColor& GetNormalColor() const { return FNormalColor; }
  void SetNormalColor(const QColor& AColor) { FNormalColor = AColor; }
  const QColor& GetSelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& AColor) { FSelectedColor = AColor; }
  TPLPlotGraph& GetPlotGraph() const { return FPlotGraph; }

  // The value stream: global samples 0..M-1, each segment delivering its
  // samples 0..N-1; the mode and colour switch at a segment's first sample,
  // so the stretch joining it to the previous segment takes them too.
  void GetFirst(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort);
  void GetNext(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort);

private:
  // Makes ASegmentId the current segment; past the last one the stream ends.
  bool EnterSegment(int ASegmentId);

  const TSegmentFactory& FSegmentFactory;
  TPLPlotGraph& FPlotGraph;
  int XFuncId = -1;
  int YFuncId = -1;
  std::int32_t CurrentIndex = 0;
  const TSegment* CurrentSegment = nullptr;
  int CurrentSegmentId = 0;
  int LastSegmentId = -1;
  bool CurrentSelection = false;
  bool LastSelection = false;
  // Whether the segment before the current one had both functions; after a
  // gap the first point of a defined segment is moved to, not joined from
  // a value that does not exist.
  bool LastDefined = true;
  bool ResumePending = false;
  // The stream reads the current segment's two functions directly and
  // converts as the factory's GetValue does: display = offset + raw * scale.
  const TSegmentFunction* FXFunction = nullptr;
  const TSegmentFunction* FYFunction = nullptr;
  std::int32_t FSegmentOffset = 0;
  std::int32_t FSegmentEnd = 0;
  double FXOffset = 0;
  double FXScale = 1;
  double FYOffset = 0;
  double FYScale = 1;
  TGetSelectedEvent FOnGetSelected;
  QColor FNormalColor = Qt::black;
  QColor FSelectedColor = Qt::red;
};

} // namespace strovia
