/*
 * Feeds a plot graph's curve point by point from two functions of the segment factory. The
 * constructor installs GetFirst and GetNext as the graph's callbacks. GetFirst resets the cursor,
 * checks that every segment has both functions, and caches each function's display conversion as
 * an offset and a scale. GetNext then walks the global samples, entering the next segment when the
 * index passes the current one's end. At each segment's first sample it switches the draw mode and
 * the selection colour.
 */
#include "drawing/segmentgraph.h"

#include "motion/segmentfactory.h"

#include <algorithm>

namespace strovia {

TSegmentGraph::TSegmentGraph(const TSegmentFactory& ASegmentFactory, TPLPlotGraph& APlotGraph)
    : FSegmentFactory(ASegmentFactory), FPlotGraph(APlotGraph) {
  FPlotGraph.SetOnGetFirst([this](TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
    GetFirst(AGraph, AX, AY, AAbort);
  });
  FPlotGraph.SetOnGetNext([this](TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
    GetNext(AGraph, AX, AY, AAbort);
  });
}

void TSegmentGraph::SetupFunction(int AXFunctionIndex, int AYFunctionIndex) {
  XFuncId = AXFunctionIndex;
  YFuncId = AYFunctionIndex;
  // The curve is visible only when both indices are set.
  FPlotGraph.SetVisible(XFuncId >= 0 && YFuncId >= 0);
}

void TSegmentGraph::GetFirst(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
  AGraph.SetColor(FNormalColor);
  AGraph.SetMode(pgmNormal);
  // Resetting here lets every paint start at sample 0, and it makes the first segment count as a
  // change.
  CurrentIndex = 0;
  CurrentSegmentId = -1;
  CurrentSegment = nullptr;
  LastSegmentId = -1;
  LastSelection = false;
  LastDefined = true;
  ResumePending = false;
  FSegmentOffset = 0;
  FSegmentEnd = 0;
  if (XFuncId < 0 || YFuncId < 0) {
    AAbort = true;
    return;
  }
  // Segments without these functions (a factory without a design) give no
  // curve rather than an error in the middle of a paint.
  const int Needed = std::max(XFuncId, YFuncId);
  // If any segment lacks either function, the whole curve is skipped.
  for (int i = 0; i < FSegmentFactory.GetSegmentCount(); ++i)
    if (Needed >= FSegmentFactory.GetSegment(i).GetFunctionCount()) {
      AAbort = true;
      return;
    }
  // The conversion is taken as linear: the value at 0 gives the offset, and the value at 1 minus
  // the offset gives the scale. For example, if 1 maps to 1000, the scale is 1000.
  FXOffset = FSegmentFactory.ToDisplayValue(XFuncId, 0);
  FXScale = FSegmentFactory.ToDisplayValue(XFuncId, 1) - FXOffset;
  FYOffset = FSegmentFactory.ToDisplayValue(YFuncId, 0);
  FYScale = FSegmentFactory.ToDisplayValue(YFuncId, 1) - FYOffset;
  GetNext(AGraph, AX, AY, AAbort);
}

bool TSegmentGraph::EnterSegment(int ASegmentId) {
  if (ASegmentId >= FSegmentFactory.GetSegmentCount())
    return false;
  CurrentSegmentId = ASegmentId;
  CurrentSegment = &FSegmentFactory.GetSegment(ASegmentId);
  FSegmentOffset = CurrentSegment->GetSegmentOffset();
  FSegmentEnd = FSegmentOffset + CurrentSegment->GetSegmentData().GetSampleCount();
  FXFunction = &CurrentSegment->GetFunction(XFuncId);
  FYFunction = &CurrentSegment->GetFunction(YFuncId);
  return true;
}

void TSegmentGraph::GetNext(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
  if (CurrentIndex >= FSegmentFactory.GetSampleCount() || XFuncId < 0 || YFuncId < 0) {
    AAbort = true;
    return;
  }
  // Global sample i belongs to the segment with offset <= i < offset + N.
  while (CurrentIndex >= FSegmentEnd)
    if (!EnterSegment(CurrentSegmentId + 1)) {
      AAbort = true;
      return;
    }
  const std::int32_t Local = CurrentIndex - FSegmentOffset;
  AX = FXOffset + FXFunction->GetValue(Local) * FXScale;
  AY = FYOffset + FYFunction->GetValue(Local) * FYScale;
  if (CurrentSegmentId != LastSegmentId) {
    const bool Defined = FXFunction->IsDefined() && FYFunction->IsDefined();
    // When a defined segment follows an undefined one, its first point is placed with no draw; the
    // next point turns drawing back on.
    ResumePending = Defined && !LastDefined;
    AGraph.SetMode(Defined && !ResumePending ? pgmNormal : pgmNoDraw);
    LastDefined = Defined;
    // The selection query runs only once per segment, at its first sample.
    if (FOnGetSelected) {
      CurrentSelection = FOnGetSelected(CurrentSegmentId);
      if (CurrentSelection != LastSelection) {
        AGraph.SetColor(CurrentSelection ? FSelectedColor : FNormalColor);
        LastSelection = CurrentSelection;
      }
    }
    LastSegmentId = CurrentSegmentId;
  } else if (ResumePending) {
    AGraph.SetMode(pgmNormal);
    ResumePending = false;
  }
  ++CurrentIndex;
}

} // namespace strovia
