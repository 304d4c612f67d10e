#pragma once

#include "drawing/plviewcontrol.h"

#include <QWidget>

namespace strovia {

class TPLDocument;

// A widget that shows the first page of a drawing document at the screen's
// scale (1000 logical units, 1 cm, per PixelsPerCentimetre pixels). Every
// size change runs the resize handler, which lays the document out for the
// new size.
class TDocumentCanvas : public QWidget {
  Q_OBJECT
public:
  explicit TDocumentCanvas(QWidget* AParent = nullptr);

  // ADocument is not owned and must outlive the canvas (or be replaced).
  void SetDocument(TPLDocument* ADocument, TPLViewControl::TResizeHandler AOnResize);
  // Lays the document out again for the present size (after its content
  // changed) and repaints.
  void Relayout();
  TPLViewControl& GetControl() { return FControl; }

protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TPLViewControl FControl;
};

} // namespace strovia
