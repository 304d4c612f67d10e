/*
 * Shows an image turned about the widget centre by an angle in radians. SetPicture repaints only
 * when the image or the angle changes. The size hint leaves 20 pixels on each side, which matches
 * the (20, 20) drawing offset.
 */
#include "gui/settings/directionpicture.h"

#include <QPainter>
#include <numbers>

namespace strovia {

TDirectionPicture::TDirectionPicture(QWidget* AParent) : QWidget(AParent) {
  setAccessibleName(QStringLiteral("Motor direction"));
}

void TDirectionPicture::SetPicture(const QImage& AImage, double AAngle) {
  if (AImage == FImage && AAngle == FAngle)
    return;
  FImage = AImage;
  FAngle = AAngle;
  update();
}

QSize TDirectionPicture::sizeHint() const {
  return FImage.isNull() ? QSize(240, 240) : FImage.size() + QSize(40, 40);
}

void TDirectionPicture::paintEvent(QPaintEvent*) {
  if (FImage.isNull())
    return;
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF Centre = QRectF(rect()).center();
  Painter.translate(Centre);
  // Screen y points down, so turning by -angle shows a positive angle
  // counter-clockwise.
  Painter.rotate(-FAngle * 180.0 / std::numbers::pi);
  Painter.translate(-Centre);
  Painter.drawImage(QPointF(20, 20), FImage);
}

} // namespace strovia
