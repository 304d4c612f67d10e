#pragma once

#include "drawing/segmentview.h"
#include "drawing/viewtable.h"
#include "workspace/workspacechange.h"

#include <QImage>
#include <QWidget>

namespace strovia {

class TDesignWorkspace;

// One diagram view of the view table on the open design, drawn as the
// batch program plots it: the view's four plots, the selected segment in
// its colour. It observes the workspace and draws again, when next shown,
// after a refresh, a change of the selection or of its size; a hidden tab
// costs nothing.
class TSegmentDiagramView : public QWidget, private IWorkspaceObserver {
  Q_OBJECT
public:
  // AViewId: TViewEntry::Id of a diagram view; raises std::invalid_argument
  // for another. A view the design's mode lacks stays empty.
  TSegmentDiagramView(TDesignWorkspace& AWorkspace, int AViewId, QWidget* AParent = nullptr);
  ~TSegmentDiagramView() override;

  const TViewEntry& GetView() const { return FEntry; }
  // The functions of the "&Diagram" view (ignored by the others).
  void SetCustomGraph(const TCustomGraph& AGraph);
  const TCustomGraph& GetCustomGraph() const { return FCustom; }
  // The picture as the widget shows it, at its size.
  QImage RenderImage();

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override;
  void Invalidate();

  TDesignWorkspace& FWorkspace;
  const TViewEntry& FEntry;
  TSegmentView FView;
  TCustomGraph FCustom;
  QImage FImage;
  bool FDirty = true;
};

} // namespace strovia
