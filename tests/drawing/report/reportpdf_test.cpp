/*
 * Tests the PDF report as pdftotext reads it back: the front page, the segment table and its
 * paging, the diagrams, the rotary variant and the efficiency page. TReport renders the report
 * once, with a fixed printed-at stamp, and splits the text into pages at form feeds. The helpers
 * collapse blank runs, strip leading blanks and test line prefixes, so the spacing pdftotext
 * chooses does not matter. Expected texts come from the same workspace's data and unit conversion,
 * so the tests compare content and placement rather than fixed numbers.
 */
#include "analysis/efficiency.h"
#include "analysis/efficiencytable.h"
#include "analysis/warningdisplay.h"
#include "analysis/warningtype.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "drawing/report/efficiencytab.h"
#include "drawing/report/print.h"
#include "drawing/textcodec.h"
#include "exchange/appsettings.h"
#include "motion/segmentfactory.h"
#include "reportfixture.h"
#include "workspace/globalvalues.h"
#include "workspace/messagelist.h"
#include "workspace/segmentlist.h"

#include <QPageSize>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace strovia::test {
namespace {

// Runs of blanks as one: pdftotext spaces words by their distance.
std::string Collapse(const std::string& AText) {
  // Single blanks stay, so words remain separate: "a   b" becomes "a b".
  return std::regex_replace(AText, std::regex(" {2,}"), " ");
}

// Splits at form feeds; std::getline with '\f' yields each page without its separator.
std::vector<std::string> SplitPages(const std::string& AText) {
  std::vector<std::string> Pages;
  std::istringstream In(AText);
  for (std::string Page; std::getline(In, Page, '\f');)
    Pages.push_back(Page);
  // The piece after the last form feed holds only blanks and newlines; dropping it makes the
  // vector's size the page count.
  if (!Pages.empty() && Pages.back().find_first_not_of(" \n") == std::string::npos)
    Pages.pop_back();
  return Pages;
}

std::vector<std::string> Lines(const std::string& AText) {
  std::vector<std::string> Result;
  std::istringstream In(AText);
  for (std::string Line; std::getline(In, Line);) {
    const std::size_t First = Line.find_first_not_of(' ');
    // Blank lines stay as empty strings; other lines lose their leading blanks and have their
    // blank runs collapsed: "   Title:   x" gives "Title: x".
    Result.push_back(First == std::string::npos ? std::string() : Collapse(Line.substr(First)));
  }
  return Result;
}

bool HasLineStartingWith(const std::string& AText, const std::string& AStart) {
  // The expected start is collapsed the same way as the lines, so blank runs in it still match.
  const std::string Start = Collapse(AStart);
  for (const std::string& Line : Lines(AText))
    if (Line.rfind(Start, 0) == 0)
      return true;
  return false;
}

struct TReport {
  // The PDF and its page texts are built once in the constructor; Column reuses the stored PDF.
  explicit TReport(TReportWorkspace& AR, bool AEfficiency = false,
                   QPageSize::PageSizeId APaper = QPageSize::A4)
      : Pdf(ReportToPdf(AR.Workspace, QPageSize(APaper), AEfficiency,
                        QStringLiteral("2024-05-01 10:00"))),
        Pages(SplitPages(PdfText(Pdf, AR.Folder.Path()))) {}
  // The text of a band of the first page (points from the left edge).
  std::string Column(const std::filesystem::path& AFolder, int ALeft, int AWidth) const {
    // -f 1 -l 1 limits output to the first page; -x, -y, -W and -H crop a band in points, and 900
    // points of height covers the whole page.
    return PdfText(Pdf, AFolder,
                   "-f 1 -l 1 -x " + std::to_string(ALeft) + " -y 0 -W " + std::to_string(AWidth) +
                       " -H 900");
  }
  QByteArray Pdf;
  std::vector<std::string> Pages;
};

TEST(ReportPdfTest, FrontPageHoldsTheInfoBlockGlobalValuesAndMessages) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  const TDesignWorkspace& W = R.Workspace;
  const TReport Report(R);
  ASSERT_FALSE(Report.Pages.empty());
  const std::string Front = Report.Pages[0];
  const TGlobData& G = W.GetGlobData();
  const TDataFileManager& Files = W.GetCatalog().GetFiles();
  EXPECT_TRUE(HasLineStartingWith(Front, "Title: " + G.GetInfoTitle()));
  EXPECT_TRUE(HasLineStartingWith(Front, "Author: " + G.GetInfoAuthor()));
  EXPECT_TRUE(HasLineStartingWith(Front, "Company:"));
  EXPECT_TRUE(HasLineStartingWith(Front, "Comments: " + G.GetInfoComments()));
  EXPECT_TRUE(HasLineStartingWith(
      Front, "Data File Version: " + std::to_string(Files.GetBaseFileVersion()) +
                 " (Date: " + Files.GetBaseFileDate() + ")"));

