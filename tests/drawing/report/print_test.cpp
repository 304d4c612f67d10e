/*
 * Tests the printed report's page header and the fit of every text on A4 and Letter paper. The
 * header test renders the report to PDF through ReportToPdf and reads it back with pdftotext
 * through the fixture. The second test builds TPrint for each paper case, renders its document and
 * collects each page's texts. It then checks those texts against the printable frame that TPrint's
 * four borders leave on the page.
 */
#include "drawing/plcontext.h"
#include "drawing/plplotbox.h"
#include "drawing/report/print.h"
#include "reportfixture.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace strovia::test {
namespace {

TEST(PrintTest, HeaderNamesTheFileOnlyWhenThereIsOne) {
  TReportWorkspace R;
  // The catalogue's template: no file name.
  const std::string Unsaved =
      PdfText(ReportToPdf(R.Workspace, QPageSize(QPageSize::A4), false), R.Folder.Path());
  // Without a loaded file the header still names the program, but no " -" with a file name follows
  // it.
  EXPECT_NE(Unsaved.find("Strovia 1.11.1"), std::string::npos);
  EXPECT_EQ(Unsaved.find("Strovia 1.11.1 -"), std::string::npos);

  R.Load("pick_and_place.qxc");
  const std::string Saved =
      PdfText(ReportToPdf(R.Workspace, QPageSize(QPageSize::A4), false), R.Folder.Path());
  EXPECT_NE(Saved.find("Strovia 1.11.1 - pick_and_place.qxc"), std::string::npos);
}

// One paper case: the example file and the page size in the units the document uses. A4 is 21000 x
// 29700 and Letter is 21590 x 27940.
struct TPaperCase {
  const char* Example;
  int Width;
  int Height;
  // Whether the efficiency comparison page is printed; only the pick-and-place cases print it.
  bool Efficiency;
};

// On A4 and Letter, linear and rotary: every text lies on the page inside
// the borders' frame and inside its clip, and the four diagrams share one
// page.
TEST(PrintTest, NothingIsCutOffOnEitherPaper) {
  const TPaperCase Cases[] = {{"pick_and_place.qxc", 21000, 29700, true},
                              {"pick_and_place.qxc", 21590, 27940, true},
                              {"long_stroke_transfer.qxc", 21590, 27940, false},
                              {"rotary_indexing_table.qxc", 21000, 29700, false},
                              {"rotary_indexing_table.qxc", 21590, 27940, false}};
  for (const TPaperCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Example) + " " + std::to_string(Case.Width));
    TReportWorkspace R;
    R.Load(Case.Example);
    TPrint Print(R.Workspace);
    TPLRecordingDevice Device(QSize(Case.Width, Case.Height));
    TPLContext Ctx(Device);
    TReportOptions Options;
    Options.PageWidth = Case.Width;
    Options.PageHeight = Case.Height;
    Options.EfficiencyVisible = Case.Efficiency;
    Options.PrintedAt = QStringLiteral("2024-05-01 10:00");
    // Build lays out the pages for these options; Render has to follow before pages are drawn.
    Print.Build(Ctx, Options);
    TPLDocument& Doc = Print.GetDocument();
    Doc.Render(Ctx);
    // The frame inside the borders, for example 21000 - BorderLeft - BorderRight wide on A4.
    const QRectF Printable(TPrint::BorderLeft, TPrint::BorderTop,
                           Case.Width - TPrint::BorderLeft - TPrint::BorderRight,
                           Case.Height - TPrint::BorderTop - TPrint::BorderBottom);
    int Footers = 0;
    for (int Page = 0; Page < Doc.GetPageCount(); ++Page) {
      for (const TDrawnText& Text : DrawnTexts(Doc, Device, Ctx, Page)) {
        // Text boxes are measured with the font's full advance; a unit of
        // rounding is allowed.
        EXPECT_TRUE(Printable.adjusted(-2, -2, 2, 2).contains(Text.Box))
            << "page " << Page << ": " << Text.Text.toStdString();
        if (!Text.Clip.isEmpty()) {
          EXPECT_TRUE(Text.Clip.adjusted(-2, -2, 2, 2).contains(Text.Box))
              << "page " << Page << ": " << Text.Text.toStdString();
        }
        // Each page's footer ends with the printed-at time, so the count must equal the page
        // count.
        Footers += Text.Text.endsWith(QStringLiteral("10:00")) ? 1 : 0;
      }
    }
    EXPECT_EQ(Footers, Doc.GetPageCount());
    // The four diagrams must all be placed on the page that holds the first one.
    const int DiagramPage = Print.GetDiagram(0).GetPlotBox().GetPlacedPage();
    for (int Index = 1; Index < 4; ++Index)
      EXPECT_EQ(Print.GetDiagram(Index).GetPlotBox().GetPlacedPage(), DiagramPage);
    // The first diagram must be taller than a fifth of the page height less 8000, so sharing one
    // page must not squeeze it.
    EXPECT_GT(Print.GetDiagram(0).GetPlotBox().GetPlacedRect().height(), (Case.Height - 8000) / 5);
  }
}

} // namespace
} // namespace strovia::test
