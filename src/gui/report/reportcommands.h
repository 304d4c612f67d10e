#pragma once

#include <QString>

class QPageSize;
class QWidget;

namespace strovia {

class TDesignWorkspace;

// The report commands of the main window's File menu. Each catches its own
// errors and shows them in a message box over AParent. AEfficiencyVisible:
// the "&Efficiency" tab is shown (linear mode), so the report ends with the
// energy comparison.
//
//   Print...               PrintReport: the system print dialog, then the
//                          report on the printer's full page
//   Print Preview...       PreviewReport: the report in a preview window that
//                          can print it
//   Export Report as PDF...  ExportReportPdf: a save dialog whose file type
//                          chooses A4 or Letter, then the PDF
//
// False when the user cancelled or the command failed.
bool PrintReport(QWidget* AParent, const TDesignWorkspace& AWorkspace, bool AEfficiencyVisible);
void PreviewReport(QWidget* AParent, const TDesignWorkspace& AWorkspace, bool AEfficiencyVisible);
bool ExportReportPdf(QWidget* AParent, const TDesignWorkspace& AWorkspace, bool AEfficiencyVisible);

// Writes the report as a PDF of APageSize to AFileName (replaced only when
// complete); raises the system's error on failure.
void WriteReportPdf(const QString& AFileName, const TDesignWorkspace& AWorkspace,
                    const QPageSize& APageSize, bool AEfficiencyVisible);

// The suggested file of the export: the design's file with ".pdf", or
// "Report.pdf" in the current folder for an unsaved design.
QString SuggestedReportFileName(const TDesignWorkspace& AWorkspace);

} // namespace strovia