  // The two cells of the table, read one after the other (A4: 20 mm left
  // border, cells 90 mm wide): the visible sections in list order, each with
  // its visible rows and their values.
  const std::string Cells =
      Report.Column(R.Folder.Path(), 50, 260) + Report.Column(R.Folder.Path(), 310, 290);
  // The left cell's lines come first, then the right cell's, matching the order in which the table
  // fills them.
  const std::vector<std::string> CellLines = Lines(Cells);
  std::size_t Line = 0;
  // pdftotext drops a blank between close words ("3m"): values are compared
  // without their blanks, in UTF-8 as pdftotext writes them ("\xF8" -> "ø").
  const auto NoBlanks = [](std::string AText) {
    std::erase(AText, ' ');
    return AText;
  };
  // Find moves the shared Line forward and never back, so each expected line must come after the
  // previous match. Once it fails, Line sits at the end and every later Find fails too.
  const auto Find = [&](const std::string& AStart, const std::string& AAlso) {
    for (; Line < CellLines.size(); ++Line)
      if (CellLines[Line].rfind(Collapse(AStart), 0) == 0 &&
          NoBlanks(CellLines[Line]).find(NoBlanks(ToQString(AAlso).toStdString())) !=
              std::string::npos)
        return true;
    return false;
  };
  const TGlobalValuesList& List = W.GetGlobalValues();
  int Printed = 0;
  for (int Index = 0; Index < List.GetSectionCount(); ++Index) {
    const TGlobalValueSection& Section = List.GetSection(Index);
    // Hidden sections and sections without global values are not printed, and nothing is searched
    // for them.
    if (!Section.IsVisible() || Section.HasNoGlobValues())
      continue;
    ++Printed;
    ASSERT_TRUE(Find(Section.GetCaption(), "")) << Section.GetCaption();
    for (const TGlobalValueRow& Row : Section.GetRows()) {
      if (Row.IsVisible()) {
        EXPECT_TRUE(Find(Row.GetCaption() + ": ", Row.GetValueText()))
            << Section.GetCaption() << " / " << Row.GetCaption();
      }
    }
  }
  // The pick-and-place design must print at least four sections.
  EXPECT_GE(Printed, 4);
  ASSERT_TRUE(Find("Messages", ""));
  // The summary must follow the "Messages" heading.
  EXPECT_TRUE(Find("Summary: " + W.GetWarnings().GetWarningSummary(), ""));
}

TEST(ReportPdfTest, MessagesListEveryWarningWithItsType) {
  for (const char* Example :
       {"long_stroke_transfer.qxc", "vertical_axis_levitor.qxc", "rotary_indexing_table.qxc"}) {
    SCOPED_TRACE(Example);
    TReportWorkspace R;
    R.Load(Example);
    const TReport Report(R);
    const std::string Front = Collapse(Report.Pages.at(0));
    // Each warning appears as its type name in brackets, followed by its caption, for example
    // "[Type] Caption".
    for (const TWarningRow& Warning : WarningRows(R.Workspace.GetWarnings()))
      EXPECT_NE(Front.find("[" + GetWarningTypeName(Warning.Severity) + "] " + Warning.Caption),
                std::string::npos)
          << Warning.Caption;
  }
}

