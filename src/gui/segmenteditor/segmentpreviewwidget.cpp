/*
 * Draws the segment editor's preview sketch. SetPreview stores the preview, the mode and the units
 * and asks for a repaint. paintEvent builds the sketch again for the current size on each paint
 * and draws nothing until units have been set.
 */
#include "gui/segmenteditor/segmentpreviewwidget.h"

#include "analysis/editors/segmentpreviewplot.h"
#include "gui/common/sketchpainter.h"

#include <QPainter>

namespace strovia {

TSegmentPreviewWidget::TSegmentPreviewWidget(QWidget* AParent) : QWidget(AParent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TSegmentPreviewWidget::SetPreview(const TSegmentPreview& APreview, TGlobalMode AMode,
                                       const TConvertDataFactory* AUnits) {
  FPreview = APreview;
  FMode = AMode;
  FUnits = AUnits;
  update();
}

void TSegmentPreviewWidget::paintEvent(QPaintEvent*) {
  if (FUnits == nullptr)
    return;
  QPainter P(this);
  PaintSketch(P, MakeSegmentPreviewSketch(FPreview, width(), height(), FMode, *FUnits));
}

} // namespace strovia
