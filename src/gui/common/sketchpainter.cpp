/*
 * Paints a sketch with QPainter. Items are drawn in list order, and each picks its pen, brush or
 * font from the sketch's tables by index. An index out of range means no pen, no brush, or no text
 * drawn at all. Images are looked up by id in a separate map and skipped when missing. TSketchView
 * holds a sketch and its images, repaints on every change, and can scale the sketch to fit its
 * size, keeping the aspect ratio and centring it.
 */
#include "gui/common/sketchpainter.h"

#include "drawing/textcodec.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace strovia {
namespace {

// Reads the low 24 bits as 0xRRGGBB and ignores the top byte; for example, 0x00FF8000 gives (255,
// 128, 0).
QColor ColorOf(std::uint32_t ARgb) {
  return QColor(static_cast<int>((ARgb >> 16) & 0xFF), static_cast<int>((ARgb >> 8) & 0xFF),
                static_cast<int>(ARgb & 0xFF));
}

QPointF PointOf(const TSketchPoint& AP) {
  return QPointF(AP.X, AP.Y);
}

void UsePen(QPainter& P, const TSketch& S, int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(S.Pens.size())) {
    P.setPen(Qt::NoPen);
    return;
  }
  const TSketchPen& Pen = S.Pens[static_cast<std::size_t>(AIndex)];
  QPen QtPen(ColorOf(Pen.Rgb), Pen.Width);
  QtPen.setStyle(Pen.Dashed ? Qt::DashLine : Qt::SolidLine);
  // Flat caps end lines exactly at their points rather than half a pen width beyond them.
  QtPen.setCapStyle(Qt::FlatCap);
  P.setPen(QtPen);
}

void UseBrush(QPainter& P, const TSketch& S, int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(S.Brushes.size())) {
    P.setBrush(Qt::NoBrush);
    return;
  }
  const TSketchBrush& B = S.Brushes[static_cast<std::size_t>(AIndex)];
  // A hatched brush paints back-diagonal lines in the colour and leaves the background visible
  // between them.
  P.setBrush(QBrush(ColorOf(B.Rgb), B.Hatched ? Qt::BDiagPattern : Qt::SolidPattern));
}

void DrawText(QPainter& P, const TSketch& S, const TSketchItem& I) {
  if (I.Font < 0 || I.Font >= static_cast<int>(S.Fonts.size()))
    return;
  const TSketchFont& F = S.Fonts[static_cast<std::size_t>(I.Font)];
  QFont Font = P.font();
  Font.setPointSizeF(F.PointSize);
  Font.setBold(F.Bold);
  P.setFont(Font);
  P.setPen(ColorOf(F.Rgb));
  const QString Text = ToQString(I.Text);
  // The text is measured on the painter's device, so it is sized in the same units it is drawn in.
  const QFontMetricsF M(Font, P.device());
  const double W = M.horizontalAdvance(Text);
  const double H = M.height();
  // Points[0] is the anchor; PaintSketch has already skipped items without points.
  double X = I.Points[0].X;
  double Y = I.Points[0].Y;
  // Alignment shifts the text box from the anchor. For example, text 40 wide centred on X 100
  // starts at 80; End puts the anchor at the right or bottom edge.
  if (I.HAlign == TSketchAlign::Centre)
    X -= W / 2;
  else if (I.HAlign == TSketchAlign::End)
    X -= W;
  if (I.VAlign == TSketchAlign::Centre)
    Y -= H / 2;
  else if (I.VAlign == TSketchAlign::End)
    Y -= H;
  // drawText takes a baseline, so the ascent is added to the top of the box.
  P.drawText(QPointF(X, Y + M.ascent()), Text);
}

} // namespace

void PaintSketch(QPainter& APainter, const TSketch& ASketch, const QMap<int, QImage>& AImages) {
  QPainter& P = APainter;
  // save and restore leave the caller's pen, brush, font and render hints as they were.
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  for (const TSketchItem& I : ASketch.Items) {
    // Skipping items without points lets every case read Points[0]. Lines, rectangles and images
    // also need a second point and are skipped when it is missing.
    if (I.Points.empty())
      continue;
    switch (I.Kind) {
    case TSketchItem::skLine:
      if (I.Points.size() >= 2) {
        UsePen(P, ASketch, I.Pen);
        P.drawLine(PointOf(I.Points[0]), PointOf(I.Points[1]));
      }
      break;
    case TSketchItem::skPolyline:
    case TSketchItem::skPolygon: {
      QPolygonF Poly;
      for (const TSketchPoint& Pt : I.Points)
        Poly << PointOf(Pt);
      UsePen(P, ASketch, I.Pen);
      if (I.Kind == TSketchItem::skPolyline) {
        P.drawPolyline(Poly);
      } else {
        UseBrush(P, ASketch, I.Brush);
        P.drawPolygon(Poly);
      }
      break;
    }
    case TSketchItem::skCircle:
      UsePen(P, ASketch, I.Pen);
      UseBrush(P, ASketch, I.Brush);
      // The circle is centred on Points[0] with equal radii in both directions.
      P.drawEllipse(PointOf(I.Points[0]), I.Radius, I.Radius);
      break;
    case TSketchItem::skRect:
      if (I.Points.size() >= 2) {
        UsePen(P, ASketch, I.Pen);
        UseBrush(P, ASketch, I.Brush);
        // The rectangle and the image below span from the first point to the second.
        P.drawRect(QRectF(PointOf(I.Points[0]), PointOf(I.Points[1])));
      }
      break;
    case TSketchItem::skText:
      DrawText(P, ASketch, I);
      break;
    case TSketchItem::skImage:
      if (I.Points.size() >= 2 && AImages.contains(I.ImageId))
        P.drawImage(QRectF(PointOf(I.Points[0]), PointOf(I.Points[1])), AImages.value(I.ImageId));
      break;
    }
  }
  P.restore();
}

TSketchView::TSketchView(QWidget* AParent) : QWidget(AParent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TSketchView::SetSketch(TSketch ASketch) {
  FSketch = std::move(ASketch);
  update();
}

void TSketchView::SetImages(QMap<int, QImage> AImages) {
  FImages = std::move(AImages);
  update();
}

void TSketchView::SetFitToWidget(bool AFit) {
  FFit = AFit;
  update();
}

void TSketchView::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), palette().color(QPalette::Base));
  // Without fitting, or when the sketch has no positive size, the sketch is drawn in its own units
  // from the top-left corner.
  if (FFit && FSketch.Width > 0 && FSketch.Height > 0) {
    // The smaller ratio decides the scale. For example, a 600x400 widget and a 200x100 sketch give
    // ratios 3 and 4, so the scale is 3; the offsets are (600-600)/2 = 0 across and (400-300)/2 =
    // 50 down.
    const double Scale = std::min(width() / FSketch.Width, height() / FSketch.Height);
    P.translate((width() - FSketch.Width * Scale) / 2, (height() - FSketch.Height * Scale) / 2);
    P.scale(Scale, Scale);
  }
  PaintSketch(P, FSketch, FImages);
}

} // namespace strovia