// A local mass and a comment on the first segment: only it gets the "*",
// the "m=" line and its comment; no segment prints local settings it has
// not got.
TEST(ReportPdfTest, SegmentRowsShowTheirValuesAndOnlyTheLocalSettingsThatAreSet) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  TDesignWorkspace& W = R.Workspace;
  // The segment is copied, edited and written back through EditSegment, so the report sees the
  // change.
  TSegmentData First = W.GetFactory().GetSegmentData(0);
  First.SetMass(0.25);
  First.SetComment("gripper closed");
  W.EditSegment(0, First);
  const TReport Report(R);
  const std::string Table = Report.Pages.at(1);
  const std::string Text = Collapse(Table);
  const TConvertDataFactory& U = W.GetUnits();
  EXPECT_TRUE(HasLineStartingWith(Table, "Segment Offset Local Kinematics Force/Power Warnings"));
  const TSegmentFactory& F = W.GetFactory();
  for (int Index = 0; Index < F.GetSegmentCount(); ++Index) {
    SCOPED_TRACE(Index);
    const std::string Caption = GetCurveCaption(W, Index);
    // Only segment 0 has local settings, so only its caption carries the '*'.
    EXPECT_EQ(Caption.find('*') != std::string::npos, Index == 0) << Caption;
    EXPECT_TRUE(HasLineStartingWith(
        Table, Caption + " t=" + U.ToDefaultStr(uidTime, F.GetSegmentData(Index).GetStartTime())));
    EXPECT_TRUE(
        HasLineStartingWith(Table, GetCurveText(F.GetSegmentData(Index), gmodLinear, U) + " s="));
  }
  EXPECT_NE(Text.find("a=40 m/s2, d=40 m/s2, v=1.2 m/s"), std::string::npos);
  EXPECT_NE(Text.find("m=" + U.ToDefaultStr(uidMass, 0.25)), std::string::npos);
  EXPECT_NE(Text.find("gripper closed"), std::string::npos);
  // The first and last "m=" are at the same position, which, with the check above, means exactly
  // one.
  EXPECT_EQ(Text.find("m="), Text.rfind("m="));
  // No segment sets these local values, so none of their labels may appear.
  for (const char* Absent : {"Fe=", "Kdf=", "Kvf=", "Sp:", "Custom Force #"})
    EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent;
  // The legend lines are printed even though no segment uses these values.
  for (const char* Legend :
       {"Fe External Force", "Kdf Dry Friction Constant", "Kvf Viscous Friction Constant",
        "Spc Spring Constant", "Sp0 Spring Zero Position"})
    EXPECT_TRUE(HasLineStartingWith(Table, Legend)) << Legend;
}

TEST(ReportPdfTest, DiagramPageCaptionsItsAxesInDisplayUnits) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  const TReport Report(R);
  const std::string Diagrams = Report.Pages.at(2);
  for (const char* Caption :
       {"Motor Stroke [mm]", "Motor Speed [m/s]", "Motor Acceleration [m/s2]", "Motor Force [N]"})
    EXPECT_NE(Diagrams.find(Caption), std::string::npos) << Caption;
  std::size_t TimeAxes = 0;
  // Counts every occurrence; each of the four diagrams has its own time axis caption.
  for (std::size_t At = 0; (At = Diagrams.find("Time [ms]", At)) != std::string::npos; ++At)
    ++TimeAxes;
  EXPECT_EQ(TimeAxes, 4u);
}

TEST(ReportPdfTest, RotaryReportNamesTorqueAndHasNoLayoutDrawing) {
  TReportWorkspace R;
  R.Load("rotary_indexing_table.qxc");
  const TReport Report(R);
  // A rotary report has four pages, and the last one holds the closing texts without an
  // installation-space drawing.
  ASSERT_EQ(Report.Pages.size(), 4u);
  EXPECT_TRUE(HasLineStartingWith(Report.Pages[1],
                                  "Segment Offset Local Kinematics Torque/Power Warnings"));
  EXPECT_EQ(Report.Pages[1].find("Force/Power"), std::string::npos);
  EXPECT_EQ(Report.Pages[3].find("Installation Space"), std::string::npos);
  EXPECT_NE(Report.Pages[3].find("Limitation of liability"), std::string::npos);
}

