#pragma once

#include "drawing/viewtable.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TSegmentFactory;

// What the interactive diagrams compute from mouse positions, without a
// widget: zoom and pan of an axis range, the sample under the cursor and
// the read-out of the plotted functions there.

// A shown axis range in display units.
struct TAxisRange {
  double Start = 0;
  double End = 1;

  double Span() const { return End - Start; }
  friend bool operator==(const TAxisRange&, const TAxisRange&) = default;
};

// Below this span the axis labels could no longer tell the marks apart.
inline constexpr double MinAxisSpan = 1e-5;

// ARange scaled by AFactor (below 1 zooms in) so that AAnchor stays at the
// same place on the axis; the span stays within MinAxisSpan..1e12.
TAxisRange ZoomAxisRange(TAxisRange ARange, double AAnchor, double AFactor);
// ARange moved by ADelta.
TAxisRange PanAxisRange(TAxisRange ARange, double ADelta);
// The zoom factor of a mouse wheel turn (AAngleDelta in eighths of a
// degree, 120 a notch): one notch forward shows 80 % of the range.
double WheelZoomFactor(int AAngleDelta);
// The range between two values dragged out with the rubber band, ordered;
// none when it is narrower than AMinFraction of AShown's span (a slip of
// the hand rather than a zoom).
std::optional<TAxisRange> RubberBandRange(double AFrom, double ATo, TAxisRange AShown,
                                          double AMinFraction = 0.005);

// The global sample (0..M-1) whose value of AFunction (display units) lies
// nearest AValue, or -1 for an empty cycle. The time only grows along the
// cycle, so its samples are found by bisection; other functions are
// scanned, skipping the segments where they are not defined.
std::int32_t NearestSample(const TSegmentFactory& AFactory, int AFunction, double AValue);
// The sample whose point (AXFunction, AYFunction) lies nearest APoint, the
// distances measured in fractions of ASpans (the shown ranges), so that
// both directions count as on the screen; -1 when no sample has both
// functions.
std::int32_t NearestPoint(const TSegmentFactory& AFactory, int AXFunction, int AYFunction,
                          QPointF APoint, QSizeF ASpans);

// One plotted function at a sample.
struct TReadoutValue {
  int Function = -1;
  std::string Caption;
  // Display units; NaN where the function is not defined in the segment.
  double Value = 0;
  // The value rounded to the user's digits with its unit ("12.35 mm"), or
  // "-" where the function is not defined.
  std::string Text;
};

struct TDiagramReadout {
  std::int32_t Sample = -1;
  // 0-based; the read-out text counts from 1 as the segment list does.
  int Segment = -1;
  std::vector<TReadoutValue> Values;
};

// The values of AFunctions (PlottedFunctions of the view) at ASample.
// Raises for a sample outside 0..M.
TDiagramReadout ReadSample(const TSegmentFactory& AFactory, const TConvertDataFactory& AUnits,
                           const std::vector<int>& AFunctions, std::int32_t ASample);
// "Time: 0.1234 s   Stroke: 12.35 mm   ...   Segment 2"; "" without a sample.
QString ReadoutText(const TDiagramReadout& AReadout);

} // namespace strovia
