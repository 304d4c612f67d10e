/*
 * Captures painting as plain lists instead of pixels. A painter on the device drives the nested
 * engine, which takes the current pen, brush and transform from state updates. The engine then
 * appends each drawn primitive to the device's vectors, mapped to device coordinates and stored
 * with the clip in force. Tests read the lists through the getters and empty them with Clear
 * between passes. The metrics report the device's size, resolution and millimetre size, so
 * painters and fonts scale as they would on a real device.
 */
#include "drawing/plrecordingdevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <cmath>

namespace strovia {

class TPLRecordingDevice::TEngine final : public QPaintEngine {
public:
  explicit TEngine(TPLRecordingDevice& ADevice)
      : QPaintEngine(QPaintEngine::AllFeatures), FDevice(ADevice) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // Only the dirty parts are copied; pen, brush or transform not named in an update keep the
  // values from earlier updates.
  void updateState(const QPaintEngineState& AState) override {
    if (AState.state() & DirtyPen)
      FPen = AState.pen();
    if (AState.state() & DirtyBrush)
      FBrush = AState.brush();
    if (AState.state() & DirtyTransform)
      FTransform = AState.transform();
  }

  void drawLines(const QLineF* ALines, int ACount) override {
    for (int i = 0; i < ACount; ++i)
      FDevice.FLines.push_back({FTransform.map(ALines[i]), FPen, Clip()});
  }

  void drawPolygon(const QPointF* APoints, int ACount, PolygonDrawMode AMode) override {
    QPolygonF Points(QList<QPointF>(APoints, APoints + ACount));
    Points = FTransform.map(Points);
    // Any other fill mode is kept only as the polygon's bounding rectangle, together with the pen
    // and brush.
    if (AMode == PolylineMode)
      FDevice.FPolylines.push_back({Points, FPen, Clip()});
    else
      FDevice.FRects.push_back({Points.boundingRect(), FPen, FBrush, Clip()});
  }

  void drawRects(const QRectF* ARects, int ACount) override {
    for (int i = 0; i < ACount; ++i)
      FDevice.FRects.push_back({FTransform.mapRect(ARects[i]), FPen, FBrush, Clip()});
  }

  void drawPath(const QPainterPath& APath) override {
    // A path is reduced to its bounding rectangle; its shape is not kept.
    FDevice.FRects.push_back({FTransform.mapRect(APath.boundingRect()), FPen, FBrush, Clip()});
  }

  void drawTextItem(const QPointF& APosition, const QTextItem& AItem) override {
    FDevice.FTexts.push_back(
        {FTransform.map(APosition), AItem.text(), AItem.font(), FPen.color(), Clip()});
  }

  void drawPixmap(const QRectF& ARect, const QPixmap& APixmap, const QRectF&) override {
    // The target rectangle stays in painter coordinates; the transform is stored beside it rather
    // than applied to it.
    FDevice.FImages.push_back({ARect, FTransform, APixmap.size()});
  }

  void drawImage(const QRectF& ARect, const QImage& AImage, const QRectF&,
                 Qt::ImageConversionFlags) override {
    FDevice.FImages.push_back({ARect, FTransform, AImage.size()});
  }

private:
  QRectF Clip() const {
    const QPainter* Painter = painter();
    // An empty rectangle stands for no clipping, as the record types state.
    if (Painter == nullptr || !Painter->hasClipping())
      return {};
    // The clip bounding rect is in the painter's coordinates; the painter's transform maps it into
    // device coordinates, like the primitives.
    return Painter->transform().mapRect(Painter->clipBoundingRect());
  }

  TPLRecordingDevice& FDevice;
  QPen FPen;
  QBrush FBrush;
  QTransform FTransform;
};

TPLRecordingDevice::TPLRecordingDevice(QSize ASize, int ADotsPerInch)
    : FSize(ASize), FDotsPerInch(ADotsPerInch), FEngine(std::make_unique<TEngine>(*this)) {}

TPLRecordingDevice::~TPLRecordingDevice() = default;

QPaintEngine* TPLRecordingDevice::paintEngine() const {
  return FEngine.get();
}

std::vector<const TPLRecordedText*> TPLRecordingDevice::FindTexts(const QString& AText) const {
  std::vector<const TPLRecordedText*> Found;
  for (const TPLRecordedText& Text : FTexts)
    if (Text.Text == AText)
      Found.push_back(&Text);
  return Found;
}

void TPLRecordingDevice::Clear() {
  FLines.clear();
  FPolylines.clear();
  FTexts.clear();
  FRects.clear();
  FImages.clear();
}

int TPLRecordingDevice::metric(PaintDeviceMetric AMetric) const {
  switch (AMetric) {
  case PdmWidth:
    return FSize.width();
  case PdmHeight:
    return FSize.height();
  case PdmWidthMM:
    // There are 25.4 millimetres per inch, so the default width of 30000 units at 2540 dpi gives
    // 300 mm.
    return static_cast<int>(std::lround(FSize.width() * 25.4 / FDotsPerInch));
  case PdmHeightMM:
    return static_cast<int>(std::lround(FSize.height() * 25.4 / FDotsPerInch));
  case PdmNumColors:
    return 0x7fffffff;
  case PdmDepth:
    return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY:
    return FDotsPerInch;
  case PdmDevicePixelRatio:
    return 1;
  case PdmDevicePixelRatioScaled:
    return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

} // namespace strovia
