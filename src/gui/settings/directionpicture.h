#pragma once

#include <QImage>
#include <QWidget>

namespace strovia {

// The motor direction picture of the global settings dialog: the motor's
// direction image at (20, 20), turned about the centre of the box by the
// mounting angle, so that the picture shows the axis as it is mounted.
class TDirectionPicture : public QWidget {
  Q_OBJECT
public:
  explicit TDirectionPicture(QWidget* AParent = nullptr);
  void SetPicture(const QImage& AImage, double AAngle);
  const QImage& GetImage() const { return FImage; }
  double GetAngle() const { return FAngle; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  QImage FImage;
  double FAngle = 0.0; // rad
};

} // namespace strovia
