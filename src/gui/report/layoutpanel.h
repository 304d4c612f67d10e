#pragma once

#include "drawing/report/layoutchoices.h"
#include "drawing/report/layoutview.h"
#include "workspace/workspacechange.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace strovia {

class TDesignWorkspace;
class TDocumentCanvas;

// The "&Layout" view: the layout panel (the design's layout title and the
// "Layout:" and "Moving Part:" selectors) above the layout drawing of the
// chosen linear motor. A choice goes through the workspace's edit bracket
// (one undo step, "Layout" or "Moving Part", the design not marked
// modified); the panel redraws when the workspace tells it.
//
// The main window adds it as the tab "&Layout" (linear mode only); the
// drawing fills the tab and adapts to its size, scrolling only below a
// minimum size.
class TLayoutPanel : public QWidget, private IWorkspaceObserver {
  Q_OBJECT
public:
  // AWorkspace must outlive the panel.
  explicit TLayoutPanel(TDesignWorkspace& AWorkspace, QWidget* AParent = nullptr);
  ~TLayoutPanel() override;

  // Title, selectors and drawing as the design stands.
  void Refresh();

  QComboBox* GetLayoutBox() const { return FLayoutBox; }
  QComboBox* GetMovingPartBox() const { return FMovingPartBox; }
  QLabel* GetTitleLabel() const { return FTitle; }
  const TLayoutView& GetView() const { return FView; }

private:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override;
  void LayoutChosen(int AEntry);
  void MovingPartChosen(int AEntry);

  TDesignWorkspace& FWorkspace;
  TLayoutView FView;
  TLayoutChoices FChoices;
  bool FUpdating = false;
  QLabel* FTitle;
  QComboBox* FLayoutBox;
  QComboBox* FMovingPartBox;
  TDocumentCanvas* FCanvas;
};

} // namespace strovia
