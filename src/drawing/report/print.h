#pragma once

#include "drawing/pldocument.h"
#include "drawing/report/layoutdrawing.h"
#include "drawing/segmentplotbox.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class QPageSize;
class QPagedPaintDevice;

namespace strovia {

class TDesignWorkspace;
class TPLContext;

// How a report is laid out.
struct TReportOptions {
  // The paper, logical units (0.01 mm); A4 by default.
  int PageWidth = 21000;
  int PageHeight = 29700;
  // The energy comparison page at the end (linear designs only).
  bool EfficiencyVisible = false;
  // The footer's date and time; empty: now, in the system's short format.
  QString PrintedAt;
};

// The printed report of the workspace's design as a paged drawing
// document: header with the program, the file name and the catalogue's
// logo; footer with the date; the design's info texts; the global values
// with the messages and the motor's direction picture; the segment table
// (continued over pages with its header row) and its legend; the four
// diagrams of the cycle; in linear mode the layout drawing; the legal text;
// and, when shown in the main window, the energy comparison.
class TPrint {
public:
  // Geometry of the page (logical units).
  static constexpr int BorderLeft = 2000;
  static constexpr int BorderRight = 1000;
  static constexpr int BorderTop = 1500;
  static constexpr int BorderBottom = 1500;
  static constexpr int HeaderSpace = 500;
  static constexpr int FooterSpace = 500;
  static constexpr int AutoTabWidth = 400;
  static constexpr int LogoHeight = 2000;
  // Font indices of the document.
  static constexpr int FontNormal = 0;
  static constexpr int FontBold = 1;
  static constexpr int FontUnderline = 2;
  static constexpr int FontLarge = 3;
  static constexpr int FontSmall = 4;

  // AWorkspace must outlive the report.
  explicit TPrint(const TDesignWorkspace& AWorkspace);
  ~TPrint();
  TPrint(const TPrint&) = delete;
  TPrint& operator=(const TPrint&) = delete;

  // Builds the document for a target whose text metrics ACtx gives (the
  // diagrams share the body's height, which the header and footer decide).
  void Build(TPLContext& ACtx, const TReportOptions& AOptions);
  TPLDocument& GetDocument() { return *FDocument; }
  // The four diagrams: stroke, speed, acceleration, motor force.
  const TSegmentPlotBox& GetDiagram(int AIndex) const { return *FPlots.at(AIndex); }

  // Builds the report for ADevice's page (a printer or a PDF writer; its
  // full page is the report's page) and paints every page on it.
  void PrintAll(QPagedPaintDevice& ADevice, bool AEfficiencyVisible,
                const QString& APrintedAt = QString());

private:
  void AddHeaderAndFooter(const QString& APrintedAt);
  void AddInfoBlock();
  void AddGlobalValues();
  void AddSegmentTable();
  void AddLegend();
  void AddDiagrams();
  void SizeDiagrams(TPLContext& ACtx);
  void AddLegalText();
  void AddEfficiencyPage();

  const TDesignWorkspace& FWorkspace;
  std::unique_ptr<TPLDocument> FDocument;
  std::array<std::unique_ptr<TSegmentPlotBox>, 4> FPlots;
  TLayoutDrawing FLayout;
  int FEfficiencyFonts[3] = {0, 1, 2};
};

// The report as a PDF of APageSize, built and painted at 1200 dpi.
QByteArray ReportToPdf(const TDesignWorkspace& AWorkspace, const QPageSize& APageSize,
                       bool AEfficiencyVisible, const QString& APrintedAt = QString());

} // namespace strovia
