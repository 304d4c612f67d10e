#pragma once

#include <QString>

class QWidget;

namespace strovia {

class TDiagramWidget;

// The filters of the export dialog, PNG first.
QString DiagramExportFilters();
// AFileName with the extension of the chosen filter when it has none of the
// four (a name typed without one).
QString WithExportExtension(const QString& AFileName, const QString& ASelectedFilter);

// File → Export Diagram…: asks for a file (PNG, SVG, PDF or CSV; the folder
// of the last export is remembered for the session) and writes the
// diagram there. A failure is shown in an error box. False when the user
// cancelled or the export failed.
bool ExportDiagramWithDialog(const TDiagramWidget& ADiagram, QWidget* AParent);

} // namespace strovia
