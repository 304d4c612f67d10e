#pragma once

#include "drawing/pldefs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace strovia {

// How a curve with more samples than device pixels is drawn: Auto reduces
// it to a per-pixel-column envelope on raster devices and keeps every sample
// on vector devices (SVG, PDF, printers).
enum class TPLSampleMode { Auto, Envelope, EverySample };

// The target of a render or draw pass: the device (for its font metrics and
// resolution), the scale from logical units to device units, the device
// position of logical (0, 0), and during a draw pass the painter. The render
// pass and the draw pass of a document must use contexts of the same device
// and scale, since text is measured with the device's own metrics.
class TPLContext {
public:
  // The scale follows the device's resolution: dpi / 2540 device units per
  // logical unit, so one logical unit is 0.01 mm on the device.
  explicit TPLContext(QPaintDevice& ADevice);
  // An explicit scale in device units per logical unit (a screen view that
  // zooms, or a view control set up with its own base).
  TPLContext(QPaintDevice& ADevice, double AScaleX, double AScaleY);
  ~TPLContext();
  TPLContext(const TPLContext&) = delete;
  TPLContext& operator=(const TPLContext&) = delete;

  QPaintDevice& GetDevice() const { return FDevice; }
  double GetScaleX() const { return FScaleX; }
  double GetScaleY() const { return FScaleY; }
  QPointF GetOrigin() const { return FOrigin; }
  void SetOrigin(QPointF AOrigin) { FOrigin = AOrigin; }

  // The painter of a running draw pass (not owned); null in a render pass.
  QPainter* GetPainter() const { return FPainter; }
  void SetPainter(QPainter* APainter) { FPainter = APainter; }

  TPLSampleMode GetSampleMode() const { return FSampleMode; }
  void SetSampleMode(TPLSampleMode AMode) { FSampleMode = AMode; }
  // Whether long curves are reduced to a per-pixel-column envelope.
  bool UseEnvelope() const;
  // Raster devices (images, widgets) as opposed to vector ones (SVG, PDF).
  bool IsRasterDevice() const { return FRaster; }

  double LcToDcX(double AX) const { return FOrigin.x() + AX * FScaleX; }
  double LcToDcY(double AY) const { return FOrigin.y() + AY * FScaleY; }
  QPointF LcToDc(QPointF APoint) const { return {LcToDcX(APoint.x()), LcToDcY(APoint.y())}; }
  QRectF LcToDc(const QRectF& ARect) const;
  double DcToLcX(double AX) const { return (AX - FOrigin.x()) / FScaleX; }
  double DcToLcY(double AY) const { return (AY - FOrigin.y()) / FScaleY; }
  QPointF DcToLc(QPointF APoint) const { return {DcToLcX(APoint.x()), DcToLcY(APoint.y())}; }

  // The device font of a document font, and its metrics on this device.
  const QFont& GetFont(const TPLFontDef& AFont);
  const QFontMetricsF& GetMetrics(const TPLFontDef& AFont);
  // Text extents in logical units: widths rounded up, so text never
  // overlaps what is placed after it; ascent and descent add up to the
  // font's height.
  int TextWidth(const TPLFontDef& AFont, const QString& AText);
  int TextAscent(const TPLFontDef& AFont);
  int TextDescent(const TPLFontDef& AFont);
  int TextHeight(const TPLFontDef& AFont) { return TextAscent(AFont) + TextDescent(AFont); }

  // A device pen; width 0 stays the device's thinnest (cosmetic) line.
  QPen MakePen(const TPLPenDef& APen) const;
  QPen MakePen(int ALogicalWidth, const QColor& AColor, Qt::PenStyle AStyle) const;

private:
  struct TFontEntry;
  TFontEntry& Entry(const TPLFontDef& AFont);

  QPaintDevice& FDevice;
  double FScaleX;
  double FScaleY;
  QPointF FOrigin;
  QPainter* FPainter = nullptr;
  TPLSampleMode FSampleMode = TPLSampleMode::Auto;
  bool FRaster = false;
  std::vector<std::unique_ptr<TFontEntry>> FFonts;
};

} // namespace strovia
