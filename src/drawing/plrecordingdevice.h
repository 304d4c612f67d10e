#pragma once

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

namespace strovia {

// What a painter drew on a recording device, in device coordinates, with
// the pen (or font) and the clip rectangle in force (empty: no clip).
struct TPLRecordedLine {
  QLineF Line;
  QPen Pen;
  QRectF Clip;
};
struct TPLRecordedPolyline {
  QPolygonF Points;
  QPen Pen;
  QRectF Clip;
};
struct TPLRecordedText {
  QPointF Position; // start of the baseline
  QString Text;
  QFont Font;
  QColor Color;
  QRectF Clip;
};
struct TPLRecordedRect {
  QRectF Rect;
  QPen Pen;
  QBrush Brush;
  QRectF Clip;
};
struct TPLRecordedImage {
  QRectF Target;
  QTransform Transform;
  QSize ImageSize;
};

// A paint device that draws nothing and records every line, polyline,
// text, rectangle and image painted on it, so tests can assert on the
// geometry of a draw pass rather than on pixels. At its default resolution
// of 2540 dots per inch one device unit is one logical unit (0.01 mm). It
// counts as a vector device: curves keep every sample unless a context asks
// for the envelope.
class TPLRecordingDevice : public QPaintDevice {
public:
  explicit TPLRecordingDevice(QSize ASize = QSize(30000, 20000), int ADotsPerInch = 2540);
  ~TPLRecordingDevice() override;

  QPaintEngine* paintEngine() const override;

  const std::vector<TPLRecordedLine>& GetLines() const { return FLines; }
  const std::vector<TPLRecordedPolyline>& GetPolylines() const { return FPolylines; }
  const std::vector<TPLRecordedText>& GetTexts() const { return FTexts; }
  const std::vector<TPLRecordedRect>& GetRects() const { return FRects; }
  const std::vector<TPLRecordedImage>& GetImages() const { return FImages; }
  // The texts equal to AText, in drawing order.
  std::vector<const TPLRecordedText*> FindTexts(const QString& AText) const;
  void Clear();

protected:
  int metric(PaintDeviceMetric AMetric) const override;

private:
  class TEngine;
  friend class TEngine;
  QSize FSize;
  int FDotsPerInch;
  std::unique_ptr<TEngine> FEngine;
  std::vector<TPLRecordedLine> FLines;
  std::vector<TPLRecordedPolyline> FPolylines;
  std::vector<TPLRecordedText> FTexts;
  std::vector<TPLRecordedRect> FRects;
  std::vector<TPLRecordedImage> FImages;
};

} // namespace strovia
