/*
 * Runs the plot command over the example designs and checks the images, vector files and CSV it
 * writes. Helpers make a fresh folder for each test and a metric settings file, so captions do not
 * depend on the user's own settings. PDF text is read back through the pdftotext and pdfinfo
 * tools, and PNG files are checked with Qt by counting non-white or red pixels. One test ties the
 * PDF's axis labels to FitAxisRange and FormatAxisLabel applied to the ranges of the CSV columns,
 * so the plots and the axis fitting must agree. The last test expects every bad input to give exit
 * code 1, one error line and no output file.
 */
#include "drawing/axisfit.h"
#include "support/run_cli.h"
#include "support/unit_setting_keys.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = STROVIA_SOURCE_DIR "/examples";
const std::string kPickAndPlace = kExamples + "/pick_and_place.qxc";
const std::string kRotary = kExamples + "/rotary_indexing_table.qxc";

// Names the folder after the running test and empties it on each call, so every test starts with
// an empty folder.
fs::path TestFolder() {
  const fs::path Folder =
      fs::path(::testing::TempDir()) /
      ("plot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  return Folder;
}

void WriteText(const fs::path& APath, const std::string& AText) {
  std::ofstream(APath, std::ios::binary) << AText;
}

// Metric display units with ms and mm, so captions and labels do not depend
// on the user's own settings file.
fs::path MetricSettings(const fs::path& AFolder) {
  // Builds the same dictionary as a settings file: every unit key set to 0 plus 8 decimal places
  // and metric units.
  std::string Text = "[D /GlobalParameter [D";
  for (const std::string Key : kUnitSettingKeys)
    Text += " /" + Key + " 0";
  Text += " /DecimalPlaces 8 /MetricSelected 1 ] ]";
  const fs::path File = AFolder / "metric.ini";
  WriteText(File, Text);
  return File;
}

// Splits on newlines; a trailing newline does not add an empty last element.
std::vector<std::string> Lines(const std::string& AText) {
  std::vector<std::string> Result;
  std::istringstream In(AText);
  for (std::string Line; std::getline(In, Line);)
    Result.push_back(Line);
  return Result;
}

std::string PdfText(const fs::path& APdf) {
  // The path is single-quoted for the shell, and the tool's error output is discarded. A missing
  // tool therefore gives empty text, which the caller asserts on.
  const std::string Command = "pdftotext -layout '" + APdf.string() + "' - 2>/dev/null";
  std::string Text;
  // If popen fails, the empty string is returned.
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Buffer[4096];
    for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
      Text.append(Buffer, Read);
    ::pclose(Pipe);
  }
  return Text;
}

// Share of pixels that are not white inside a rectangle of the image.
double InkShare(const QImage& AImage, const QRect& ARect) {
  // QRect's right() and bottom() are inclusive, so the loops visit exactly width x height pixels.
  // The colour match with white is exact, so any off-white pixel counts as ink.
  int Ink = 0;
  for (int Y = ARect.top(); Y <= ARect.bottom(); ++Y)
    for (int X = ARect.left(); X <= ARect.right(); ++X)
      Ink += AImage.pixelColor(X, Y) != QColor(Qt::white) ? 1 : 0;
  return double(Ink) / (ARect.width() * ARect.height());
}

int RedPixels(const QImage& AImage) {
  int Red = 0;
  for (int Y = 0; Y < AImage.height(); ++Y)
    for (int X = 0; X < AImage.width(); ++X) {
      const QColor C = AImage.pixelColor(X, Y);
      // A pixel counts as red only if its red channel is above 200 and both other channels are
      // below 80. For example, 255,0,0 counts and 255,128,128 does not.
      Red += C.red() > 200 && C.green() < 80 && C.blue() < 80 ? 1 : 0;
    }
  return Red;
}

