/*
 * Checks the bom command against the analyze command for each example design. For every .qxc or
 * .qxt file in the examples folder, it runs both commands as JSON with the same precise metric
 * settings file. It then compares the 25 rows of the bill-of-materials link with analyze's
 * component names and cycle display texts. Analyze has no field for peak current, RMS current or
 * continuous power, so these are recomputed from its sampled time, current and supply-power
 * vectors and compared within tolerances. A second test covers the plain-text output and a missing
 * design.
 */
#include "support/run_cli.h"
#include "support/unit_setting_keys.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// STROVIA_SOURCE_DIR is supplied from outside this file, so the examples are read from the source
// tree, not from a copy.
const std::string kExamples = STROVIA_SOURCE_DIR "/examples";

// Metric display units with 8 significant digits, so the texts compare
// closely with the SI values.
fs::path PreciseSettings() {
  // Uses a fixed name in the test temporary folder, so each call overwrites the same file with the
  // same content.
  const fs::path Path = fs::path(::testing::TempDir()) / "bom_settings.ini";
  std::string Text = "[D /GlobalParameter [D";
  // Sets each key of kUnitSettingKeys to 0 inside the GlobalParameter dictionary opened just
  // above.
  for (const std::string Key : kUnitSettingKeys)
    Text += " /" + Key + " 0";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the CLI reads the path. The two closing brackets end the inner and outer dictionaries.
  std::ofstream(Path, std::ios::binary) << Text << " /DecimalPlaces 8 /MetricSelected 1 ] ]";
  return Path;
}

// Collects every design file of either extension directly in the examples folder, without
// descending into subfolders.
std::vector<fs::path> ExampleDesigns() {
  std::vector<fs::path> Designs;
  for (const auto& Entry : fs::directory_iterator(kExamples))
    if (Entry.path().extension() == ".qxc" || Entry.path().extension() == ".qxt")
      Designs.push_back(Entry.path());
  // directory_iterator gives no defined order, so sorting keeps the run order and the SCOPED_TRACE
  // output repeatable.
  std::sort(Designs.begin(), Designs.end());
  return Designs;
}

// Parses the text before the first space, so "12.5 A" gives 12.5. A text without a space is parsed
// whole, and a text not starting with a number makes stod throw.
double Number(const std::string& AText) {
  return std::stod(AText.substr(0, AText.find(' ')));
}

// Time-weighted means over the sample intervals, as the cycle values are
// taken: of the positive part, and the root of the squared interval means.
double PositiveMean(const json& ATime, const json& AData) {
  // Trapezoid rule with negative samples clipped to 0. Samples -3 and 4 over 2 s add (0 + 4) / 2 x
  // 2 = 4. The sum is then divided by the whole time span, which must be non-zero.
  double Sum = 0;
  for (std::size_t I = 1; I < AData.size(); ++I)
    Sum += (std::max(AData[I - 1].get<double>(), 0.0) + std::max(AData[I].get<double>(), 0.0)) / 2 *
           (ATime[I].get<double>() - ATime[I - 1].get<double>());
  return Sum / (ATime.back().get<double>() - ATime.front().get<double>());
}

// Squares each interval's mean rather than integrating the square. Samples 2 and -2 give an
// interval mean of 0 and add nothing, even though their own squares are 4.
double Rms(const json& ATime, const json& AData) {
  double Sum = 0;
  for (std::size_t I = 1; I < AData.size(); ++I) {
    const double Mean = (AData[I - 1].get<double>() + AData[I].get<double>()) / 2;
    Sum += Mean * Mean * (ATime[I].get<double>() - ATime[I - 1].get<double>());
  }
  return std::sqrt(Sum / (ATime.back().get<double>() - ATime.front().get<double>()));
}

// Starts from 0, so an empty vector gives 0 and the result is never negative.
double AbsMax(const json& AData) {
  double Result = 0;
  for (const json& Value : AData)
    Result = std::max(Result, std::abs(Value.get<double>()));
  return Result;
}

