/*
 * Lays out and paints the layout drawing of a TLayoutScene. SetScene stores the scene and drops
 * earlier results. Layout picks one font height for all texts from the rectangle, fixes the axis
 * scale and the picture row, and fills the label, line, arrow, centre-line and part lists from top
 * to bottom. Draw only paints those lists, so a Layout with the current scene must come first.
 * AxisToPage turns metres into page x from FAxisLeft and FScale, which PlacePart and
 * PlaceDimension both use.
 */
#include "drawing/report/layoutdrawing.h"

#include "drawing/plcontext.h"
#include "drawing/plpicture.h"
#include "drawing/textcodec.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace strovia {

namespace {

// Heights of the rows in font heights.
constexpr double DimensionRow = 2.1;
constexpr double ReferenceRow = 1.9;
constexpr double NoteRow = 1.6;
constexpr double TitleRow = 1.7;
constexpr double MinPictureRow = 4.0;
// Texts stop shrinking at this height, even when the rows then overflow the rectangle.
constexpr int MinFontHeight = 40;

// Picture sizes assumed where the archive has no picture (pixels).
constexpr int BoxStatorHeight = 100;
constexpr int BoxSliderHeight = 40;

int Round(double AValue) {
  return static_cast<int>(std::lround(AValue));
}

// A part without a picture becomes a box 100 pixels high for a stator or 40 for a slider.
// PixelAxis puts its axis at half that height, so boxes sit centred on the axis.
int PixelHeight(const TLayoutPart& APart) {
  return APart.Image.isNull() ? (APart.IsStator ? BoxStatorHeight : BoxSliderHeight)
                              : APart.Image.height();
}

int PixelAxis(const TLayoutPart& APart) {
  return APart.Image.isNull() ? PixelHeight(APart) / 2 : APart.PixAxis;
}

} // namespace

// Clearing the results keeps Draw from painting the old scene's geometry; Layout must run before
// the next Draw.
void TLayoutDrawing::SetScene(TLayoutScene AScene) {
  FScene = std::move(AScene);
  FLabels.clear();
  FLines.clear();
  FArrows.clear();
  FCentreLines.clear();
  FParts.clear();
}

// The size comes from ACtx's metrics for the chosen font, so FFont and FTitleFont need their final
// heights first. The returned reference lives in FLabels and holds only until the next label is
// added.
TLayoutLabel& TLayoutDrawing::AddLabel(TPLContext& ACtx, const QString& AText, bool ABold,
                                       int ALeft, int ATop) {
  const TPLFontDef& Font = ABold ? FTitleFont : FFont;
  TLayoutLabel& Label = FLabels.emplace_back();
  Label.Text = AText;
  Label.Bold = ABold;
  Label.Rect = QRect(ALeft, ATop, ACtx.TextWidth(Font, AText), ACtx.TextHeight(Font));
  return Label;
}

void TLayoutDrawing::PlacePart(const TLayoutPart& APart, double AShift, bool ALight,
                               double APixelScale) {
  // AShift moves both ends, so one TLayoutPart serves for the moving part's low and high
  // positions.
  const double Left = AxisToPage(APart.Back + AShift);
  const double Right = AxisToPage(APart.Front + AShift);
  // The picture's axis row PixAxis lands on FAxisY, and the same pixel scale sets every part's
  // height.
  const double Top = FAxisY - PixelAxis(APart) * APixelScale;
  const double Height = PixelHeight(APart) * APixelScale;
  QRectF Rect(Left, Top, Right - Left, Height);
  if (!APart.Image.isNull()) {
    // The picture reaches beyond the part's ends by its margins.
    const double PerPixel = (Right - Left) / (APart.PixFront - APart.PixBack);
    Rect = QRectF(Left - APart.PixBack * PerPixel, Top, APart.Image.width() * PerPixel, Height);
  }
  // The pointer refers to APart, which from Layout lies in FScene and must stay there while the
  // part is drawn.
  FParts.push_back({Rect, APart.IsStator, ALight, &APart});
}

