/*
 * Implements the curve sink. LineTo feeds points either straight into FPoints or, with the
 * envelope on, into a pending pixel column (first, min, max, last). EmitColumn flushes that column
 * through Append when the column changes or the polyline ends. Append merges a provisional last
 * point into a straight run while a direction cone from the fixed anchor still admits the new
 * point. Stroke paints FPoints as one polyline or as separate segments. MoveTo, Restart and Finish
 * flush the pending column before stroking, so no buffered point is lost when the start point or
 * pen changes.
 */
#include "drawing/plcurvesink.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace strovia {

TPLCurveSink::TPLCurveSink(QPainter& APainter, const QPen& APen, bool AEnvelope, bool ASegments)
    : FPainter(APainter), FPen(APen), FEnvelope(AEnvelope), FSegments(ASegments) {}

namespace {

// A point closer than this (device pixels) to the line that replaces it
// changes nothing one can see.
constexpr double kTolerance = 0.1;

// Brings an angle into (-pi, pi], so differences of atan2 results compare across the seam at pi;
// e.g. 3.0 - (-3.0) = 6.0 wraps to about -0.28.
double Wrap(double AAngle) {
  constexpr double Pi = 3.14159265358979323846;
  while (AAngle > Pi)
    AAngle -= 2 * Pi;
  while (AAngle <= -Pi)
    AAngle += 2 * Pi;
  return AAngle;
}

} // namespace

void TPLCurveSink::MoveTo(QPointF APoint) {
  EmitColumn();
  Stroke();
  FPoints.clear();
  FCone = TCone();
  FPoints.push_back(APoint);
  FStarted = true;
}

void TPLCurveSink::LineTo(QPointF APoint) {
  if (!FStarted) {
    MoveTo(APoint);
    return;
  }
  if (!FEnvelope) {
    FPoints.push_back(APoint);
    return;
  }
  // Floor of x: truncation alone would put -0.5 into column 0 with 0.5, so the decrement moves it
  // to column -1.
  auto Column = static_cast<long long>(APoint.x());
  if (APoint.x() < Column)
    --Column;
  // A point in the same column only updates the extremes; on a tie the earlier point stays, since
  // only strictly lower or higher values replace it.
  if (FCount > 0 && Column == FColumn) {
    ++FCount;
    ++FSequence;
    if (APoint.y() < FMin.y()) {
      FMin = APoint;
      FMinSequence = FSequence;
    }
    if (APoint.y() > FMax.y()) {
      FMax = APoint;
      FMaxSequence = FSequence;
    }
    FLast = APoint;
    return;
  }
  // A new column: the old one is flushed first, then this point starts the new one with all
  // sequence numbers at 0.
  EmitColumn();
  FCount = 1;
  FColumn = Column;
  FFirst = FMin = FMax = FLast = APoint;
  FSequence = FMinSequence = FMaxSequence = 0;
}

void TPLCurveSink::EmitColumn() {
  if (FCount == 0)
    return;
  // Skips a point equal to the last one kept, such as a column whose first point is also its
  // minimum.
  const auto Push = [this](QPointF APoint) {
    if (FPoints.empty() || FPoints.back() != APoint)
      Append(APoint);
  };
  Push(FFirst);
  if (FCount > 1) {
    // The extremes in the order they came, then the last point, which the
    // next column's line starts from.
    const bool MinFirst = FMinSequence < FMaxSequence;
    Push(MinFirst ? FMin : FMax);
    Push(MinFirst ? FMax : FMin);
    Push(FLast);
  }
  FCount = 0;
}

void TPLCurveSink::TCone::Narrow(QPointF AOffset) {
  const double Square = QPointF::dotProduct(AOffset, AOffset);
  // Reach keeps the largest squared distance merged so far, so Admits refuses a new point nearer
  // than that, which would fold the line back over merged points; offsets within the tolerance fix
  // no direction.
  Reach = std::max(Reach, Square);
  if (Square <= kTolerance * kTolerance)
    return;
  // The directions from the anchor whose line passes within the tolerance.
  const double Centre = std::atan2(AOffset.y(), AOffset.x());
  // Half-angle of the cone of lines passing within kTolerance of the point; e.g. a point 1 px away
  // gives asin(0.1), about 0.1 rad.
  const double Half = std::asin(kTolerance / std::sqrt(Square));
  if (Full) {
    Full = false;
    Reference = Centre;
    Low = -Half;
    High = Half;
    return;
  }
  // Later points narrow the interval relative to the first centre; Low above High leaves an empty
  // cone that admits nothing.
  const double Relative = Wrap(Centre - Reference);
  Low = std::max(Low, Relative - Half);
  High = std::min(High, Relative + Half);
}

bool TPLCurveSink::TCone::Admits(QPointF AOffset) const {
  if (QPointF::dotProduct(AOffset, AOffset) < Reach)
    return false;
  if (Full)
    return true;
  const double Relative = Wrap(std::atan2(AOffset.y(), AOffset.x()) - Reference);
  return Low <= Relative && Relative <= High;
}

void TPLCurveSink::Append(QPointF APoint) {
  // The last point is provisional: it goes when it and every point merged
  // before it stay within the tolerance of the line to the new point.
  const std::size_t Count = FPoints.size();
  if (Count >= 2) {
    const QPointF Anchor = FPoints[Count - 2];
    TCone Next = FCone;
    Next.Narrow(FPoints[Count - 1] - Anchor);
    if (Next.Admits(APoint - Anchor)) {
      FCone = Next;
      FPoints.back() = APoint;
      return;
    }
  }
  // A rejected point becomes the new provisional end, and the cone restarts with the previous last
  // point as anchor.
  FCone = TCone();
  FPoints.push_back(APoint);
}

void TPLCurveSink::Stroke() {
  const std::size_t Count = FPoints.size();
  if (Count < 2)
    return;
  FPainter.setPen(FPen);
  if (!FSegments) {
    FPainter.drawPolyline(FPoints.data(), static_cast<int>(Count));
    return;
  }
  // FLines is cleared, not rebuilt, so its capacity is reused from stroke to stroke.
  FLines.clear();
  for (std::size_t i = 1; i < Count; ++i)
    FLines.emplace_back(FPoints[i - 1], FPoints[i]);
  FPainter.drawLines(FLines.data(), static_cast<int>(FLines.size()));
}

void TPLCurveSink::Restart() {
  EmitColumn();
  Stroke();
  // The next polyline starts at the last stroked point, so the curve stays joined across a colour
  // or width change.
  if (!FPoints.empty()) {
    const QPointF Current = FPoints.back();
    FPoints.clear();
    FPoints.push_back(Current);
    FCone = TCone();
  }
}

void TPLCurveSink::SetColor(const QColor& AColor) {
  // An unchanged colour keeps the polyline whole, with no extra stroke.
  if (FPen.color() == AColor)
    return;
  Restart();
  FPen.setColor(AColor);
}

void TPLCurveSink::SetWidth(double AWidth) {
  Restart();
  FPen.setWidthF(AWidth);
}

void TPLCurveSink::Finish() {
  EmitColumn();
  Stroke();
  FPoints.clear();
  FCone = TCone();
  // Unlike Restart, no point is carried over, so a LineTo after Finish starts a new polyline
  // through MoveTo.
  FStarted = false;
}

} // namespace strovia