// The comparison page shows the figures of the headless comparison with the
// user's currency and cost factors, row by row.
TEST(ReportPdfTest, EfficiencyPageShowsTheComputedFigures) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  TAppSettings& Settings = R.Workspace.GetSettings();
  Settings.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyUSD, 0.04);
  Settings.SetCurrency(TCurrency::currencyUSD);
  // Letter paper with the efficiency page gives five pages; index 4 is the comparison.
  const TReport Report(R, true, QPageSize::Letter);
  ASSERT_EQ(Report.Pages.size(), 5u);
  const std::string Page = Collapse(Report.Pages[4]);

  // The expected figures come from a separate TEfficiency built with the same cost factors and
  // factory, without any report.
  TEfficiency Efficiency;
  ApplyCostFactors(Efficiency, Settings);
  Efficiency.Update(R.Workspace.GetFactory());
  const TEfficiencyDocument Expected = BuildEfficiencyDocument(Efficiency, TCurrency::currencyUSD);
  for (const std::string& Line : {Expected.Title, Expected.MovingDistanceLine,
                                  Expected.CycleTimeLine, Expected.Pneumatic.Footnotes.back()})
    EXPECT_NE(Page.find(Line), std::string::npos) << Line;
  for (const TEfficiencyTable* Table : {&Expected.Electric, &Expected.Pneumatic})
    for (const auto& Row : Table->Rows) {
      std::string Cells;
      for (const TEfficiencyCell& Cell : Row)
        Cells += (Cells.empty() ? "" : " ") + Cell.Text;
      EXPECT_TRUE(HasLineStartingWith(Report.Pages[4], Cells)) << Cells;
    }
  EXPECT_NE(Page.find("[USD]"), std::string::npos);
  // Only the chosen currency appears.
  EXPECT_EQ(Page.find("EUR"), std::string::npos);
}

// 200 segments: the table runs over several pages, each starting with the
// header row, and every segment appears once.
TEST(ReportPdfTest, LongSegmentTableContinuesOverPagesWithItsHeaderRow) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  TDesignWorkspace& W = R.Workspace;
  // Inserts copies of segments 0 to 3 in turn (Index % 4) until there are 200.
  W.Edit("Segments", [&] {
    for (int Index = 4; Index < 200; ++Index) {
      const TSegmentData Copy = W.GetFactory().GetSegmentData(Index % 4);
      W.InsertSegment(Index, Copy);
    }
  });
  ASSERT_EQ(W.GetFactory().GetSegmentCount(), 200);
  const TReport Report(R);
  std::vector<int> Seen(200, 0);
  int TablePages = 0;
  std::size_t Page = 1;
  // The loop stops at the first page without segment rows, which leaves Page on the page after the
  // table.
  for (; Page < Report.Pages.size(); ++Page) {
    const std::vector<std::string> PageLines = Lines(Report.Pages[Page]);
    int Rows = 0;
    for (int Index = 0; Index < 200; ++Index) {
      // Appending " t=" matches only table rows, not other lines that start with a caption.
      const std::string Caption = Collapse(GetCurveCaption(W, Index) + " t=");
      for (const std::string& Line : PageLines)
        if (Line.rfind(Caption, 0) == 0) {
          ++Seen[Index];
          ++Rows;
        }
    }
    if (Rows == 0)
      break;
    ++TablePages;
    EXPECT_TRUE(
        HasLineStartingWith(Report.Pages[Page], "Segment Offset Local Kinematics Force/Power"))
        << "page " << Page + 1;
  }
  // 200 rows must need at least five table pages.
  EXPECT_GE(TablePages, 5);
  for (int Index = 0; Index < 200; ++Index)
    EXPECT_EQ(Seen[Index], 1) << GetCurveCaption(W, Index);
  // The diagrams follow on a page of their own.
  ASSERT_LT(Page, Report.Pages.size());
  EXPECT_NE(Report.Pages[Page].find("Motor Stroke [mm]"), std::string::npos);
}

} // namespace
} // namespace strovia::test
