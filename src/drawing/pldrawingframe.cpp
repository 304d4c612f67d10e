/*
 * Stores shapes as tagged TShape records in the order they were added and paints them in that
 * order, so later shapes cover earlier ones, then calls the draw hook. Layout measures nothing:
 * the frame keeps its client height and positions no content. In the draw pass every shape's
 * coordinates are offset by the client area's top-left before the context converts them to device
 * units.
 */
#include "drawing/pldrawingframe.h"

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/plpicture.h"

#include <QPainter>

namespace strovia {

TPLDrawingFrame::TPLDrawingFrame(int AWidth, int AHeight) : TPLFrame(AWidth, AHeight) {}

void TPLDrawingFrame::AddPicture(const QImage& AImage, const QRect& ARect, double ARotation) {
  TShape Shape;
  Shape.Kind = TShape::TKind::Picture;
  Shape.Image = AImage;
  Shape.Rect = ARect;
  Shape.Rotation = ARotation;
  FShapes.push_back(std::move(Shape));
}

void TPLDrawingFrame::AddLine(int APen, QPoint AFrom, QPoint ATo) {
  // A line is a two-point polyline, so both share the pen handling of the draw pass.
  AddPolyline(APen, QPolygon({AFrom, ATo}));
}

void TPLDrawingFrame::AddPolyline(int APen, const QPolygon& APoints) {
  TShape Shape;
  Shape.Kind = TShape::TKind::Polyline;
  Shape.Pen = APen;
  Shape.Points = APoints;
  FShapes.push_back(std::move(Shape));
}

void TPLDrawingFrame::AddRectangle(int APen, int ABrush, const QRect& ARect) {
  TShape Shape;
  Shape.Kind = TShape::TKind::Rectangle;
  Shape.Pen = APen;
  Shape.Brush = ABrush;
  Shape.Rect = ARect;
  FShapes.push_back(std::move(Shape));
}

void TPLDrawingFrame::AddText(int AFont, QPoint ATopLeft, const QString& AText) {
  TShape Shape;
  Shape.Kind = TShape::TKind::Text;
  Shape.Font = AFont;
  // Only the top-left is kept; the size stays empty since the text is placed by its corner alone.
  Shape.Rect = QRect(ATopLeft, QSize());
  Shape.Text = AText;
  FShapes.push_back(std::move(Shape));
}

// The frame's fixed size decides the height, so the content reports the full client height it was
// given.
int TPLDrawingFrame::LayoutContent(const TPLLayoutEnv&, int, int AClientHeight) {
  return AClientHeight;
}

void TPLDrawingFrame::PlaceContent(int, const QRect&) {}

void TPLDrawingFrame::DrawContent(const TPLDocument& ADoc, TPLContext& ACtx,
                                  const QRect& AClient) const {
  QPainter& Painter = *ACtx.GetPainter();
  const QPoint Origin = AClient.topLeft();
  for (const TShape& Shape : FShapes) {
    switch (Shape.Kind) {
    case TShape::TKind::Picture:
      TPLPicture::DrawImage(ACtx, Shape.Image, Shape.Rect.translated(Origin), Shape.Rotation, false,
                            Qt::AlignCenter);
      break;
    case TShape::TKind::Polyline: {
      // Only a negative pen skips the polyline; any other index past the list falls back to the
      // default pen through GetPen.
      if (Shape.Pen < 0)
        break;
      QPolygonF Points;
      for (const QPoint& Point : Shape.Points)
        Points << ACtx.LcToDc(QPointF(Point + Origin));
      Painter.setPen(ACtx.MakePen(ADoc.GetPen(Shape.Pen)));
      Painter.drawPolyline(Points);
      break;
    }
    case TShape::TKind::Rectangle: {
      const QRectF Device = ACtx.LcToDc(QRectF(Shape.Rect.translated(Origin)));
      // The fill goes first so the outline stays on top; fillRect takes its own brush, while
      // drawRect needs NoBrush set so it does not fill again.
      if (Shape.Brush >= 0) {
        const TPLBrushDef& Brush = ADoc.GetBrush(Shape.Brush);
        Painter.fillRect(Device, QBrush(Brush.Color, Brush.Style));
      }
      if (Shape.Pen >= 0) {
        Painter.setPen(ACtx.MakePen(ADoc.GetPen(Shape.Pen)));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(Device);
      }
      break;
    }
    case TShape::TKind::Text: {
      const TPLFontDef& Font = ADoc.GetFont(Shape.Font);
      Painter.setFont(ACtx.GetFont(Font));
      Painter.setPen(Font.Color);
      const QPoint TopLeft = Shape.Rect.topLeft() + Origin;
      // drawText takes a baseline point, so the ascent is added to the top; e.g. a top of 1000
      // with ascent 240 draws at baseline 1240.
      Painter.drawText(ACtx.LcToDc(QPointF(TopLeft.x(), TopLeft.y() + ACtx.TextAscent(Font))),
                       Shape.Text);
      break;
    }
    }
  }
  // The hook receives the client rect in page coordinates, so it must add the client offset
  // itself, as the shapes do.
  if (FOnDraw)
    FOnDraw(ADoc, ACtx, AClient);
}

} // namespace strovia
