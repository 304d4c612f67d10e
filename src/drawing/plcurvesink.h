#pragma once

#include <QPen>
#include <QPointF>
#include <vector>

class QPainter;

namespace strovia {

// Turns a stream of curve points (device coordinates) into polylines on a
// painter. With the envelope on, consecutive points that fall into the same
// device pixel column are reduced to the first, the lowest and the highest
// (in the order they came) and the last, which paints the same pixels as
// every point would at that resolution; a move or a colour change ends the
// column, so gaps and colour changes stay exact. Without it every point is
// kept (vector output).
class TPLCurveSink {
public:
  TPLCurveSink(QPainter& APainter, const QPen& APen, bool AEnvelope);
  TPLCurveSink(const TPLCurveSink&) = delete;
  TPLCurveSink& operator=(const TPLCurveSink&) = delete;

  void MoveTo(QPointF APoint);
  void LineTo(QPointF APoint);
  // Ends the current polyline; the next line starts at the current point in
  // the new colour.
  void SetColor(const QColor& AColor);
  void SetWidth(double AWidth);
  // Paints what is pending.
  void Finish();

private:
  void EmitColumn();
  void Stroke();
  void Restart();

  QPainter& FPainter;
  QPen FPen;
  bool FEnvelope;
  std::vector<QPointF> FPoints;
  bool FStarted = false;
  // The pending pixel column (envelope only).
  int FCount = 0;
  long long FColumn = 0;
  QPointF FFirst;
  QPointF FMin;
  QPointF FMax;
  QPointF FLast;
  int FSequence = 0;
  int FMinSequence = 0;
  int FMaxSequence = 0;
};

} // namespace strovia
