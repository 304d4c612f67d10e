/*
 * Paints the custom force dialog's graph. SetElement stores a borrowed element pointer and a
 * caption and schedules a repaint; each paint builds a new TCustomForceGraph for the frame's
 * contents rectangle and draws its sketch there. With no element only the frame is drawn.
 */
#include "gui/customforce/customforcegraphwidget.h"

#include "analysis/editors/customforcegraph.h"
#include "gui/common/sketchpainter.h"

#include <QPainter>

namespace strovia {

TCustomForceGraphWidget::TCustomForceGraphWidget(QWidget* AParent) : QFrame(AParent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TCustomForceGraphWidget::SetElement(const TCustomForceData* AElement,
                                         std::string AForceCaption) {
  FElement = AElement;
  FForceCaption = std::move(AForceCaption);
  update();
}

void TCustomForceGraphWidget::paintEvent(QPaintEvent* AEvent) {
  QFrame::paintEvent(AEvent);
  if (FElement == nullptr)
    return;
  const QRect Area = contentsRect();
  TCustomForceGraph Graph;
  Graph.Setup(Area.width(), Area.height(), *FElement, FForceCaption);
  QPainter P(this);
  // The graph is laid out from (0,0), so the painter is shifted past the frame border.
  P.translate(Area.topLeft());
  PaintSketch(P, Graph.GetSketch());
}

} // namespace strovia