void TLayoutDrawing::PlaceDimension(TPLContext& ACtx, const TLayoutDimension& ADimension,
                                    int ATop) {
  const int F = FFont.Height;
  const QString Text = ToQString(ADimension.Caption);
  // Sorting lets a dimension be given in either direction.
  const double From = AxisToPage(std::min(ADimension.From, ADimension.To));
  const double To = AxisToPage(std::max(ADimension.From, ADimension.To));
  const int Width = ACtx.TextWidth(FFont, Text);
  const int Margin = Round(0.7 * F);
  // The caption is centred over the span and kept within the margins. When it is wider than the
  // room, the upper bound rises to the lower one, so it starts at the left margin.
  const int Left = std::clamp(Round((From + To - Width) / 2), FRect.left() + Margin,
                              std::max(FRect.left() + Margin, FRect.right() - Margin - Width));
  AddLabel(ACtx, Text, false, Left, ATop);

  // The line lies 1.55 font heights below the caption's top, within the 2.1-height row, and the
  // end ticks reach 0.35 F above and below it.
  const double Y = ATop + 1.55 * F;
  const double Tick = 0.35 * F;
  const double Arrow = 0.45 * F;
  const double Half = 0.15 * F;
  FLines.emplace_back(From, Y - Tick, From, Y + Tick);
  FLines.emplace_back(To, Y - Tick, To, Y + Tick);
  // A span under one page unit keeps only its two ticks.
  if (To - From < 1)
    return;
  // A head's tip lies at ATip and its base Arrow units behind; ADirection +1 points it right, -1
  // left.
  const auto Head = [&](double ATip, double ADirection) {
    FArrows.push_back(QPolygonF({QPointF(ATip, Y), QPointF(ATip - ADirection * Arrow, Y - Half),
                                 QPointF(ATip - ADirection * Arrow, Y + Half)}));
  };
  // At F 300, Arrow is 135, so spans of 337.5 units or more hold both heads inside.
  if (To - From >= 2.5 * Arrow) {
    FLines.emplace_back(From, Y, To, Y);
    Head(From, -1);
    Head(To, 1);
  } else {
    // Too short for the arrows inside: they point at the marks from outside.
    FLines.emplace_back(From - 1.6 * Arrow, Y, To + 1.6 * Arrow, Y);
    Head(From, 1);
    Head(To, -1);
  }
}

