#pragma once

#include "drawing/pldefs.h"
#include "drawing/report/layoutscene.h"

#include <QLineF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <vector>

namespace strovia {

class TPLContext;

// A text of the layout drawing as placed: its rectangle (logical units)
// and the position of its baseline's start.
struct TLayoutLabel {
  QString Text;
  QRect Rect;
  bool Bold = false;
};

// The layout drawing of a scene placed into a rectangle of a document:
// title, the dimension lines above the pictures, the fixed part with the
// moving part at its lowest and highest position on one axis, the
// reference position, the dimension lines below and a note. The axis is
// scaled to the rectangle's width; rows of text keep their size unless the
// rectangle is too small for them, in which case every text shrinks alike,
// so no label ever leaves the rectangle or meets another.
class TLayoutDrawing {
public:
  // A new scene; lay it out before drawing it.
  void SetScene(TLayoutScene AScene);
  const TLayoutScene& GetScene() const { return FScene; }
  void SetShowTitle(bool AShow) { FShowTitle = AShow; }
  // Centred in the rectangle (a view) or from its top (a page, where the
  // legal text follows below).
  void SetCentred(bool ACentred) { FCentred = ACentred; }

  // Places everything into ARect (logical units) with ACtx's text metrics.
  void Layout(TPLContext& ACtx, const QRect& ARect);
  // Paints the last layout; ACtx carries the painter.
  void Draw(TPLContext& ACtx) const;

  // Results of the last layout.
  const std::vector<TLayoutLabel>& GetLabels() const { return FLabels; }
  // The solid lines (dimension lines with their end marks) and the
  // dash-dotted ones (the axis through the pictures, the reference line).
  const std::vector<QLineF>& GetLines() const { return FLines; }
  const std::vector<QLineF>& GetCentreLines() const { return FCentreLines; }
  int GetFontHeight() const { return FFont.Height; }
  // Page x of an axis position (metres).
  double AxisToPage(double APosition) const {
    return FAxisLeft + (APosition - FScene.Min) * FScale;
  }
  QRect GetPictureRow() const { return FPictureRow; }

  // Text heights of the drawing at full size.
  static constexpr int NormalFontHeight = 300;
  static constexpr int TitleFontHeight = 380;

private:
  struct TPlacedPart {
    QRectF Rect; // the whole picture (or box) in page units
    bool Stator;
    bool Light;
    const TLayoutPart* Part;
  };
  void PlacePart(const TLayoutPart& APart, double AShift, bool ALight, double APixelScale);
  void PlaceDimension(TPLContext& ACtx, const TLayoutDimension& ADimension, int ATop);
  TLayoutLabel& AddLabel(TPLContext& ACtx, const QString& AText, bool ABold, int ALeft, int ATop);

  TLayoutScene FScene;
  bool FShowTitle = true;
  bool FCentred = true;
  QRect FRect;
  TPLFontDef FFont;
  TPLFontDef FTitleFont;
  double FScale = 1; // page units per metre
  double FAxisLeft = 0;
  int FAxisY = 0;
  QRect FPictureRow;
  std::vector<TLayoutLabel> FLabels;
  std::vector<QLineF> FLines;
  // Filled arrow heads (page units).
  std::vector<QPolygonF> FArrows;
  // The lines drawn dash-dotted (the axis and the reference line).
  std::vector<QLineF> FCentreLines;
  std::vector<TPlacedPart> FParts;
};

} // namespace strovia