TEST(BomCliTest, EveryExampleAgreesWithItsAnalysis) {
  const std::string Settings = PreciseSettings().string();
  const auto Designs = ExampleDesigns();
  // Keeps the loop below from passing without checking anything when the examples folder is empty
  // or nearly so.
  ASSERT_GE(Designs.size(), 4u);
  for (const fs::path& Design : Designs) {
    SCOPED_TRACE(Design.filename().string());
    const TCliResult Bom = RunCli({"bom", Design.string(), "--json", "--settings", Settings});
    ASSERT_EQ(Bom.ExitCode, 0) << Bom.Err;
    const TCliResult Analyze =
        RunCli({"analyze", Design.string(), "--json", "--vectors", "--settings", Settings});
    ASSERT_EQ(Analyze.ExitCode, 0) << Analyze.Err;
    const json Link = json::parse(Bom.Out);
    const json Result = json::parse(Analyze.Out);

    std::map<std::string, std::string> Rows;
    for (const json& Row : Link["rows"])
      Rows[Row["property"]] = Row["value"];
    // Counts distinct property names. A repeated property would overwrite its map entry and make
    // the count fall short.
    ASSERT_EQ(Rows.size(), 25u);
    EXPECT_EQ(Rows["Motor"], Result["motor"]);
    EXPECT_EQ(Rows["Drive"], Result["drive"]);
    EXPECT_EQ(Rows["Supply"], Result["supply"]);
    EXPECT_EQ(Rows["Cable"], Result["cable"]);
    EXPECT_EQ(Rows["DatVersion"], "1001");
    // These are exact text comparisons, so both commands must format with the same settings file.
    const json& Display = Result["cycleDisplay"];
    EXPECT_EQ(Rows["Stroke"], Display["S"]);
    EXPECT_EQ(Rows["PeakForce"], Display["F_Max"]);
    EXPECT_EQ(Rows["RmsForce"], Display["F_Rms"]);
    EXPECT_EQ(Rows["PeakPower"], Display["P_SupMax"]);

    // The figures analyze has no field for, from its sample vectors.
    const json& Vectors = Result["vectors"];
    // Vectors are keyed by function index. The two caption checks below make a renumbering fail
    // here instead of silently comparing the wrong curves.
    const json& Time = Vectors["0"]["data"];
    const json& Current = Vectors["30"]["data"];
    const json& Supply = Vectors["40"]["data"];
    ASSERT_EQ(Vectors["30"]["caption"], "Motor Current");
    ASSERT_EQ(Vectors["40"]["caption"], "Link Supply Power");
    // A peak is one sample value, so a tight relative tolerance fits. The absolute value is taken
    // because the row may carry a sign.
    EXPECT_NEAR(std::abs(Number(Rows["PeakCurrent"])), AbsMax(Current), 1e-6 * AbsMax(Current));
    // Allows 1%, because the rounding of the row text and the interval means may differ slightly
    // from the exact samples.
    EXPECT_NEAR(Number(Rows["RmsCurrent"]), Rms(Time, Current), 0.01 * Rms(Time, Current));
    const double ContPower = PositiveMean(Time, Supply);
    // The added 1e-9 keeps the tolerance above zero for a design that never draws positive supply
    // power.
    EXPECT_NEAR(Number(Rows["ContPower"]), ContPower, 0.01 * ContPower + 1e-9);

    // The link carries the same rows, each value encoded.
    const std::string Url = Link["url"];
    EXPECT_TRUE(Url.starts_with("https://shop.brevald.example/bom?AppVersion=1.11.1&"));
    // Encoding must leave no spaces anywhere in the link.
    EXPECT_EQ(Url.find(' '), std::string::npos);
    // Expects the motor name unchanged and followed by another parameter, so it is neither the
    // last row nor altered by the encoding.
    EXPECT_NE(Url.find("&Motor=" + Rows["Motor"] + "&"), std::string::npos);
  }
}

TEST(BomCliTest, PrintsTheLinkAloneWithoutJson) {
  const TCliResult Result = RunCli({"bom", kExamples + "/pick_and_place.qxc"});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
  EXPECT_TRUE(Result.Out.starts_with("https://shop.brevald.example/bom?AppVersion=1.11.1&"));
  // Exactly one newline means the link alone on one line, with no JSON or other output.
  EXPECT_EQ(std::count(Result.Out.begin(), Result.Out.end(), '\n'), 1);

  // A missing design is a user error: exit code 1 with the message on standard error.
  const TCliResult Missing = RunCli({"bom", kExamples + "/no_such_design.qxc"});
  EXPECT_EQ(Missing.ExitCode, 1);
  EXPECT_NE(Missing.Err.find("File Not Found"), std::string::npos);
}

} // namespace
} // namespace strovia::testing
