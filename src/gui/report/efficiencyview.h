#pragma once

#include "drawing/report/efficiencytab.h"
#include "workspace/workspacechange.h"

#include <QWidget>

namespace strovia {

class TDesignWorkspace;
class TDocumentCanvas;

// The "&Efficiency" view: the energy comparison of a linear design as a
// document, recomputed at every change of the workspace with the user's
// currency and cost factors. Below its drawing area (1080 x 1100 pixels at
// 96 dpi) it scrolls; above it the page grows with the view.
//
// The main window adds it as the tab "&Efficiency" (linear mode only,
// hidden until the user shows it) and prints its page with the report while
// the tab is shown.
class TEfficiencyView : public QWidget, private IWorkspaceObserver {
  Q_OBJECT
public:
  // AWorkspace must outlive the view.
  explicit TEfficiencyView(TDesignWorkspace& AWorkspace, QWidget* AParent = nullptr);
  ~TEfficiencyView() override;

  // Recomputes from the workspace (linear designs; rotary ones are left
  // as they were) and redraws.
  void Refresh();
  const TEfficiencyTab& GetTab() const { return FTab; }

private:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override;

  TDesignWorkspace& FWorkspace;
  TEfficiencyTab FTab;
  TDocumentCanvas* FCanvas;
};

} // namespace strovia
