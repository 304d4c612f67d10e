#include "support/run_cli.h"
#include "support/unit_setting_keys.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = STROVIA_SOURCE_DIR "/examples";
const std::string kPickAndPlace = kExamples + "/pick_and_place.qxc";
const std::string kRotary = kExamples + "/rotary_indexing_table.qxc";

// The folder is named after the running test and emptied first, so the tests do not see each
// other's files.
fs::path TestFolder() {
  const fs::path Folder =
      fs::path(::testing::TempDir()) /
      ("report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  return Folder;
}

// Standard error is discarded. If popen fails, the result is empty, and the output is read in 4 KB
// chunks until fread returns 0.
std::string Run(const std::string& ACommand) {
  std::string Text;
  if (FILE* Pipe = ::popen((ACommand + " 2>/dev/null").c_str(), "r")) {
    char Buffer[4096];
    for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
      Text.append(Buffer, Read);
    ::pclose(Pipe);
  }
  return Text;
}

// The value of a "Key:   value" line of pdfinfo.
std::string PdfInfo(const fs::path& APdf, const std::string& AKey) {
  const std::string Info = Run("pdfinfo '" + APdf.string() + "'");
  const std::size_t Start = Info.find(AKey + ":");
  if (Start == std::string::npos)
    return {};
  // Worked example: for "Pages:          4" the value starts after the colon and its spaces and
  // runs to the newline, giving "4".
  const std::size_t Value = Info.find_first_not_of(' ', Start + AKey.size() + 1);
  return Info.substr(Value, Info.find('\n', Value) - Value);
}

std::string PdfPageText(const fs::path& APdf, int APage) {
  const std::string Page = std::to_string(APage);
  // Setting -f and -l to the same number extracts that one page, and "-" sends the text to
  // standard output.
  return Run("pdftotext -layout -f " + Page + " -l " + Page + " '" + APdf.string() + "' -");
}

// Metric display units, so the texts do not depend on the user's settings.
fs::path MetricSettings(const fs::path& AFolder) {
  // Sets every unit key to 0, eight decimal places and the metric flag, all inside one
  // GlobalParameter dictionary.
  std::string Text = "[D /GlobalParameter [D";
  for (const std::string Key : kUnitSettingKeys)
    Text += " /" + Key + " 0";
  Text += " /DecimalPlaces 8 /MetricSelected 1 ] ]";
  const fs::path File = AFolder / "metric.ini";
  std::ofstream(File, std::ios::binary) << Text;
  return File;
}

// Pages and PageSize are strings because they are compared with pdfinfo's text as printed.
struct TReportCase {
  const char* Design;
  const char* Paper;
  bool Efficiency;
  const char* Pages;
  const char* PageSize;
};

// Front page, segment table, diagrams, layout drawing with the legal text
// (linear) or the legal text alone (rotary), and the comparison when asked.
TEST(ReportCli, PageCountAndPaperFollowTheOptions) {
  const fs::path Folder = TestFolder();
  const std::string Settings = MetricSettings(Folder).string();
  // "a4" and "A4" both appear, so paper names are accepted in either case. --efficiency adds a
  // fifth page.
  const TReportCase Cases[] = {
      {"pick_and_place.qxc", "a4", false, "4", "595 x 842 pts (A4)"},
      {"pick_and_place.qxc", "letter", true, "5", "612 x 792 pts (letter)"},
      {"rotary_indexing_table.qxc", "A4", false, "4", "595 x 842 pts (A4)"},
      {"rotary_indexing_table.qxc", "letter", false, "4", "612 x 792 pts (letter)"}};
  for (const TReportCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Design) + " " + Case.Paper);
    const fs::path Out = Folder / "report.pdf";
    std::vector<std::string> Args = {"report",     kExamples + "/" + Case.Design,
                                     "-o",         Out.string(),
                                     "--paper",    Case.Paper,
                                     "--settings", Settings};
    if (Case.Efficiency)
      Args.push_back("--efficiency");
    const TCliResult R = RunCli(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(PdfInfo(Out, "Pages"), Case.Pages);
    EXPECT_EQ(PdfInfo(Out, "Page size"), Case.PageSize);
    // The last page holds the efficiency comparison when it was asked for, and otherwise the
    // liability text.
    const std::string Last = PdfPageText(Out, std::stoi(Case.Pages));
    EXPECT_EQ(Last.find("Efficiency and CO2 Emission") != std::string::npos, Case.Efficiency);
    EXPECT_EQ(Last.find("Limitation of liability") != std::string::npos, !Case.Efficiency);
  }
}

TEST(ReportCli, RefusesBadOptionsAndKeepsTheOldFile) {
  const fs::path Folder = TestFolder();
  const fs::path Out = Folder / "old.pdf";
  // A known content that the failing runs must leave unchanged.
  std::ofstream(Out) << "old";
  struct TBadCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TBadCase Cases[] = {
      {{"report", kPickAndPlace, "-o", Out.string(), "--paper", "a3"}, "Unknown paper size: a3"},
      {{"report", kRotary, "-o", Out.string(), "--efficiency"}, "linear designs only"},
      {{"report", kPickAndPlace}, "An output file is needed"},
      {{"report", kPickAndPlace, "-o", (Folder / "report.png").string()}, "Unknown output type"},
      {{"report", kExamples + "/missing.qxc", "-o", Out.string()}, "missing.qxc"}};
  for (const TBadCase& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    const TCliResult R = RunCli(Case.Args);
    // Only a nonzero status is required here, not the value 1.
    EXPECT_NE(R.ExitCode, 0);
    EXPECT_NE(R.Err.find(Case.Message), std::string::npos) << R.Err;
  }
  // After all five failures the old file still reads "old", and the refused .png target was never
  // created.
  std::ifstream In(Out);
  const std::string Kept((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Kept, "old");
  EXPECT_FALSE(fs::exists(Folder / "report.png"));
}

} // namespace
} // namespace strovia::testing
