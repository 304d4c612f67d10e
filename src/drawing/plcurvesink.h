#pragma once

#include <QLineF>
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
// column, so gaps and colour changes stay exact. Points of the envelope that
// lie within a tenth of a pixel of the straight line past them are merged
// into it. Without the envelope every point is kept (vector output).
//
// With ASegments (raster devices) the polyline is painted as its separate
// segments: the raster engine draws wide antialiased lines several times
// faster than it strokes one long outline, and at a pixel's size the joins
// look the same.
class TPLCurveSink {
public:
  TPLCurveSink(QPainter& APainter, const QPen& APen, bool AEnvelope, bool ASegments);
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
  void Append(QPointF APoint);
  void Stroke();
  void Restart();

  QPainter& FPainter;
  QPen FPen;
  bool FEnvelope;
  bool FSegments;
  std::vector<QLineF> FLines;
  std::vector<QPointF> FPoints;
  // The directions from the last fixed point of FPoints that keep every
  // point merged into the last segment within the tolerance, and the
  // squared distance of the farthest of them (envelope only).
  struct TCone {
    bool Full = true;
    double Reference = 0;
    double Low = 0;
    double High = 0;
    double Reach = 0;
    void Narrow(QPointF AOffset);
    bool Admits(QPointF AOffset) const;
  };
  TCone FCone;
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
