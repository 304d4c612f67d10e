#pragma once

#include "gui/diagrams/diagramwidget.h"

namespace strovia {

class TDesignWorkspace;

// The widget of a diagram tab: the only place that names its class.
using TDiagramTab = TDiagramWidget;

inline TDiagramTab* CreateDiagramTab(TDesignWorkspace& AWorkspace, int AViewId, QWidget* AParent) {
  return new TDiagramTab(AWorkspace, AViewId, AParent);
}

} // namespace strovia