TEST(PlotCli, EveryViewOfEveryExampleDrawsItsPlots) {
  const fs::path Folder = TestFolder();
  const std::string Settings = MetricSettings(Folder).string();
  // Rotary designs have one extra view, limits-sv, which linear designs lack.
  const std::vector<std::string> Linear = {"limits-sf",    "limits-pt", "kinematics",
                                           "regeneration", "supply",    "diagram"};
  const std::vector<std::string> Rotary = {"limits-sf",    "limits-sv", "limits-pt", "kinematics",
                                           "regeneration", "supply",    "diagram"};
  for (const auto& Entry : fs::directory_iterator(kExamples)) {
    if (Entry.path().extension() != ".qxc" && Entry.path().extension() != ".qxt")
      continue;
    std::ifstream Design(Entry.path());
    const std::string Text((std::istreambuf_iterator<char>(Design)),
                           std::istreambuf_iterator<char>());
    // The mode is taken from the design text itself, so each design is plotted only in the views
    // its mode offers.
    const bool IsRotary = Text.find("/Mode 'Rotary'") != std::string::npos;
    for (const std::string& View : IsRotary ? Rotary : Linear) {
      SCOPED_TRACE(Entry.path().filename().string() + " " + View);
      const fs::path Out = Folder / (Entry.path().stem().string() + "-" + View + ".png");
      const TCliResult R = RunCli({"plot", Entry.path().string(), "-o", Out.string(), "--view",
                                   View, "--size", "800x500", "--settings", Settings});
      ASSERT_EQ(R.ExitCode, 0) << R.Err;
      EXPECT_EQ(R.Out, "");
      const QImage Image(QString::fromStdString(Out.string()));
      ASSERT_FALSE(Image.isNull());
      EXPECT_EQ(Image.size(), QSize(800, 500));
      // Curves, grids and labels in the plot area, white around it.
      EXPECT_GT(InkShare(Image, QRect(100, 20, 600, 440)), 0.01);
      // The top 4 pixel rows must stay fully white, as a margin around the plot.
      EXPECT_EQ(InkShare(Image, QRect(0, 0, 800, 4)), 0);
    }
  }
}

