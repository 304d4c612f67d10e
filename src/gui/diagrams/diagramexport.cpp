/*
 * Asks for an export file and hands it to the diagram widget. The selected filter supplies a
 * suffix when the typed name has none of the four known ones. The folder of the last export is
 * kept in a function-local static for the rest of the run and, with the view's name, seeds the
 * next suggested file. Export exceptions end in an error box instead of propagating.
 */
#include "gui/diagrams/diagramexport.h"

#include "drawing/textcodec.h"
#include "gui/diagrams/diagramwidget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <exception>

namespace strovia {

namespace {

const QStringList& Extensions() {
  static const QStringList List{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf"),
                                QStringLiteral("csv")};
  return List;
}

QString& LastFolder() {
  static QString Folder;
  return Folder;
}

} // namespace

QString DiagramExportFilters() {
  return QStringLiteral("PNG Image (*.png);;SVG Drawing (*.svg);;PDF Document (*.pdf);;"
                        "CSV Table (*.csv)");
}

QString WithExportExtension(const QString& AFileName, const QString& ASelectedFilter) {
  // A name ending in .PNG is kept as it is, while report.txt under the PNG filter becomes
  // report.txt.png, since txt is not one of the four.
  if (Extensions().contains(QFileInfo(AFileName).suffix().toLower()))
    return AFileName;
  const QRegularExpressionMatch Match =
      QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(ASelectedFilter);
  // A filter with no pattern falls back to png.
  const QString Extension = Match.hasMatch() ? Match.captured(1) : Extensions().first();
  return AFileName + QLatin1Char('.') + Extension;
}

bool ExportDiagramWithDialog(const TDiagramWidget& ADiagram, QWidget* AParent) {
  QString Filter;
  // Suggests the view's name plus .png in the last export folder, or in the home folder before the
  // first export.
  const QString Suggested =
      QDir(LastFolder().isEmpty() ? QDir::homePath() : LastFolder())
          .filePath(QString::fromLatin1(ADiagram.GetView().Name.data(),
                                        static_cast<qsizetype>(ADiagram.GetView().Name.size())) +
                    QStringLiteral(".png"));
  const QString Chosen = QFileDialog::getSaveFileName(AParent, QStringLiteral("Export Diagram"),
                                                      Suggested, DiagramExportFilters(), &Filter);
  if (Chosen.isEmpty())
    return false;
  const QString FileName = WithExportExtension(Chosen, Filter);
  // The folder is remembered even when the export then fails.
  LastFolder() = QFileInfo(FileName).absolutePath();
  try {
    ADiagram.ExportTo(FileName);
    return true;
  } catch (const std::exception& AError) {
    QMessageBox::critical(AParent, QStringLiteral("Export Diagram"), ToQString(AError.what()));
    return false;
  }
}

} // namespace strovia
