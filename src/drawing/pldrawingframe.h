#pragma once

#include "drawing/plframe.h"

#include <QImage>
#include <QPolygon>
#include <functional>
#include <vector>

namespace strovia {

// A frame of fixed size whose content is drawn at positions of its own
// (logical units from the client area's top-left corner) instead of
// flowing: pictures (scaled, rotated), lines, polylines, rectangles, text,
// and an optional hook that paints whatever else a drawing needs.
class TPLDrawingFrame : public TPLFrame {
public:
  using TDrawHook =
      std::function<void(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AClient)>;

  TPLDrawingFrame(int AWidth, int AHeight);

  // ARotation counter-clockwise in degrees, about the rectangle's centre.
  void AddPicture(const QImage& AImage, const QRect& ARect, double ARotation = 0);
  void AddLine(int APen, QPoint AFrom, QPoint ATo);
  void AddPolyline(int APen, const QPolygon& APoints);
  // APen or ABrush -1 for none.
  void AddRectangle(int APen, int ABrush, const QRect& ARect);
  // Text with its top-left corner at ATopLeft.
  void AddText(int AFont, QPoint ATopLeft, const QString& AText);
  // Called after the shapes, clipped to the client area.
  void SetOnDraw(TDrawHook AHook) { FOnDraw = std::move(AHook); }
  void ClearShapes() { FShapes.clear(); }

protected:
  int LayoutContent(const TPLLayoutEnv& AEnv, int AClientWidth, int AClientHeight) override;
  void PlaceContent(int APage, const QRect& AClient) override;
  void DrawContent(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AClient) const override;

private:
  struct TShape {
    enum class TKind { Picture, Polyline, Rectangle, Text } Kind = TKind::Polyline;
    int Pen = -1;
    int Brush = -1;
    int Font = 0;
    QPolygon Points;
    QRect Rect;
    double Rotation = 0;
    QImage Image;
    QString Text;
  };
  std::vector<TShape> FShapes;
  TDrawHook FOnDraw;
};

} // namespace strovia