// Clears the previous results and rebuilds them all for ARect.
void TLayoutDrawing::Layout(TPLContext& ACtx, const QRect& ARect) {
  FRect = ARect;
  FLabels.clear();
  FLines.clear();
  FArrows.clear();
  FCentreLines.clear();
  FParts.clear();

  std::vector<QString> Texts;
  if (!FScene.Valid) {
    Texts.push_back(ToQString(FScene.Message));
  } else {
    for (const TLayoutDimension& Dimension : FScene.Dimensions)
      Texts.push_back(ToQString(Dimension.Caption));
    Texts.push_back(ToQString(FScene.ReferenceCaption));
    Texts.push_back(ToQString(FScene.Note));
  }

  // One scale for every text: the widest must fit across, and the rows with
  // the smallest picture row must fit from top to bottom.
  FFont = TPLFontDef{QStringLiteral("Arial"), NormalFontHeight};
  FTitleFont = TPLFontDef{QStringLiteral("Arial"), TitleFontHeight, true};
  int Widest = 1;
  for (const QString& Text : Texts)
    Widest = std::max(Widest, ACtx.TextWidth(FFont, Text));
  const bool Title = FScene.Valid && FShowTitle && !FScene.Title.empty();
  const QString TitleText = ToQString(FScene.Title);
  const double TitleRatio = double(TitleFontHeight) / NormalFontHeight;
  // The title's width is expressed at normal height, because it shrinks in step with the normal
  // font.
  if (Title)
    Widest = std::max(Widest, Round(ACtx.TextWidth(FTitleFont, TitleText) / TitleRatio));
  double Rows = 0;
  // Rows are counted in normal font heights, and the title row is weighted by TitleRatio. Four
  // dimensions plus a title give 4×2.1+1.9+1.6+4.0+1.7×380/300 ≈ 18.05.
  if (FScene.Valid)
    Rows = DimensionRow * FScene.Dimensions.size() + ReferenceRow + NoteRow + MinPictureRow +
           (Title ? TitleRow * TitleRatio : 0);
  else
    Rows = 1;
  // The margins are 0.7 font heights on each side.
  const double FitWidth = ARect.width() / (double(Widest) / NormalFontHeight + 1.4);
  const double FitHeight = ARect.height() / (Rows + 1.4);
  // The height is at most NormalFontHeight and at least MinFontHeight.
  const int Height = std::max(
      MinFontHeight,
      static_cast<int>(std::floor(std::min({double(NormalFontHeight), FitWidth, FitHeight}))));
  FFont.Height = Height;
  FTitleFont.Height = Round(Height * TitleRatio);
  const int F = Height;
  const int Margin = Round(0.7 * F);

  // An invalid scene shows only its message, centred in ARect.
  if (!FScene.Valid) {
    const int Width = ACtx.TextWidth(FFont, Texts.front());
    AddLabel(ACtx, Texts.front(), false, ARect.center().x() - Width / 2,
             ARect.center().y() - F / 2);
    return;
  }

  // Along the axis: the whole extent with a little room at both ends.
  const int Inner = std::max(1, ARect.width() - 2 * Margin);
  // Three percent of the inner width stays free at each end; the 1e-6 floor keeps a zero extent
  // from dividing by zero.
  const double Pad = 0.03 * Inner;
  const double Span = std::max(FScene.Max - FScene.Min, 1e-6);
  FScale = (Inner - 2 * Pad) / Span;
  FAxisLeft = ARect.left() + Margin + Pad;

  // Across: the fixed part's picture keeps its aspect where there is room.
  const TLayoutPart& Fixed = FScene.Fixed;
  const TLayoutPart& Moving = FScene.Moving;
  const int PixAbove = std::max(PixelAxis(Fixed), PixelAxis(Moving));
  const int PixBelow =
      std::max(PixelHeight(Fixed) - PixelAxis(Fixed), PixelHeight(Moving) - PixelAxis(Moving));
  // A box counts as 320 pixels long. Natural is the picture-row height that keeps the fixed part's
  // aspect: page length over pixel length, times the total pixel height.
  const double FixedPixels = Fixed.Image.isNull() ? 320.0 : double(Fixed.PixFront - Fixed.PixBack);
  const double Natural = (Fixed.Front - Fixed.Back) * FScale / FixedPixels * (PixAbove + PixBelow);
  // The picture row is at least MinPictureRow font heights, and at most the room left by the text
  // rows and margins when that room is larger.
  const int RowsHeight = Round(F * (Rows - MinPictureRow));
  const int Room = ARect.height() - 2 * Margin - RowsHeight;
  const int PictureRow =
      Round(std::clamp(Natural, MinPictureRow * F, std::max(MinPictureRow * F, double(Room))));
  // One factor for both parts keeps their pixel heights in proportion.
  const double PixelScale = double(PictureRow) / (PixAbove + PixBelow);
  const int Content = RowsHeight + PictureRow;
  // Centred content never starts above the top margin.
  int Y = ARect.top() + (FCentred ? std::max(Margin, (ARect.height() - Content) / 2) : Margin);

  if (Title) {
    const int Width = ACtx.TextWidth(FTitleFont, TitleText);
    AddLabel(ACtx, TitleText, true, std::max(ARect.left() + Margin, ARect.center().x() - Width / 2),
             Y);
    Y += Round(TitleRow * FTitleFont.Height);
  }
  for (const TLayoutDimension& Dimension : FScene.Dimensions)
    if (Dimension.Above) {
      PlaceDimension(ACtx, Dimension, Y);
      Y += Round(DimensionRow * F);
    }

  FPictureRow = QRect(ARect.left(), Y, ARect.width(), PictureRow);
  // PixAbove is the larger reach above the axis of the two parts, so neither picture leaves the
  // row at its top.
  FAxisY = Y + Round(PixAbove * PixelScale);
  // Sliders first: a stator's picture covers the part of the slider inside it.
  const bool FixedFirst = !Fixed.IsStator;
  if (FixedFirst)
    PlacePart(Fixed, 0, false, PixelScale);
  // The high position goes first, so the solid low one is painted over the light one.
  PlacePart(Moving, FScene.MovingHigh, true, PixelScale);
  PlacePart(Moving, FScene.MovingLow, false, PixelScale);
  if (!FixedFirst)
    PlacePart(Fixed, 0, false, PixelScale);
  // The first centre line is the axis, which Draw paints grey; the reference line that follows is
  // painted red.
  FCentreLines.emplace_back(ARect.left() + Margin, FAxisY, ARect.right() - Margin, FAxisY);
  Y += PictureRow;

  // The reference position: a line down from the pictures, its label beside.
  const double Reference = AxisToPage(FScene.Reference);
  const QString ReferenceText = ToQString(FScene.ReferenceCaption);
  const int ReferenceWidth = ACtx.TextWidth(FFont, ReferenceText);
  const int LabelTop = Y + Round(0.45 * F);
  const int Gap = Round(0.3 * F);
  int ReferenceLeft = Round(Reference) + Gap;
  // The label goes right of the reference line, or left of it when it would pass the right margin,
  // but never past the left margin.
  if (ReferenceLeft + ReferenceWidth > ARect.right() - Margin)
    ReferenceLeft = std::max(ARect.left() + Margin, Round(Reference) - Gap - ReferenceWidth);
  AddLabel(ACtx, ReferenceText, false, ReferenceLeft, LabelTop);
  // The reference line runs from the picture row's top to the middle of its label.
  FCentreLines.emplace_back(Reference, FPictureRow.top(), Reference, LabelTop + F / 2);
  Y += Round(ReferenceRow * F);

  for (const TLayoutDimension& Dimension : FScene.Dimensions)
    if (!Dimension.Above) {
      PlaceDimension(ACtx, Dimension, Y);
      Y += Round(DimensionRow * F);
    }
  // The note comes last, 0.3 font heights below the final row.
  AddLabel(ACtx, ToQString(FScene.Note), false, ARect.left() + Margin, Y + Round(0.3 * F));
}

