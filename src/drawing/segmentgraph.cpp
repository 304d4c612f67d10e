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
  FPlotGraph.SetVisible(XFuncId >= 0 && YFuncId >= 0);
}

void TSegmentGraph::GetFirst(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
  AGraph.SetColor(FNormalColor);
  AGraph.SetMode(pgmNormal);
  CurrentIndex = 0;
  CurrentSegmentId = 0;
  CurrentSegment = nullptr;
  LastSegmentId = -1;
  LastSelection = false;
  LastDefined = true;
  ResumePending = false;
  // Segments without these functions (a factory without a design) give no
  // curve rather than an error in the middle of a paint.
  const int Needed = std::max(XFuncId, YFuncId);
  for (int i = 0; i < FSegmentFactory.GetSegmentCount(); ++i)
    if (Needed >= FSegmentFactory.GetSegment(i).GetFunctionCount()) {
      AAbort = true;
      return;
    }
  GetNext(AGraph, AX, AY, AAbort);
}

void TSegmentGraph::GetNext(TPLPlotGraph& AGraph, double& AX, double& AY, bool& AAbort) {
  if (CurrentIndex >= FSegmentFactory.GetSampleCount() || XFuncId < 0 || YFuncId < 0) {
    AAbort = true;
    return;
  }
  AX = FSegmentFactory.GetValue(XFuncId, CurrentIndex, CurrentSegmentId, false);
  AY = FSegmentFactory.GetValue(YFuncId, CurrentIndex, CurrentSegmentId, false);
  if (CurrentSegmentId != LastSegmentId) {
    CurrentSegment = &FSegmentFactory.GetSegment(CurrentSegmentId);
    const bool Defined = CurrentSegment->GetFunction(XFuncId).IsDefined() &&
                         CurrentSegment->GetFunction(YFuncId).IsDefined();
    ResumePending = Defined && !LastDefined;
    AGraph.SetMode(Defined && !ResumePending ? pgmNormal : pgmNoDraw);
    LastDefined = Defined;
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
