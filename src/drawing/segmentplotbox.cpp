/*
 * Wraps a plot box holding three segment graphs: the main curve and an upper and a lower limit
 * curve, all sharing one horizontal function. Setup binds the function indices to the graphs and
 * sets the captions and the visibility. The fit methods set each axis from the factory's minimum
 * and maximum, or the horizontal axis from a fixed range if one is set; Apply copies a computed
 * fit into an axis.
 */
#include "drawing/segmentplotbox.h"

#include "drawing/axisfit.h"
#include "drawing/textcodec.h"
#include "motion/segmentfactory.h"

#include <algorithm>

namespace strovia {

namespace {

constexpr int kCurveWidth = 60;
constexpr int kHorzDivisions = 6;
constexpr int kVertDivisions = 4;

void Apply(TPLPlotAxis& AAxis, const TAxisFit& AFit) {
  AAxis.SetStartValue(AFit.Start);
  AAxis.SetSpaceValue(AFit.Space);
  AAxis.SetDivWidth(AFit.DivWidth);
  AAxis.SetDivOrigin(AFit.DivOrigin);
}

} // namespace

// FPlotBox is used in these initialisers, so it must be declared in the class before the axes and
// graphs, because members are constructed in declaration order.
TSegmentPlotBox::TSegmentPlotBox(const TSegmentFactory& ASegmentFactory)
    : FSegmentFactory(ASegmentFactory), FHorzAxis(FPlotBox.GetDefaultHorzAxis()),
      FVertAxis(FPlotBox.GetDefaultVertAxis()),
      FUpperLimitGraph(ASegmentFactory, FPlotBox.CreateGraph()),
      FLowerLimitGraph(ASegmentFactory, FPlotBox.CreateGraph()),
      FFunctionGraph(ASegmentFactory, FPlotBox.CreateGraph()) {
  FPlotBox.SetRightAxisSpace(800);
  for (TSegmentGraph* Graph : {&FUpperLimitGraph, &FLowerLimitGraph, &FFunctionGraph})
    Graph->GetPlotGraph().SetWidth(kCurveWidth);
  FUpperLimitGraph.SetNormalColor(Qt::blue);
  FLowerLimitGraph.SetNormalColor(Qt::blue);
  // All indices at −1 leave the box hidden until Setup binds functions.
  Setup(-1, -1, -1, -1, false);
}

void TSegmentPlotBox::Setup(int AHorzFunction, int AMainFunction, int AUpperLimit, int ALowerLimit,
                            bool AShowHorzAxis) {
  FHorzFunction = AHorzFunction;
  FMainFunction = AMainFunction;
  FUpperLimit = AUpperLimit;
  FLowerLimit = ALowerLimit;
  FShowHorzAxis = AShowHorzAxis;
  FFunctionGraph.SetupFunction(AHorzFunction, AMainFunction);
  FUpperLimitGraph.SetupFunction(AHorzFunction, AUpperLimit);
  FLowerLimitGraph.SetupFunction(AHorzFunction, ALowerLimit);
  UpdateCaptions();
  // A limit index of −1 hides only that limit's graph.
  FPlotBox.SetVisible(AMainFunction >= 0);
  FHorzAxis.SetVisible(AShowHorzAxis);
}

void TSegmentPlotBox::UpdateCaptions() {
  FHorzAxis.SetCaption(ToQString(FSegmentFactory.GetTitle(FHorzFunction)));
  FVertAxis.SetCaption(ToQString(FSegmentFactory.GetTitle(FMainFunction)));
}

void TSegmentPlotBox::HorzFitView() {
  // A fixed range overrides the data and is divided as given, without being fitted.
  if (FHorzRange) {
    Apply(FHorzAxis, DivideAxisRange(FHorzRange->first, FHorzRange->second, kHorzDivisions));
    return;
  }
  if (FHorzFunction < 0)
    return;
  const double Min = FSegmentFactory.GetCharValue(FHorzFunction, TCharValueType::cvtMin, false);
  const double Max = FSegmentFactory.GetCharValue(FHorzFunction, TCharValueType::cvtMax, false);
  Apply(FHorzAxis, FitAxisRange(Min, Max, kHorzDivisions));
}

void TSegmentPlotBox::VertFitView() {
  UpdateCaptions();
  if (FMainFunction < 0)
    return;
  double Min = FSegmentFactory.GetCharValue(FMainFunction, TCharValueType::cvtMin, false);
  double Max = FSegmentFactory.GetCharValue(FMainFunction, TCharValueType::cvtMax, false);
  // The limits widen the range. For example, force −50..80 with an upper limit reaching 100 fits
  // −50..100.
  for (const int Limit : {FUpperLimit, FLowerLimit}) {
    if (Limit < 0)
      continue;
    Min = std::min(Min, FSegmentFactory.GetCharValue(Limit, TCharValueType::cvtMin, false));
    Max = std::max(Max, FSegmentFactory.GetCharValue(Limit, TCharValueType::cvtMax, false));
  }
  Apply(FVertAxis, FitAxisRange(Min, Max, kVertDivisions));
}

void TSegmentPlotBox::SetBounds(int AWidth, int AHeight) {
  FPlotBox.SetBounds(AWidth, AHeight);
}

void TSegmentPlotBox::SetHorzRange(double AStart, double AEnd) {
  // For example, (5, 2) becomes (2, 5), and (3, 3) becomes (3, 3.00001).
  if (AEnd < AStart)
    std::swap(AStart, AEnd);
  // A zero-wide range would map every value onto one point.
  if (AEnd - AStart < 1e-5)
    AEnd = AStart + 1e-5;
  FHorzRange = std::make_pair(AStart, AEnd);
}

void TSegmentPlotBox::ClearHorzRange() {
  FHorzRange.reset();
}

} // namespace strovia
