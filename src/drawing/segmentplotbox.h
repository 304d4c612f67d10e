#pragma once

#include "drawing/plplotbox.h"
#include "drawing/segmentgraph.h"

#include <optional>
#include <utility>

namespace strovia {

class TSegmentFactory;

// One diagram of the cycle: a plot box with a bottom (horizontal) and a
// left (vertical) axis and three curves, drawn in this order: the upper and
// the lower limit function (blue) and the main function (black, red where
// its segment is selected), all over the same horizontal function.
class TSegmentPlotBox {
public:
  explicit TSegmentPlotBox(const TSegmentFactory& ASegmentFactory);
  TSegmentPlotBox(const TSegmentPlotBox&) = delete;
  TSegmentPlotBox& operator=(const TSegmentPlotBox&) = delete;

  // Global function indices, negative for none. The plot is visible exactly
  // when AMainFunction >= 0; the horizontal axis (labels and caption) when
  // AShowHorzAxis. The captions become the factory's titles.
  void Setup(int AHorzFunction, int AMainFunction, int AUpperLimit, int ALowerLimit,
             bool AShowHorzAxis);
  // Fit the axes to the cycle's values (display units): the horizontal one
  // with about 6 division marks, the vertical one with about 4 over the
  // main function and both limits.
  void HorzFitView();
  void VertFitView();
  void SetBounds(int AWidth, int AHeight);

  // A horizontal range set from outside (zoom): HorzFitView shows exactly
  // AStart..AEnd, with division marks of its own, until ClearHorzRange.
  void SetHorzRange(double AStart, double AEnd);
  void ClearHorzRange();
  bool HasHorzRange() const { return FHorzRange.has_value(); }

  int GetHorzFunction() const { return FHorzFunction; }
  int GetMainFunction() const { return FMainFunction; }
  int GetUpperLimit() const { return FUpperLimit; }
  int GetLowerLimit() const { return FLowerLimit; }
  bool GetShowHorzAxis() const { return FShowHorzAxis; }
  TPLPlotBox& GetPlotBox() { return FPlotBox; }
  const TPLPlotBox& GetPlotBox() const { return FPlotBox; }
  TPLPlotAxis& GetHorzAxis() { return FHorzAxis; }
  TPLPlotAxis& GetVertAxis() { return FVertAxis; }
  TSegmentGraph& GetFunctionGraph() { return FFunctionGraph; }
  TSegmentGraph& GetUpperLimitGraph() { return FUpperLimitGraph; }
  TSegmentGraph& GetLowerLimitGraph() { return FLowerLimitGraph; }

private:
  void UpdateCaptions();

  const TSegmentFactory& FSegmentFactory;
  TPLPlotBox FPlotBox;
  TPLPlotAxis& FHorzAxis;
  TPLPlotAxis& FVertAxis;
  TSegmentGraph FUpperLimitGraph;
  TSegmentGraph FLowerLimitGraph;
  TSegmentGraph FFunctionGraph;
  int FHorzFunction = -1;
  int FMainFunction = -1;
  int FUpperLimit = -1;
  int FLowerLimit = -1;
  bool FShowHorzAxis = false;
  std::optional<std::pair<double, double>> FHorzRange;
};

} // namespace strovia
