/*
 * Paints one diagram view of the view table into a cached image and copies that image to the
 * screen on paint. Workspace notifications and resizes only mark the cache dirty. The next
 * paintEvent rebuilds it through RenderImage, which sets up the segment view for the current mode
 * and custom graph. The widget registers itself as a workspace observer in the constructor and
 * unregisters in the destructor, so the workspace must outlive it.
 */
#include "gui/mainwindow/segmentdiagramview.h"

#include "workspace/designworkspace.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace strovia {

namespace {

// Looks up the entry by id and requires it to be a diagram. The returned reference stays valid
// because ViewTable returns a static vector.
const TViewEntry& DiagramEntry(int AViewId) {
  for (const TViewEntry& View : ViewTable())
    if (View.Id == AViewId && View.IsDiagram())
      return View;
  throw std::invalid_argument("not a diagram view: " + std::to_string(AViewId));
}

} // namespace

TSegmentDiagramView::TSegmentDiagramView(TDesignWorkspace& AWorkspace, int AViewId,
                                         QWidget* AParent)
    : QWidget(AParent), FWorkspace(AWorkspace), FEntry(DiagramEntry(AViewId)),
      FView(AWorkspace.GetFactory()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(FEntry.GetPlainCaption());
  // The test reads the workspace's selection at paint time, so the highlight follows the current
  // selection without keeping a copy.
  FView.SetOnGetSelected([this](int AIndex) { return AIndex == FWorkspace.GetSelectedSegment(); });
  FWorkspace.AddObserver(*this);
}

TSegmentDiagramView::~TSegmentDiagramView() {
  FWorkspace.RemoveObserver(*this);
}

void TSegmentDiagramView::SetCustomGraph(const TCustomGraph& AGraph) {
  FCustom = AGraph;
  Invalidate();
}

void TSegmentDiagramView::WorkspaceChanged(TWorkspaceChanges AChanges) {
  // Changes outside these flags keep the cached image.
  if (AChanges & (wcDesign | wcUnits | wcMode | wcCatalog | wcSelection))
    Invalidate();
}

void TSegmentDiagramView::Invalidate() {
  FDirty = true;
  update();
}

void TSegmentDiagramView::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  // A resize only marks the image stale, because Qt itself repaints a widget after it is resized.
  FDirty = true;
}

QImage TSegmentDiagramView::RenderImage() {
  // Drawn in device pixels at the screen's resolution, so that text and
  // lines stay sharp at every scale factor.
  const qreal Ratio = devicePixelRatioF();
  const QSize Pixels(std::max(1, static_cast<int>(std::lround(width() * Ratio))),
                     std::max(1, static_cast<int>(std::lround(height() * Ratio))));
  QImage Image(Pixels, QImage::Format_RGB32);
  // Dots per metre come from the logical dpi times the ratio: 96 dpi at ratio 2 gives 192 /
  // 0.0254, about 7559.
  const int DotsPerMeter = static_cast<int>(std::lround(logicalDpiX() * Ratio / 0.0254));
  Image.setDotsPerMeterX(DotsPerMeter);
  Image.setDotsPerMeterY(DotsPerMeter);
  SetupSegmentView(FView, FEntry, FWorkspace.GetGlobData().GetMode(), FCustom);
  // A view the design's mode lacks is still set up, but then cleared, so it paints blank instead
  // of showing stale plots.
  if (!FEntry.InMode(FWorkspace.GetGlobData().GetMode()))
    FView.Clear();
  FView.Paint(Image);
  Image.setDevicePixelRatio(Ratio);
  return Image;
}

void TSegmentDiagramView::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  // The image is rebuilt only when it is dirty or was never built. A failed render leaves a null
  // image and still clears the flag, so a failing design is not drawn again until the next change
  // or resize.
  if (FDirty || FImage.isNull()) {
    try {
      FImage = RenderImage();
    } catch (const std::exception&) {
      // A design that cannot be drawn shows an empty page, never a crash.
      FImage = QImage();
    }
    FDirty = false;
  }
  if (FImage.isNull())
    Painter.fillRect(rect(), Qt::white);
  else
    Painter.drawImage(QPoint(0, 0), FImage);
}

} // namespace strovia
