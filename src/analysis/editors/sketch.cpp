/*
 * Appends drawing items to TSketch::Items, so the order of calls is the painting order. Each
 * method fills only the fields its kind uses and leaves the rest at their defaults; for example,
 * text and images keep Pen -1. ArrowHead builds on Polygon, and ItemsOf and FindText read the list
 * back.
 */
#include "analysis/editors/sketch.h"

#include <cmath>

namespace strovia {

void TSketch::Line(TSketchPoint A, TSketchPoint B, int APen) {
  TSketchItem I;
  I.Kind = TSketchItem::skLine;
  I.Pen = APen;
  I.Points = {A, B};
  Items.push_back(std::move(I));
}

void TSketch::Polyline(std::vector<TSketchPoint> APoints, int APen) {
  TSketchItem I;
  I.Kind = TSketchItem::skPolyline;
  I.Pen = APen;
  I.Points = std::move(APoints);
  Items.push_back(std::move(I));
}

void TSketch::Polygon(std::vector<TSketchPoint> APoints, int APen, int ABrush) {
  TSketchItem I;
  I.Kind = TSketchItem::skPolygon;
  I.Pen = APen;
  I.Brush = ABrush;
  I.Points = std::move(APoints);
  Items.push_back(std::move(I));
}

void TSketch::Circle(TSketchPoint ACentre, double ARadius, int APen, int ABrush) {
  TSketchItem I;
  I.Kind = TSketchItem::skCircle;
  I.Pen = APen;
  I.Brush = ABrush;
  I.Points = {ACentre};
  I.Radius = ARadius;
  Items.push_back(std::move(I));
}

void TSketch::Rect(TSketchPoint ATopLeft, TSketchPoint ABottomRight, int APen, int ABrush) {
  TSketchItem I;
  I.Kind = TSketchItem::skRect;
  I.Pen = APen;
  I.Brush = ABrush;
  I.Points = {ATopLeft, ABottomRight};
  Items.push_back(std::move(I));
}

void TSketch::Text(TSketchPoint AAt, std::string AText, int AFont, TSketchAlign AHAlign,
                   TSketchAlign AVAlign) {
  TSketchItem I;
  I.Kind = TSketchItem::skText;
  I.Font = AFont;
  I.Points = {AAt};
  I.Text = std::move(AText);
  I.HAlign = AHAlign;
  I.VAlign = AVAlign;
  Items.push_back(std::move(I));
}

void TSketch::Image(int AImageId, TSketchPoint ATopLeft, TSketchPoint ABottomRight) {
  TSketchItem I;
  I.Kind = TSketchItem::skImage;
  I.ImageId = AImageId;
  I.Points = {ATopLeft, ABottomRight};
  Items.push_back(std::move(I));
}

void TSketch::ArrowHead(TSketchPoint AFrom, TSketchPoint ATip, double ALength, double AHalfWidth,
                        int APen, int ABrush) {
  const double Dx = ATip.X - AFrom.X;
  const double Dy = ATip.Y - AFrom.Y;
  const double Length = std::hypot(Dx, Dy);
  // Nothing is added when the two points coincide; the negated test also rejects a NaN length.
  if (!(Length > 0))
    return;
  const double Ux = Dx / Length;
  const double Uy = Dy / Length;
  // Base lies ALength back from the tip along the direction, and the two corners sit AHalfWidth to
  // either side across it. From (0,0) to a tip at (10,0), with length 4 and half width 2, the
  // triangle is (10,0), (6,2), (6,-2).
  const TSketchPoint Base{ATip.X - Ux * ALength, ATip.Y - Uy * ALength};
  Polygon({ATip,
           {Base.X - Uy * AHalfWidth, Base.Y + Ux * AHalfWidth},
           {Base.X + Uy * AHalfWidth, Base.Y - Ux * AHalfWidth}},
          APen, ABrush);
}

// The pointers go into Items and become invalid once Items reallocates on a later append.
std::vector<const TSketchItem*> TSketch::ItemsOf(TSketchItem::TKind AKind) const {
  std::vector<const TSketchItem*> Found;
  for (const TSketchItem& I : Items)
    if (I.Kind == AKind)
      Found.push_back(&I);
  return Found;
}

const TSketchItem* TSketch::FindText(const std::string& AText) const {
  for (const TSketchItem& I : Items)
    if (I.Kind == TSketchItem::skText && I.Text == AText)
      return &I;
  return nullptr;
}

} // namespace strovia
