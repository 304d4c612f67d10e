/*
 * A picture is an inline element holding an image and a requested box size. Layout reports the box
 * size after a zero side has been resolved. Drawing goes through the static DrawImage, which other
 * code can call to draw any image the way a picture does. DrawImage fits the image into the box,
 * converts it to device coordinates through the context, and rotates it about the box's centre.
 */
#include "drawing/plpicture.h"

#include "drawing/plcontext.h"

#include <QPainter>
#include <cmath>

namespace strovia {

TPLPicture::TPLPicture(QImage AImage, int AWidth, int AHeight)
    : FImage(std::move(AImage)), FWidth(AWidth), FHeight(AHeight) {}

// Negative sizes count as 0. Example: a 400×200 image with width 0 and height 100 gives width
// round(100·400/200) = 200. With both sides 0, or a null or empty image, the box stays as given.
QSize TPLPicture::GetSize() const {
  int Width = std::max(0, FWidth);
  int Height = std::max(0, FHeight);
  if (!FImage.isNull() && FImage.width() > 0 && FImage.height() > 0) {
    if (Width == 0 && Height > 0)
      Width = static_cast<int>(std::lround(double(Height) * FImage.width() / FImage.height()));
    else if (Height == 0 && Width > 0)
      Height = static_cast<int>(std::lround(double(Width) * FImage.height() / FImage.width()));
  }
  return {Width, Height};
}

// The available width is ignored, so a picture never shrinks to fit its line.
QSize TPLPicture::Layout(const TPLLayoutEnv&, int) {
  return GetSize();
}

void TPLPicture::Draw(const TPLDocument&, TPLContext& ACtx, const QRect& ARect) const {
  DrawImage(ACtx, FImage, ARect, FRotation, FKeepAspect, FAlignment);
}

void TPLPicture::DrawImage(TPLContext& ACtx, const QImage& AImage, const QRect& ARect,
                           double ARotation, bool AKeepAspect, Qt::Alignment AAlignment) {
  // Nothing is drawn for a null image or an empty box.
  if (AImage.isNull() || ARect.isEmpty())
    return;
  QRectF Target(ARect);
  // The image is scaled to fit inside the box, and the leftover space is shared out by the
  // alignment flags; without a flag it sits left or top. Example: a 400×200 image in a 300×300 box
  // becomes 300×150, and AlignVCenter moves it down 75.
  if (AKeepAspect) {
    QSizeF Size = QSizeF(AImage.size()).scaled(Target.size(), Qt::KeepAspectRatio);
    double X = Target.left();
    double Y = Target.top();
    if (AAlignment & Qt::AlignHCenter)
      X += (Target.width() - Size.width()) / 2;
    else if (AAlignment & Qt::AlignRight)
      X += Target.width() - Size.width();
    if (AAlignment & Qt::AlignVCenter)
      Y += (Target.height() - Size.height()) / 2;
    else if (AAlignment & Qt::AlignBottom)
      Y += Target.height() - Size.height();
    Target = QRectF(QPointF(X, Y), Size);
  }
  const QRectF Device = ACtx.LcToDc(Target);
  QPainter& Painter = *ACtx.GetPainter();
  // save and restore keep the render hint and the rotation from leaking into later drawing.
  Painter.save();
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (ARotation == 0) {
    Painter.drawImage(Device, AImage);
    Painter.restore();
    return;
  }
  // Rotation about the box's centre; Qt turns clockwise on a y-down device.
  const QPointF Centre = ACtx.LcToDc(QRectF(ARect).center());
  Painter.translate(Centre);
  Painter.rotate(-ARotation);
  Painter.drawImage(Device.translated(-Centre), AImage);
  Painter.restore();
}

} // namespace strovia
