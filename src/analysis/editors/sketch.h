#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

// A small vector drawing made of numbered pens, brushes and fonts and a list
// of items in drawing order, in pixels of a surface of a given size. The
// explanatory graphics of the dialogs are computed as sketches without any
// window system; the user-interface layer paints them.
struct TSketchPoint {
  double X = 0;
  double Y = 0;
};

struct TSketchPen {
  double Width = 1;
  std::uint32_t Rgb = 0; // 0xRRGGBB
  bool Dashed = false;
};

struct TSketchBrush {
  std::uint32_t Rgb = 0;
  bool Hatched = false; // diagonal hatching in the colour, else solid
};

struct TSketchFont {
  double PointSize = 10;
  std::uint32_t Rgb = 0;
  bool Bold = false;
};

enum class TSketchAlign { Start, Centre, End };

struct TSketchItem {
  enum TKind {
    skLine,     // Points[0] to Points[1]
    skPolyline, // through Points
    skPolygon,  // closed and filled with the brush, outlined with the pen
    skCircle,   // centre Points[0], Radius
    skRect,     // Points[0] top left, Points[1] bottom right
    skText,     // at Points[0], aligned by HAlign/VAlign
    skImage,    // ImageId into the rectangle Points[0]..Points[1]
  };
  TKind Kind = skLine;
  int Pen = -1;   // -1: no outline
  int Brush = -1; // -1: not filled
  int Font = -1;
  std::vector<TSketchPoint> Points;
  double Radius = 0;
  std::string Text;
  TSketchAlign HAlign = TSketchAlign::Start;
  TSketchAlign VAlign = TSketchAlign::Start;
  int ImageId = -1;
};

struct TSketch {
  double Width = 0;
  double Height = 0;
  std::vector<TSketchPen> Pens;
  std::vector<TSketchBrush> Brushes;
  std::vector<TSketchFont> Fonts;
  std::vector<TSketchItem> Items;

  void Line(TSketchPoint A, TSketchPoint B, int APen);
  void Polyline(std::vector<TSketchPoint> APoints, int APen);
  void Polygon(std::vector<TSketchPoint> APoints, int APen, int ABrush);
  void Circle(TSketchPoint ACentre, double ARadius, int APen, int ABrush);
  void Rect(TSketchPoint ATopLeft, TSketchPoint ABottomRight, int APen, int ABrush);
  void Text(TSketchPoint AAt, std::string AText, int AFont, TSketchAlign AHAlign,
            TSketchAlign AVAlign);
  void Image(int AImageId, TSketchPoint ATopLeft, TSketchPoint ABottomRight);
  // A filled arrow head with its tip at ATip, pointing away from AFrom.
  void ArrowHead(TSketchPoint AFrom, TSketchPoint ATip, double ALength, double AHalfWidth, int APen,
                 int ABrush);
  // The items of a kind, for tests and for renderers that want them.
  std::vector<const TSketchItem*> ItemsOf(TSketchItem::TKind AKind) const;
  // The first text item with exactly this text, or null.
  const TSketchItem* FindText(const std::string& AText) const;
};

} // namespace strovia
