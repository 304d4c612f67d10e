/*
 * Sizes, places and paints a frame around its flow. Layout picks the outer width, lays the content
 * out in the client area inside the border spaces and derives the height. Place stores the frame's
 * rectangle and then places the content, and Draw paints the background, the clipped content and
 * the edge lines. The client size and content height come from the last Layout, so Layout must run
 * before the other two.
 */
#include "drawing/plframe.h"

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/pllayout.h"

#include <QPainter>

namespace strovia {

TPLFrame::TPLFrame(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}

TPLFrame::~TPLFrame() = default;

void TPLFrame::SetBounds(int AWidth, int AHeight) {
  FWidth = AWidth;
  FHeight = AHeight;
}

void TPLFrame::SetBorderSpace(int ALeft, int ATop, int ARight, int ABottom) {
  FSpaceLeft = ALeft;
  FSpaceTop = ATop;
  FSpaceRight = ARight;
  FSpaceBottom = ABottom;
}

void TPLFrame::SetBorderPens(int ALeft, int ATop, int ARight, int ABottom) {
  FPenLeft = ALeft;
  FPenTop = ATop;
  FPenRight = ARight;
  FPenBottom = ABottom;
}

int TPLFrame::GetClientWidth() const {
  // Reads the last layout size, so it is 0 before Layout has run, and also 0 when the border
  // spaces exceed the frame.
  return std::max(0, FLayoutSize.width() - FSpaceLeft - FSpaceRight);
}

int TPLFrame::GetClientHeight() const {
  return std::max(0, FLayoutSize.height() - FSpaceTop - FSpaceBottom);
}

QRect TPLFrame::GetPlacedClientRect() const {
  const QRect& Outer = GetPlacedRect();
  return {Outer.left() + FSpaceLeft, Outer.top() + FSpaceTop, GetClientWidth(), GetClientHeight()};
}

QSize TPLFrame::Layout(const TPLLayoutEnv& AEnv, int AAvailableWidth) {
  // Example: no fixed size, 9000 offered and 100 of space on each side give a client area 8800
  // wide and 0 high; content 500 high then makes the frame 700 high.
  const int Width = FWidth > 0 ? FWidth : std::max(0, AAvailableWidth);
  const int ClientWidth = std::max(0, Width - FSpaceLeft - FSpaceRight);
  const int ClientHeight = FHeight > 0 ? std::max(0, FHeight - FSpaceTop - FSpaceBottom) : 0;
  FContentHeight = LayoutContent(AEnv, ClientWidth, ClientHeight);
  const int Height = FHeight > 0 ? FHeight : FContentHeight + FSpaceTop + FSpaceBottom;
  FLayoutSize = QSize(Width, Height);
  return FLayoutSize;
}

int TPLFrame::LayoutContent(const TPLLayoutEnv& AEnv, int AClientWidth, int) {
  FContent = LayoutFlow(*this, AEnv, AClientWidth);
  return BlockListHeight(FContent);
}

void TPLFrame::Place(int APage, const QRect& ARect) {
  TPLInline::Place(APage, ARect);
  PlaceContent(APage, GetPlacedClientRect());
}

namespace {

int AlignOffset(TPLVAlign AAlign, int AFree) {
  // Content taller than the client area gets no offset and stays at the top. Centred, a client
  // 1000 high with content 600 high gives an offset of 200.
  if (AFree <= 0)
    return 0;
  switch (AAlign) {
  case TPLVAlign::Top:
    return 0;
  case TPLVAlign::Center:
    return AFree / 2;
  case TPLVAlign::Bottom:
    return AFree;
  }
  return 0;
}

} // namespace

void TPLFrame::PlaceContent(int APage, const QRect& AClient) {
  PlaceBlockList(FContent, APage,
                 AClient.topLeft() +
                     QPoint(0, AlignOffset(FVAlign, AClient.height() - FContentHeight)));
}

void TPLFrame::Draw(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& ARect) const {
  DrawBackground(ADoc, ACtx, ARect);
  // Built from the ARect given rather than the stored layout size, so the frame fills whatever
  // rectangle the caller hands it.
  const QRect Client(ARect.left() + FSpaceLeft, ARect.top() + FSpaceTop,
                     std::max(0, ARect.width() - FSpaceLeft - FSpaceRight),
                     std::max(0, ARect.height() - FSpaceTop - FSpaceBottom));
  QPainter& Painter = *ACtx.GetPainter();
  Painter.save();
  if (FClip)
    Painter.setClipRect(ACtx.LcToDc(QRectF(Client)), Qt::IntersectClip);
  DrawContent(ADoc, ACtx, Client);
  Painter.restore();
  // Borders come after the restore so the client clip cannot cut them, and they paint over the
  // content.
  DrawBorders(ADoc, ACtx, ARect);
}

void TPLFrame::DrawContent(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AClient) const {
  DrawBlockList(FContent, ADoc, ACtx,
                AClient.topLeft() +
                    QPoint(0, AlignOffset(FVAlign, AClient.height() - FContentHeight)));
}

void TPLFrame::DrawBackground(const TPLDocument& ADoc, TPLContext& ACtx,
                              const QRect& AOuter) const {
  if (FBrush < 0)
    return;
  const TPLBrushDef& Brush = ADoc.GetBrush(FBrush);
  ACtx.GetPainter()->fillRect(ACtx.LcToDc(QRectF(AOuter)), QBrush(Brush.Color, Brush.Style));
}

void TPLFrame::DrawBorders(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AOuter) const {
  QPainter& Painter = *ACtx.GetPainter();
  const double Left = ACtx.LcToDcX(AOuter.left());
  const double Top = ACtx.LcToDcY(AOuter.top());
  // The outer edge is left plus width, not QRect::right(), which lies one unit inside the
  // rectangle.
  const double Right = ACtx.LcToDcX(AOuter.left() + AOuter.width());
  const double Bottom = ACtx.LcToDcY(AOuter.top() + AOuter.height());
  const auto Edge = [&](int APen, QPointF AFrom, QPointF ATo) {
    // Each side with pen -1 is skipped on its own, and the other sides still appear.
    if (APen < 0)
      return;
    Painter.setPen(ACtx.MakePen(ADoc.GetPen(APen)));
    Painter.drawLine(AFrom, ATo);
  };
  Edge(FPenLeft, {Left, Top}, {Left, Bottom});
  Edge(FPenTop, {Left, Top}, {Right, Top});
  Edge(FPenRight, {Right, Top}, {Right, Bottom});
  Edge(FPenBottom, {Left, Bottom}, {Right, Bottom});
}

} // namespace strovia