// Paints the parts, then the dimension lines and arrow heads, then the centre lines, then the
// labels, so text lies over everything. The painter's state is saved and restored around it.
void TLayoutDrawing::Draw(TPLContext& ACtx) const {
  QPainter& Painter = *ACtx.GetPainter();
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  const QColor Steel(120, 130, 140);
  for (const TPlacedPart& Placed : FParts) {
    // Light parts, the moving part at its high position, are painted at 35% opacity.
    Painter.setOpacity(Placed.Light ? 0.35 : 1.0);
    if (!Placed.Part->Image.isNull()) {
      TPLPicture::DrawImage(ACtx, Placed.Part->Image, Placed.Rect.toAlignedRect(), 0, false,
                            Qt::AlignCenter);
    } else {
      // A box gets a light grey for a stator or a steel colour for a slider, with a black outline.
      const QRectF Box = ACtx.LcToDc(Placed.Rect);
      Painter.fillRect(Box, Placed.Stator ? QColor(190, 196, 204) : Steel);
      Painter.setPen(ACtx.MakePen(0, Qt::black, Qt::SolidLine));
      Painter.setBrush(Qt::NoBrush);
      Painter.drawRect(Box);
    }
  }
  // Lines and text are always painted fully opaque.
  Painter.setOpacity(1.0);

  // Lines are kept in logical units and converted point by point to device coordinates.
  const auto Device = [&](const QLineF& ALine) {
    return QLineF(ACtx.LcToDc(ALine.p1()), ACtx.LcToDc(ALine.p2()));
  };
  const QColor Dimension(20, 40, 120);
  Painter.setPen(ACtx.MakePen(8, Dimension, Qt::SolidLine));
  for (const QLineF& Line : FLines)
    Painter.drawLine(Device(Line));
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(Dimension);
  for (const QPolygonF& Arrow : FArrows) {
    QPolygonF Points;
    for (const QPointF& Point : Arrow)
      Points << ACtx.LcToDc(Point);
    Painter.drawPolygon(Points);
  }
  Painter.setBrush(Qt::NoBrush);
  if (!FCentreLines.empty()) {
    Painter.setPen(ACtx.MakePen(0, QColor(90, 90, 90), Qt::DashDotLine));
    Painter.drawLine(Device(FCentreLines.front()));
    Painter.setPen(ACtx.MakePen(10, QColor(200, 30, 30), Qt::DashDotLine));
    for (std::size_t Index = 1; Index < FCentreLines.size(); ++Index)
      Painter.drawLine(Device(FCentreLines[Index]));
  }

  for (const TLayoutLabel& Label : FLabels) {
    const TPLFontDef& Font = Label.Bold ? FTitleFont : FFont;
    Painter.setFont(ACtx.GetFont(Font));
    Painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to the label's top.
    Painter.drawText(
        ACtx.LcToDc(QPointF(Label.Rect.left(), Label.Rect.top() + ACtx.TextAscent(Font))),
        Label.Text);
  }
  Painter.restore();
}

} // namespace strovia
