/*
 * Adapts a Qt paint device to logical drawing units. Two scale factors turn logical units into
 * device pixels. Fonts are built, sized to their cell height and measured once per definition,
 * then cached. Text extents come back in whole logical units, rounded up. Pen widths are given in
 * logical units, and the device's paint engine sets the default curve sampling mode.
 */
#include "drawing/plcontext.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

namespace strovia {

QString ResolveFontFamily(const QString& AFamily) {
  struct TMapping {
    const char16_t* Asked;
    const char16_t* Installed;
  };
  // Names are matched case-insensitively. Any other family is passed through unchanged.
  static constexpr TMapping kMappings[] = {
      {u"Arial", u"Liberation Sans"},
      {u"Helvetica", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"},
  };
  for (const TMapping& Mapping : kMappings)
    if (AFamily.compare(QStringView(Mapping.Asked), Qt::CaseInsensitive) == 0)
      return QString::fromUtf16(Mapping.Installed);
  return AFamily;
}

namespace {

// The engines listed paint pixels. Any other engine, Pdf among them, or a device without an engine
// counts as non-raster.
bool IsRasterEngine(QPaintDevice& ADevice) {
  const QPaintEngine* Engine = ADevice.paintEngine();
  if (Engine == nullptr)
    return false;
  switch (Engine->type()) {
  case QPaintEngine::Raster:
  case QPaintEngine::OpenGL:
  case QPaintEngine::OpenGL2:
  case QPaintEngine::X11:
  case QPaintEngine::Windows:
  case QPaintEngine::CoreGraphics:
  case QPaintEngine::Direct2D:
  case QPaintEngine::Direct3D:
  case QPaintEngine::Blitter:
    return true;
  default:
    return false;
  }
}

// Extents in device units to logical units, rounded up; the small allowance
// keeps an exact multiple from growing by one unit through rounding noise.
int UpUnits(double ADeviceUnits, double AScale) {
  // For example, 300 device units at scale 3 give 100. Rounding noise such as 100.0000001 still
  // gives 100, while 100.01 gives 101.
  return static_cast<int>(std::ceil(ADeviceUnits / AScale - 1e-6));
}

} // namespace

struct TPLContext::TFontEntry {
  TPLFontDef Def;
  QFont Font;
  QFontMetricsF Metrics;
  int Ascent;
  int Descent;
};

// Each scale is the device's logical DPI divided by the logical units per inch, that is, device
// pixels per logical unit.
TPLContext::TPLContext(QPaintDevice& ADevice)
    : TPLContext(ADevice, ADevice.logicalDpiX() / double(PLUnitsPerInch),
                 ADevice.logicalDpiY() / double(PLUnitsPerInch)) {}

TPLContext::TPLContext(QPaintDevice& ADevice, double AScaleX, double AScaleY)
    : FDevice(ADevice), FScaleX(AScaleX), FScaleY(AScaleY), FRaster(IsRasterEngine(ADevice)) {}

TPLContext::~TPLContext() = default;

bool TPLContext::UseEnvelope() const {
  switch (FSampleMode) {
  case TPLSampleMode::Envelope:
    return true;
  case TPLSampleMode::EverySample:
    return false;
  case TPLSampleMode::Auto:
    break;
  }
  // In Auto mode, raster engines use envelopes and other output draws every sample.
  return FRaster;
}

QRectF TPLContext::LcToDc(const QRectF& ARect) const {
  // Normalised, so the rectangle has a non-negative size whatever the direction of the mapping.
  return QRectF(LcToDc(ARect.topLeft()), LcToDc(ARect.bottomRight())).normalized();
}

TPLContext::TFontEntry& TPLContext::Entry(const TPLFontDef& AFont) {
  // The cache is searched linearly. Entries live on the heap, so references returned earlier stay
  // valid when the vector grows.
  for (const auto& Entry : FFonts)
    if (Entry->Def == AFont)
      return *Entry;
  QFont Font(ResolveFontFamily(AFont.Family));
  Font.setBold(AFont.Bold);
  Font.setItalic(AFont.Italic);
  Font.setUnderline(AFont.Underline);
  // Unhinted advances scale linearly, so a layout does not depend on the
  // resolution it was measured at.
  Font.setHintingPreference(QFont::PreferNoHinting);
  // A document font's height is its cell height (ascent plus descent), as a
  // text line needs it; the em size follows from the family's proportions.
  const int Height = std::max(1, AFont.Height);
  // For example, Height 10 at scale 2 asks for 20 device pixels, which is 15 points at 96 DPI as a
  // first try.
  const double DevicePixels = Height * FScaleY;
  // The max guards against a device that reports zero DPI.
  const double PointsPerPixel = 72.0 / std::max(1, FDevice.logicalDpiY());
  Font.setPointSizeF(DevicePixels * PointsPerPixel);
  const QFontMetricsF Probe(QFont(Font, &FDevice), &FDevice);
  const double Cell = Probe.ascent() + Probe.descent();
  // Rescales by the measured cell. If the 15-point probe measures 25 pixels, the size becomes 15 *
  // 20 / 25 = 12 points, so the cell hits 20.
  if (Cell > 0)
    Font.setPointSizeF(Font.pointSizeF() * DevicePixels / Cell);
  // The font is bound to the device, so its metrics use that device's resolution.
  QFont DeviceFont(Font, &FDevice);
  QFontMetricsF Metrics(DeviceFont, &FDevice);
  // The ascent is clamped into 0..Height and the descent takes the rest, so the two always add up
  // to Height.
  const int Ascent =
      std::clamp(static_cast<int>(std::lround(Metrics.ascent() / FScaleY)), 0, Height);
  const int Descent = Height - Ascent;
  FFonts.push_back(
      std::unique_ptr<TFontEntry>(new TFontEntry{AFont, DeviceFont, Metrics, Ascent, Descent}));
  return *FFonts.back();
}

const QFont& TPLContext::GetFont(const TPLFontDef& AFont) {
  return Entry(AFont).Font;
}

const QFontMetricsF& TPLContext::GetMetrics(const TPLFontDef& AFont) {
  return Entry(AFont).Metrics;
}

int TPLContext::TextWidth(const TPLFontDef& AFont, const QString& AText) {
  // Empty text returns before Entry is called, so no font is built or cached for it.
  if (AText.isEmpty())
    return 0;
  return UpUnits(Entry(AFont).Metrics.horizontalAdvance(AText), FScaleX);
}

int TPLContext::TextAscent(const TPLFontDef& AFont) {
  return Entry(AFont).Ascent;
}

int TPLContext::TextDescent(const TPLFontDef& AFont) {
  return Entry(AFont).Descent;
}

QPen TPLContext::MakePen(const TPLPenDef& APen) const {
  return MakePen(APen.Width, APen.Color, APen.Style);
}

QPen TPLContext::MakePen(int ALogicalWidth, const QColor& AColor, Qt::PenStyle AStyle) const {
  QPen Pen(AColor);
  Pen.setStyle(AStyle);
  Pen.setCapStyle(Qt::FlatCap);
  Pen.setJoinStyle(Qt::BevelJoin);
  // A zero or negative width gives a cosmetic pen one device pixel wide at any scale.
  if (ALogicalWidth <= 0) {
    Pen.setWidth(0);
    Pen.setCosmetic(true);
  } else {
    // The width is scaled by the X factor only.
    Pen.setWidthF(ALogicalWidth * FScaleX);
  }
  return Pen;
}

} // namespace strovia