TEST(PlotCli, PngHasTheDefaultSizeAndTheSelectedSegmentInRed) {
  const fs::path Folder = TestFolder();
  const fs::path Plain = Folder / "plain.png";
  const fs::path Selected = Folder / "selected.png";
  // Without --size, the PNG is 1600 x 1000.
  ASSERT_EQ(RunCli({"plot", kPickAndPlace, "-o", Plain.string()}).ExitCode, 0);
  const TCliResult R = RunCli({"plot", kPickAndPlace, "-o", Selected.string(), "--selected", "2"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  const QImage Image(QString::fromStdString(Plain.string()));
  EXPECT_EQ(Image.size(), QSize(1600, 1000));
  // Only a selected segment is drawn in red, so the plain image must have no red pixels and the
  // selected one must have over 100.
  EXPECT_EQ(RedPixels(Image), 0);
  EXPECT_GT(RedPixels(QImage(QString::fromStdString(Selected.string()))), 100);
}

// The PDF's text holds the axis captions and the division labels that the
// fitting gives for the values the CSV output reports.
TEST(PlotCli, PdfCarriesCaptionsAndTheFittedDivisionLabels) {
  const fs::path Folder = TestFolder();
  const std::string Settings = MetricSettings(Folder).string();
  const fs::path Pdf = Folder / "kinematics.pdf";
  const TCliResult R = RunCli({"plot", kPickAndPlace, "-o", Pdf.string(), "--settings", Settings});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  const std::string Text = PdfText(Pdf);
  // An empty text most likely means the tool is missing, which the message states.
  ASSERT_FALSE(Text.empty()) << "pdftotext (poppler-utils) is needed";
  for (const char* Caption : {"Time [ms]", "Motor Stroke [mm]", "Motor Speed [m/s]",
                              "Motor Acceleration [m/s2]", "Motor Force [N]"})
    EXPECT_NE(Text.find(Caption), std::string::npos) << Caption;

  const TCliResult Csv = RunCli({"plot", kPickAndPlace, "--csv", "--settings", Settings});
  ASSERT_EQ(Csv.ExitCode, 0) << Csv.Err;
  const std::vector<std::string> Rows = Lines(Csv.Out);
  ASSERT_GT(Rows.size(), 2u);
  EXPECT_EQ(Rows[0], "i,segment,Time [ms],Motor Stroke [mm],Motor Speed [m/s],"
                     "Motor Acceleration [m/s2],Motor Force [N]");
  // Time and stroke columns: their ranges fitted as the diagrams fit them.
  std::array<double, 2> Min{1e300, 1e300};
  // Starting from opposite extremes lets the first parsed value replace both bounds.
  std::array<double, 2> Max{-1e300, -1e300};
  for (std::size_t i = 1; i < Rows.size(); ++i) {
    std::istringstream Row(Rows[i]);
    std::string Cell;
    // The first column must equal the data row's number minus one. The segment column is skipped
    // next.
    std::getline(Row, Cell, ',');
    EXPECT_EQ(std::stoul(Cell), i - 1);
    std::getline(Row, Cell, ',');
    for (std::size_t Column = 0; Column < 2; ++Column) {
      std::getline(Row, Cell, ',');
      Min[Column] = std::min(Min[Column], std::stod(Cell));
      Max[Column] = std::max(Max[Column], std::stod(Cell));
    }
  }
  for (std::size_t Column = 0; Column < 2; ++Column) {
    // Fits each column's range with 6 divisions for time and 4 for stroke.
    const TAxisFit Fit = FitAxisRange(Min[Column], Max[Column], Column == 0 ? 6 : 4);
    int Found = 0;
    // Walks every label from DivOrigin in DivWidth steps up to Start + Space. Each label must
    // appear in the PDF text.
    for (double Value = Fit.DivOrigin; Value <= Fit.Start + Fit.Space; Value += Fit.DivWidth) {
      const std::string Label = FormatAxisLabel(Value).toStdString();
      EXPECT_NE(Text.find(Label), std::string::npos) << Label;
      ++Found;
    }
    // At least three labels per axis keeps the check from passing with a nearly empty axis.
    EXPECT_GE(Found, 3);
  }
}

TEST(PlotCli, SvgAndPaperSizedPdf) {
  const fs::path Folder = TestFolder();
  const fs::path Svg = Folder / "supply.svg";
  TCliResult R =
      RunCli({"plot", kRotary, "-o", Svg.string(), "--view", "supply", "--size", "1200x700"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  std::ifstream In(Svg);
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(Text.find("<svg"), std::string::npos);
  // 1200 pixels at 96 per inch is 1200 / 96 x 25.4 = 317.5 mm.
  EXPECT_NE(Text.find("width=\"317.5mm\""), std::string::npos);
  EXPECT_NE(Text.find("Link Supply Power"), std::string::npos);

  const fs::path Pdf = Folder / "a4.pdf";
  R = RunCli({"plot", kRotary, "-o", Pdf.string(), "--view", "limits-sv", "--size", "a4"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  FILE* Info = ::popen(("pdfinfo '" + Pdf.string() + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(Info, nullptr);
  std::string InfoText;
  char Buffer[512];
  for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Info)) > 0;)
    InfoText.append(Buffer, Read);
  ::pclose(Info);
  // A4 in landscape is 842 x 595 points.
  EXPECT_NE(InfoText.find("842 x 595 pts (A4)"), std::string::npos) << InfoText;
}

TEST(PlotCli, CsvOfTheGenericDiagramLeavesUndefinedSamplesEmpty) {
  const fs::path Folder = TestFolder();
  // Jerk (4) over time: the minimal-jerk index has none, the dwell has.
  const TCliResult R = RunCli({"plot", kRotary, "--csv", "--x", "0", "--y", "4", "--settings",
                               MetricSettings(Folder).string()});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  const std::vector<std::string> Rows = Lines(R.Out);
  // One header plus 120 samples of the first segment and 90 of the second.
  ASSERT_EQ(Rows.size(), 1u + 120 + 90);
  EXPECT_EQ(Rows[0].substr(0, 19), "i,segment,Time [ms]");
  // The first segment has no jerk, so its rows end with an empty cell after the last comma.
  EXPECT_EQ(Rows[1].substr(Rows[1].size() - 1), ",");
  EXPECT_EQ(Rows[1].substr(0, 6), "0,1,0,");
  // Row 121 is the first sample of segment 2, where jerk is defined, so the row does not end with
  // a comma.
  EXPECT_EQ(Rows[121].substr(0, 6), "120,2,");
  EXPECT_NE(Rows[121].back(), ',');
}

TEST(PlotCli, BadInputGivesOneMessageAndNoFile) {
  const fs::path Folder = TestFolder();
  const fs::path Damaged = Folder / "damaged.qxc";
  // The file breaks off inside a dictionary, so loading it must fail.
  WriteText(Damaged, "[D /FileVersion 10 /FileType 'QXC' /SegmentDataArray [A [D /Name ");
  struct TCase {
    std::vector<std::string> Args;
    std::string Output;
    std::string Message;
  };
  const std::string Out = (Folder / "out.png").string();
  // The damaged design case expects an empty message, which matches any text but still requires
  // exactly one error line.
  const std::vector<TCase> Cases = {
      {{"plot", kPickAndPlace, "-o", Out, "--view", "speed"}, Out, "Unknown view: speed"},
      {{"plot", kPickAndPlace, "-o", Out, "--view", "layout"}, Out, "Unknown view: layout"},
      {{"plot", kPickAndPlace, "-o", Out, "--view", "limits-sv"},
       Out,
       "The view limits-sv does not exist in linear mode; its views are limits-sf, limits-pt, "
       "kinematics, regeneration, supply, diagram"},
      {{"plot", kPickAndPlace, "-o", Out, "--y", "63"}, Out, "Unknown function index for --y: 63"},
      {{"plot", kRotary, "-o", Out, "--y", "19"}, Out, "The function 19 (Levitor Force)"},
      {{"plot", kPickAndPlace, "-o", Out, "--view", "supply", "--x", "0"},
       Out,
       "--x, --y, --upper and --lower choose the functions of the view diagram"},
      {{"plot", kPickAndPlace, "-o", Out, "--selected", "99"}, Out, "Segment 99 does not exist"},
      {{"plot", kPickAndPlace, "-o", Out, "--size", "16x9"}, Out, "Invalid size: 16x9"},
      {{"plot", kPickAndPlace, "-o", Out, "--size", "a4"}, Out, "applies to PDF output only"},
      {{"plot", kPickAndPlace, "-o", (Folder / "out.gif").string()},
       (Folder / "out.gif").string(),
       "Unknown output type"},
      {{"plot", Damaged.string(), "-o", Out}, Out, ""},
      {{"plot", (Folder / "missing.qxc").string(), "-o", Out}, Out, "File Not Found"},
      {{"plot", kPickAndPlace, "-o", (Folder / "no-such-folder" / "out.png").string()},
       (Folder / "no-such-folder" / "out.png").string(),
       "Cannot write file: "},
  };
  for (const TCase& Case : Cases) {
    // The last argument names the case in a failure message.
    SCOPED_TRACE(Case.Args[Case.Args.size() - 1]);
    const TCliResult R = RunCli(Case.Args);
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    const std::vector<std::string> ErrLines = Lines(R.Err);
    ASSERT_EQ(ErrLines.size(), 1u) << R.Err;
    EXPECT_NE(ErrLines[0].find(Case.Message), std::string::npos) << R.Err;
    EXPECT_FALSE(fs::exists(Case.Output));
  }
  // Only the damaged design the test wrote is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

} // namespace
} // namespace strovia::testing
