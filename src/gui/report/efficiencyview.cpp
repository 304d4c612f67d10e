/*
 * Shows the efficiency document in a scrollable canvas and keeps it in step with the workspace.
 * The constructor links the canvas to the tab's document and resize callback, computes once, then
 * registers as an observer, so later design, settings, unit or mode changes call Refresh. The
 * destructor unregisters, so the workspace keeps no observer that points to a destroyed view.
 */
#include "gui/report/efficiencyview.h"

#include "gui/report/documentcanvas.h"
#include "workspace/designworkspace.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace strovia {

TEfficiencyView::TEfficiencyView(TDesignWorkspace& AWorkspace, QWidget* AParent)
    : QWidget(AParent), FWorkspace(AWorkspace), FCanvas(new TDocumentCanvas) {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto* Scroll = new QScrollArea(this);
  Scroll->setWidgetResizable(true);
  Scroll->setWidget(FCanvas);
  Layout->addWidget(Scroll);
  // The drawing area of the view at 96 dpi, scaled with the screen.
  const double Scale = logicalDpiX() / 96.0;
  FCanvas->setMinimumSize(qRound(1080 * Scale), qRound(1100 * Scale));
  FCanvas->SetDocument(&FTab.GetDocument(),
                       [this](TPLViewControl& ASender) { FTab.Resize(ASender); });
  Refresh();
  FWorkspace.AddObserver(*this);
}

TEfficiencyView::~TEfficiencyView() {
  FWorkspace.RemoveObserver(*this);
}

void TEfficiencyView::Refresh() {
  // Outside linear mode the tab keeps its last result, and the canvas is not laid out again.
  if (FWorkspace.GetGlobData().GetMode() != gmodLinear)
    return;
  FTab.Update(FWorkspace.GetFactory(), FWorkspace.GetSettings());
  FCanvas->Relayout();
}

void TEfficiencyView::WorkspaceChanged(TWorkspaceChanges AChanges) {
  if ((AChanges & (wcDesign | wcSettings | wcUnits | wcMode)) != 0)
    Refresh();
}

} // namespace strovia
