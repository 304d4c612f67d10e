/*
 * Exercises the convert subcommand's import options, which load semicolon- or tab-separated tables
 * into a design: positions of a Custom segment, extra forces and a custom force. SetUp makes a
 * temporary folder named after the process and writes into it a copy of the pick-and-place example
 * whose first move is edited into a Custom segment. Convert runs convert from that copy into
 * out.qxc with the shipped catalog and the given import options, and Vectors reads back analyzed
 * time and stroke vectors through analyze --json --vectors. TearDown deletes the folder after each
 * test.
 */
#include "support/run_cli.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";
const std::string kExample = STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc";

std::string ReadBytes(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Only the first occurrence is replaced. A missing text fails the current test.
void Replace(std::string& AText, const std::string& AFrom, const std::string& ATo) {
  const auto At = AText.find(AFrom);
  ASSERT_NE(At, std::string::npos) << AFrom;
  AText.replace(At, AFrom.size(), ATo);
}

class ProfileImportCli : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time apart, and
    // remove_all clears anything left by an earlier run.
    Folder = fs::temp_directory_path() / ("strovia_cli_import_" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    // The example with its first move as a Custom segment of two points.
    std::string Design = ReadBytes(kExample);
    // Three first-match edits: the curve type becomes Custom, /Par4 becomes 1.0, and a /DataPoints
    // array of the two positions 0.0 and 0.06 is put before /CustomForceFlags.
    Replace(Design, "/CurveTypeIdentifier 'PointToPoint'", "/CurveTypeIdentifier 'Custom'");
    Replace(Design, "/Par4 0.0", "/Par4 1.0");
    Replace(Design, "/CustomForceFlags", "/DataPoints [A 0.0 0.06 ] /CustomForceFlags");
    std::ofstream(File("custom.qxc"), std::ios::binary) << Design;
  }
  void TearDown() override { fs::remove_all(Folder); }
  std::string File(const std::string& AName) const { return (Folder / AName).string(); }
  std::string Write(const std::string& AName, const std::string& AText) const {
    std::ofstream(File(AName), std::ios::binary) << AText;
    return File(AName);
  }
  // Every run writes to the same out.qxc, so a test that checks for its absence relies on no
  // earlier run in that test having succeeded.
  TCliResult Convert(std::vector<std::string> AImports) {
    std::vector<std::string> Args = {"convert",       File("custom.qxc"), "-o",
                                     File("out.qxc"), "--catalog",        kShipped};
    Args.insert(Args.end(), AImports.begin(), AImports.end());
    return RunCli(Args);
  }
  // On a failed analysis this returns a null json after recording the failure, so callers index an
  // empty value instead of parsing error text.
  static nlohmann::json Vectors(const std::string& ADesign) {
    const TCliResult Run =
        RunCli({"analyze", ADesign, "--json", "--vectors", "--catalog", kShipped});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    return Run.ExitCode == 0 ? nlohmann::json::parse(Run.Out)["vectors"] : nlohmann::json();
  }

  fs::path Folder;
};

TEST_F(ProfileImportCli, ExportedMotionImportsBackAsTheSamePositions) {
  // The example's first move (200 intervals over 80 ms), written as a
  // spreadsheet does: ms and mm, comma decimals, seven digits.
  const nlohmann::json Original = Vectors(kExample);
  const auto& Time = Original["0"]["data"];
  const auto& Stroke = Original["1"]["data"];
  std::string Text = "Zeit [ms];Weg [mm]\n";
  char Line[80];
  // 201 rows for the 200 intervals, in ms and mm with seven significant digits.
  for (int I = 0; I <= 200; ++I) {
    std::snprintf(Line, sizeof(Line), "%.7g;%.7g\n", Time[I].get<double>() * 1000,
                  Stroke[I].get<double>() * 1000);
    Text += Line;
  }
  // The fields are separated by semicolons, so turning every point into a comma cannot merge
  // fields.
  for (char& C : Text)
    if (C == '.')
      C = ',';
  // "1=" sends the table to segment 1, the segment that SetUp made Custom.
  const TCliResult Run = Convert({"--import-positions", "1=" + Write("move.csv", Text)});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;

  const nlohmann::json Imported = Vectors(File("out.qxc"));
  ASSERT_EQ(Imported["1"]["data"].size(), Stroke.size());
  for (int I = 0; I < static_cast<int>(Stroke.size()); ++I) {
    EXPECT_NEAR(Imported["0"]["data"][I].get<double>(), Time[I].get<double>(), 1e-9) << I;
    // Worked numbers: seven digits of 60 mm resolve to 0.00001 mm, that is 1e-8 m, which is the
    // stroke tolerance.
    EXPECT_NEAR(Imported["1"]["data"][I].get<double>(), Stroke[I].get<double>(), 1e-8) << I;
  }
}

// Each refused import must exit with 1, give its reason, and leave out.qxc unwritten. Segment
// numbers are checked per option (forces 1 to 4, custom force 1 to 2), and a bad cell is reported
// by its line number counted from 1.
TEST_F(ProfileImportCli, RefusedImportsWriteNothing) {
  const std::string Good = Write("good.csv", "0;0\n10;1\n20;2\n");
  const std::string Bad = Write("bad.csv", "0;0\n10;1\n20;zwei\n30;3\n");
  struct TCase {
    std::vector<std::string> Imports;
    const char* Message;
  };
  const TCase Cases[] = {
      {{"--import-positions", "1=" + Bad}, "Line 3: \"zwei\" is not a number"},
      {{"--import-positions", "2=" + Good}, "Segment 2 is not a Custom segment"},
      {{"--import-forces", "9=" + Good}, "N from 1 to 4"},
      {{"--import-custom-force", "3=" + Good}, "N from 1 to 2"},
      {{"--import-custom-force", "1" + Good}, "Expected N=FILE"},
      {{"--import-forces", "1=" + File("missing.csv")}, "cannot be opened"},
  };
  for (const TCase& Case : Cases) {
    const TCliResult Run = Convert(Case.Imports);
    EXPECT_EQ(Run.ExitCode, 1) << Case.Message;
    EXPECT_THAT(Run.Err, HasSubstr(Case.Message));
    EXPECT_FALSE(fs::exists(File("out.qxc"))) << Case.Message;
  }
}

TEST_F(ProfileImportCli, ForcesAndCustomForceReachTheDesignFile) {
  // A custom force over 10..30 mm, and extra forces over the move's 80 ms.
  const TCliResult Run = Convert(
      {"--import-custom-force", "2=" + Write("force.csv", "s [mm];F [N]\n10;1\n20;2\n30;4\n"),
       "--import-forces", "1=" + Write("extra.txt", "t [ms]\tF [N]\n0\t5\n80\t5\n")});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  // Searching only the 400 bytes after /CustomForce2 ties the data points and position to that
  // entry. The 10 mm start appears as 0.01.
  const std::string Saved = ReadBytes(File("out.qxc"));
  const auto Force2 = Saved.find("/CustomForce2");
  ASSERT_NE(Force2, std::string::npos);
  EXPECT_THAT(Saved.substr(Force2, 400), HasSubstr("/DataPoints [A 1.0 2.0 4.0 ]"));
  EXPECT_THAT(Saved.substr(Force2, 400), HasSubstr("/ElementPosition 0.01 "));
  // The segment keeps its two positions, so one interval: two forces.
  EXPECT_THAT(Saved, HasSubstr("/ForceDataPoints [A 5.0 5.0 ]"));
}

} // namespace
} // namespace strovia::testing
