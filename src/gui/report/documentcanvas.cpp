/*
 * Hosts a TPLViewControl as a widget: the control paints onto this widget and is told the client
 * size on every resize, so layout happens in the control and the widget only forwards events.
 */
#include "gui/report/documentcanvas.h"

#include <QPainter>
#include <QResizeEvent>

namespace strovia {

TDocumentCanvas::TDocumentCanvas(QWidget* AParent) : QWidget(AParent) {
  // Opaque painting is declared because paintEvent fills the whole area white itself, so Qt need
  // not erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FControl.SetDevice(this);
  FControl.Setup(1000, PixelsPerCentimetre(logicalDpiX()));
}

void TDocumentCanvas::SetDocument(TPLDocument* ADocument,
                                  TPLViewControl::TResizeHandler AOnResize) {
  FControl.SetDocument(ADocument);
  FControl.SetOnResize(std::move(AOnResize));
  Relayout();
}

void TDocumentCanvas::Relayout() {
  FControl.SetClientSize(size());
  update();
}

void TDocumentCanvas::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  Relayout();
}

void TDocumentCanvas::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), Qt::white);
  if (FControl.GetDocument() != nullptr)
    FControl.Paint(Painter);
}

} // namespace strovia
