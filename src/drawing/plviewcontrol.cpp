/*
 * Keeps a view's scale, client size and scroll offset, and converts between device pixels and the
 * document's logical units. The scale is PixBase divided by LogBase, and the scroll offset is
 * subtracted after scaling. The same mapping feeds the render context, the paint and the point
 * conversions.
 */
#include "drawing/plviewcontrol.h"

#include "drawing/pldocument.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace strovia {

int PixelsPerCentimetre(double ADotsPerInch) {
  // For example, 96 dpi gives 96 / 2.54 = 37.8, which rounds to 38.
  return static_cast<int>(std::lround(ADotsPerInch / 2.54));
}

void TPLViewControl::Setup(int ALogBase, int APixBase) {
  // The clamp keeps the scale computation from dividing by zero; Setup(1000, 38) gives 0.038
  // pixels per logical unit.
  FLogBase = std::max(1, ALogBase);
  FPixBase = std::max(1, APixBase);
  FSetupPending = FClientSize.isEmpty();
  if (!FSetupPending)
    FScale = double(FPixBase) / FLogBase;
}

void TPLViewControl::SetClientSize(QSize APixels) {
  FClientSize = APixels;
  if (FSetupPending && !FClientSize.isEmpty()) {
    FScale = double(FPixBase) / FLogBase;
    FSetupPending = false;
  }
  if (FOnResize)
    FOnResize(*this);
}

int TPLViewControl::GetLogicalWidth() const {
  // For example, 760 pixels at a scale of 0.038 give 20000 logical units.
  return static_cast<int>(std::lround(FClientSize.width() / FScale));
}

int TPLViewControl::GetLogicalHeight() const {
  return static_cast<int>(std::lround(FClientSize.height() / FScale));
}

QSize TPLViewControl::GetDocumentPixelSize() const {
  if (FDocument == nullptr)
    return {};
  // The size is rounded up so the scroll range covers the whole page: 30000 units at 0.038 give
  // 1140 pixels.
  return {static_cast<int>(std::ceil(FDocument->GetPageWidth() * FScale)),
          static_cast<int>(std::ceil(FDocument->GetPageHeight() * FScale))};
}

std::unique_ptr<TPLContext> TPLViewControl::CreateContext() const {
  auto Ctx = std::make_unique<TPLContext>(*FDevice, FScale, FScale);
  // Logical points are shifted up and left by the scroll offset, matching LogicalToDevice.
  Ctx->SetOrigin(-QPointF(FScroll));
  return Ctx;
}

void TPLViewControl::Render() {
  if (FDevice == nullptr || FDocument == nullptr)
    return;
  FDocument->Render(*CreateContext());
}

void TPLViewControl::Paint(QPainter& APainter) {
  if (FDocument == nullptr)
    return;
  DrawDocumentScaled(APainter, *FDocument, QRectF(QPointF(0, 0), QSizeF(FClientSize)), FScale,
                     FScroll, FPage);
}

QPointF TPLViewControl::DeviceToLogical(QPointF APoint) const {
  return (APoint + QPointF(FScroll)) / FScale;
}

QPointF TPLViewControl::LogicalToDevice(QPointF APoint) const {
  return APoint * FScale - QPointF(FScroll);
}

void DrawDocumentScaled(QPainter& APainter, const TPLDocument& ADoc, const QRectF& ATarget,
                        double AScale, QPointF AScroll, int APage, TPLSampleMode AMode) {
  TPLContext Ctx(*APainter.device(), AScale, AScale);
  Ctx.SetOrigin(ATarget.topLeft() - AScroll);
  Ctx.SetSampleMode(AMode);
  Ctx.SetPainter(&APainter);
  // The painter is saved and restored so the clip does not stay on the caller's painter.
  APainter.save();
  APainter.setClipRect(ATarget, Qt::IntersectClip);
  APainter.fillRect(Ctx.LcToDc(QRectF(0, 0, ADoc.GetPageWidth(), ADoc.GetPageHeight())), Qt::white);
  ADoc.DrawPage(Ctx, APage);
  APainter.restore();
}

} // namespace strovia
