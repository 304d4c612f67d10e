/*
 * Runs the report's print, preview and PDF export for the main window. Printing and preview use a
 * high-resolution, full-page printer named after the window title and render through TPrint.
 * Export takes its page size from the chosen file filter and writes through ReportToPdf. Printing,
 * preview rendering and export run inside GuardedCall, so their errors end as a message.
 */
#include "gui/report/reportcommands.h"

#include "drawing/ploutput.h"
#include "drawing/report/print.h"
#include "drawing/textcodec.h"
#include "gui/configurations/guardedcall.h"
#include "workspace/designworkspace.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace strovia {

namespace {

const QString A4Filter = QStringLiteral("PDF on A4 paper (*.pdf)");
const QString LetterFilter = QStringLiteral("PDF on Letter paper (*.pdf)");

// Letter is the default for the US customary measurement system or for Canada; every other locale
// starts on A4.
bool UsesLetterPaper() {
  const QLocale Locale = QLocale::system();
  return Locale.measurementSystem() == QLocale::ImperialUSSystem ||
         Locale.territory() == QLocale::Canada;
}

} // namespace

bool PrintReport(QWidget* AParent, const TDesignWorkspace& AWorkspace, bool AEfficiencyVisible) {
  QPrinter Printer(QPrinter::HighResolution);
  // Full page puts the drawing origin at the corner of the sheet, so the report places itself on
  // the whole paper, margins included.
  Printer.setFullPage(true);
  Printer.setDocName(ToQString(AWorkspace.GetWindowTitle()));
  QPrintDialog Dialog(&Printer, AParent);
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  return GuardedCall(AParent, [&] {
    TPrint Print(AWorkspace);
    Print.PrintAll(Printer, AEfficiencyVisible);
  });
}

void PreviewReport(QWidget* AParent, const TDesignWorkspace& AWorkspace, bool AEfficiencyVisible) {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setFullPage(true);
  Printer.setDocName(ToQString(AWorkspace.GetWindowTitle()));
  QPrintPreviewDialog Dialog(&Printer, AParent);
  Dialog.setWindowTitle(QStringLiteral("Print Preview"));
  // The preview asks for pages in this handler whenever it needs them again, not once before exec;
  // a failure is shown over the preview dialog.
  QObject::connect(&Dialog, &QPrintPreviewDialog::paintRequested, &Dialog, [&](QPrinter* APrinter) {
    GuardedCall(&Dialog, [&] {
      TPrint Print(AWorkspace);
      Print.PrintAll(*APrinter, AEfficiencyVisible);
    });
  });
  Dialog.exec();
}

void WriteReportPdf(const QString& AFileName, const TDesignWorkspace& AWorkspace,
                    const QPageSize& APageSize, bool AEfficiencyVisible) {
  WriteFileAtomically(AFileName, ReportToPdf(AWorkspace, APageSize, AEfficiencyVisible));
}

QString SuggestedReportFileName(const TDesignWorkspace& AWorkspace) {
  if (AWorkspace.GetFileName().empty())
    return QStringLiteral("Report.pdf");
  const QFileInfo Design(ToQString(AWorkspace.GetFileName()));
  return Design.dir().filePath(Design.completeBaseName() + QStringLiteral(".pdf"));
}

bool ExportReportPdf(QWidget* AParent, const TDesignWorkspace& AWorkspace,
                     bool AEfficiencyVisible) {
  // Filter starts at the locale's paper and comes back as the filter the user picked, which then
  // chooses the page size.
  QString Filter = UsesLetterPaper() ? LetterFilter : A4Filter;
  QString FileName = QFileDialog::getSaveFileName(
      AParent, QStringLiteral("Export Report as PDF"), SuggestedReportFileName(AWorkspace),
      A4Filter + QStringLiteral(";;") + LetterFilter, &Filter);
  if (FileName.isEmpty())
    return false;
  // A name without a suffix gets ".pdf": "Motor" becomes "Motor.pdf", while "Motor.v2" keeps its
  // own suffix.
  if (QFileInfo(FileName).suffix().isEmpty())
    FileName += QStringLiteral(".pdf");
  const QPageSize Paper(Filter == LetterFilter ? QPageSize::Letter : QPageSize::A4);
  return GuardedCall(AParent,
                     [&] { WriteReportPdf(FileName, AWorkspace, Paper, AEfficiencyVisible); });
}

} // namespace strovia
