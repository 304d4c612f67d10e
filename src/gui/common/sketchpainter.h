#pragma once

#include "analysis/editors/sketch.h"

#include <QImage>
#include <QMap>
#include <QWidget>

class QPainter;

namespace strovia {

// Paints a sketch with QPainter in the sketch's own pixel coordinates (the
// caller sets up any scaling). Images are looked up by their sketch id; a
// missing one is left out.
void PaintSketch(QPainter& APainter, const TSketch& ASketch, const QMap<int, QImage>& AImages = {});

// A widget that shows one sketch. With fitting on, the sketch is scaled
// uniformly to the widget and centred, so a fixed-size drawing stays
// readable at any size; otherwise it is painted at 1:1.
class TSketchView : public QWidget {
  Q_OBJECT
public:
  explicit TSketchView(QWidget* AParent = nullptr);

  void SetSketch(TSketch ASketch);
  const TSketch& GetSketch() const { return FSketch; }
  void SetImages(QMap<int, QImage> AImages);
  void SetFitToWidget(bool AFit);

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TSketch FSketch;
  QMap<int, QImage> FImages;
  bool FFit = true;
};

} // namespace strovia
