#pragma once

#include "drawing/diagramprobe.h"
#include "drawing/plviewcontrol.h"
#include "drawing/segmentview.h"
#include "drawing/viewtable.h"
#include "workspace/workspacechange.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

namespace strovia {

class TDesignWorkspace;

// One diagram view of the main window (a row of ViewTable() whose Kind is
// Diagrams) on the open design, with the reading tools of a measuring
// program: wheel zoom of the time axis around the cursor (Ctrl+wheel: the
// value axis of the plot under the cursor), drag to pan, Shift+drag to zoom
// into a rubber band, double-click or Home to fit again, a crosshair with a
// read-out of every plotted function at the nearest sample, and a click
// that names the segment under the cursor. None of this changes the
// design; a new design, another mode or other units fit the view again.
//
// The widget observes the workspace: it redraws after every refresh and
// follows the segment list's selection. The host connects SegmentClicked to
// TDesignWorkspace::SetSelectedSegment and ReadoutChanged to its status bar.
class TDiagramWidget : public QWidget, private IWorkspaceObserver {
  Q_OBJECT

public:
  // AViewId: TViewEntry::Id of a diagram view; raises std::invalid_argument
  // for any other. A view that does not exist in the design's mode stays
  // empty until the mode changes.
  TDiagramWidget(TDesignWorkspace& AWorkspace, int AViewId, QWidget* AParent = nullptr);
  ~TDiagramWidget() override;

  const TViewEntry& GetView() const { return FEntry; }
  // The plots as drawn on screen (axes and their placement after a layout).
  const TSegmentView& GetSegmentView() const { return FView; }
  // The functions of the "&Diagram" view (ignored by the others); fits anew.
  void SetCustomGraph(const TCustomGraph& AGraph);
  const TCustomGraph& GetCustomGraph() const { return FCustom; }
  // The segment drawn in the selected colour (0-based, -1 for none). The
  // widget also takes the workspace's selection whenever it changes.
  void SetSelectedSegment(int ASegment);
  int GetSelectedSegment() const { return FSelected; }

  // The shown time (horizontal) range in display units, and the value
  // range of plot APlot; what the axes show after the last fit.
  TAxisRange GetHorzRange() const;
  TAxisRange GetVertRange(int APlot) const;
  // Zoom from code (the same as the mouse does); FitAll undoes all zooms.
  void SetHorzRange(TAxisRange ARange);
  void SetVertRange(int APlot, TAxisRange ARange);
  void FitAll();
  bool IsZoomed() const;

  // The read-out at the crosshair, "" while the mouse is away.
  const QString& GetReadoutText() const { return FReadoutText; }
  const TDiagramReadout& GetReadout() const { return FReadout; }
  // Where on the widget the value AValue of plot APlot's horizontal axis
  // and AVertValue of its vertical axis lie (widget pixels).
  QPointF PositionOf(int APlot, double AHorzValue, double AVertValue) const;
  // The plot under a widget position, or -1.
  int PlotAtPosition(QPointF APosition) const;

  // The picture as on screen (zoom and selection included) on a white
  // image of APixels (default: 1600 wide in the widget's proportions).
  QImage RenderImage(QSize APixels = {}) const;
  // Puts that picture on the clipboard.
  void CopyToClipboard() const;
  // Writes the view by the file's extension: .png, .svg and .pdf as on
  // screen, .csv every sample of every plotted function (not only the
  // zoomed part). Raises EStroviaError for another extension or a file
  // that cannot be written (an existing file is then left as it was).
  void ExportTo(const QString& AFileName) const;

signals:
  // A click on a plot: the segment (0-based) at the nearest sample.
  void SegmentClicked(int ASegment);
  // The crosshair's read-out, "" when the mouse leaves the plots.
  void ReadoutChanged(const QString& AText);

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;

private:
  enum class TDrag { None, Pan, Band };

  void WorkspaceChanged(TWorkspaceChanges AChanges) override;
  // The view's plots for the design's mode, unzoomed.
  void SetupPlots();
  void ClearZoom();
  // Applies this widget's plots, selection and zoom to AView (the screen's
  // or an export's).
  void Configure(TSegmentView& AView) const;
  // Fits, lays out and renders for the widget, then repaints.
  void Relayout();
  int FirstVisiblePlot() const;
  QPointF PagePoint(QPointF APosition) const;
  // The horizontal value at a widget x, on the first visible plot's axis.
  double HorzValueAt(QPointF APosition) const;
  std::int32_t SampleAt(QPointF APosition) const;
  void UpdateCrosshair(std::optional<QPointF> APosition);
  void DrawOverlay(QPainter& APainter) const;
  QSize ExportSize(QSize APixels) const;

  TDesignWorkspace& FWorkspace;
  const TViewEntry& FEntry;
  TCustomGraph FCustom;
  TSegmentView FView;
  TPLViewControl FControl;
  int FSelected = -1;
  std::optional<TAxisRange> FHorzZoom;
  std::array<std::optional<TAxisRange>, TSegmentView::PlotCount> FVertZoom;
  // The plots as last drawn; the crosshair is painted over them.
  QPixmap FCache;
  bool FCacheValid = false;
  std::optional<QPointF> FCursor;
  TDiagramReadout FReadout;
  QString FReadoutText;
  TDrag FDrag = TDrag::None;
  QPointF FPressPos;
  QPointF FDragPos;
  TAxisRange FPressRange;
  bool FMoved = false;
};

} // namespace strovia
