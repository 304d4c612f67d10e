#include "drawing/plcurvesink.h"

#include <QPainter>
#include <cmath>

namespace strovia {

TPLCurveSink::TPLCurveSink(QPainter& APainter, const QPen& APen, bool AEnvelope)
    : FPainter(APainter), FPen(APen), FEnvelope(AEnvelope) {}

void TPLCurveSink::MoveTo(QPointF APoint) {
  EmitColumn();
  Stroke();
  FPoints.clear();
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
  const auto Column = static_cast<long long>(std::floor(APoint.x()));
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
  EmitColumn();
  FCount = 1;
  FColumn = Column;
  FFirst = FMin = FMax = FLast = APoint;
  FSequence = FMinSequence = FMaxSequence = 0;
}

void TPLCurveSink::EmitColumn() {
  if (FCount == 0)
    return;
  const auto Push = [this](QPointF APoint) {
    if (FPoints.empty() || FPoints.back() != APoint)
      FPoints.push_back(APoint);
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

void TPLCurveSink::Stroke() {
  if (FPoints.size() < 2)
    return;
  FPainter.setPen(FPen);
  FPainter.drawPolyline(FPoints.data(), static_cast<int>(FPoints.size()));
}

void TPLCurveSink::Restart() {
  EmitColumn();
  Stroke();
  if (!FPoints.empty()) {
    const QPointF Current = FPoints.back();
    FPoints.clear();
    FPoints.push_back(Current);
  }
}

void TPLCurveSink::SetColor(const QColor& AColor) {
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
  FStarted = false;
}

} // namespace strovia
