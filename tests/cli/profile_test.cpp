/*
 * Runs the command-line program's profile subcommand through RunCli and checks its output. It
 * covers the CSV table of a limited-jerk move, the JSON form with the solved segment and its
 * samples, how options become a first segment, the exit status and message of user errors, and the
 * help text. Lines splits the captured standard output into rows, and Fields splits a row into
 * numbers, so exact sample values can be compared. Each test starts its own runs, so the tests
 * share no state.
 */
#include "support/run_cli.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace strovia::testing {
namespace {

// Arguments of the limited-jerk move: stroke 0.1, acceleration and deceleration 10, velocity limit
// 0.5, jerk 1000. The JSON test appends --json to a copy of it.
const std::vector<std::string> LimitedJerkExample{"profile", "LimitedJerk", "--stroke", "0.1",
                                                  "--acc",   "10",          "--dec",    "10",
                                                  "--vmax",  "0.5",         "--jerk",   "1000"};

// getline drops each newline, and a trailing newline adds no empty last row, so a header plus 261
// samples gives 262 rows.
std::vector<std::string> Lines(const std::string& AText) {
  std::vector<std::string> Result;
  std::istringstream In(AText);
  for (std::string Line; std::getline(In, Line);)
    Result.push_back(Line);
  return Result;
}

// strtod turns a non-numeric field into 0 instead of failing, so callers check the size before
// they index.
std::vector<double> Fields(const std::string& ALine) {
  std::vector<double> Result;
  std::istringstream In(ALine);
  for (std::string Field; std::getline(In, Field, ',');)
    Result.push_back(std::strtod(Field.c_str(), nullptr));
  return Result;
}

TEST(ProfileCommandTest, CsvOfTheLimitedJerkExample) {
  const auto Result = RunCli(LimitedJerkExample);
  ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
  EXPECT_EQ(Result.Err, "");
  const auto Rows = Lines(Result.Out);
  ASSERT_EQ(Rows.size(), 262U); // header and samples 0..260
  EXPECT_EQ(Rows[0], "i,t,s,v,a,j");
  EXPECT_EQ(Rows[1], "0,0,0,0,0,0");
  // End of the first jerk phase: t = 0.01 s, s = r t^3 / 6, v = 0.05, a = 10.
  EXPECT_EQ(Rows[14], "13,0.01,0.00016666666666666666,0.05,10,0");
  EXPECT_EQ(Rows[261], "260,0.26,0.1,0,0,0");
  // Cruise at the velocity limit in the middle.
  const auto Middle = Fields(Rows[131]);
  ASSERT_EQ(Middle.size(), 6U);
  EXPECT_EQ(Middle[0], 130);
  EXPECT_DOUBLE_EQ(Middle[2], 0.015 + 0.5 * (Middle[1] - 0.06));
  EXPECT_EQ(Middle[3], 0.5);
  EXPECT_EQ(Middle[4], 0);
}

TEST(ProfileCommandTest, JsonCarriesTheSolvedSegmentAndEverySample) {
  auto Args = LimitedJerkExample;
  Args.push_back("--json");
  const auto Result = RunCli(Args);
  ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
  const auto Json = nlohmann::json::parse(Result.Out);
  EXPECT_EQ(Json["law"], "LimitedJerk");
  // 0.26 = 0.06 ramp up + 0.14 cruise + 0.06 ramp down. It is computed, so it is compared within
  // 1e-15 instead of exactly.
  EXPECT_NEAR(Json["DeltaTime"].get<double>(), 0.26, 1e-15);
  EXPECT_EQ(Json["DeltaStroke"].get<double>(), 0.1);
  EXPECT_EQ(Json["EndVelocity"].get<double>(), 0);
  // Par1 to Par4 carry --acc, --dec, --vmax and --jerk in that order.
  EXPECT_EQ(Json["Par1"].get<double>(), 10);
  EXPECT_EQ(Json["Par2"].get<double>(), 10);
  EXPECT_EQ(Json["Par3"].get<double>(), 0.5);
  EXPECT_EQ(Json["Par4"].get<double>(), 1000);
  // SampleCount counts intervals, so the samples array holds one more entry, 261.
  EXPECT_EQ(Json["SampleCount"], 260);
  EXPECT_EQ(Json["JerkDefined"], false);
  const auto& Samples = Json["samples"];
  ASSERT_EQ(Samples.size(), 261U);
  EXPECT_EQ(Samples[13]["i"], 13);
  EXPECT_EQ(Samples[13]["t"].get<double>(), 0.01);
  // Full precision: the value reads back to the exact double.
  EXPECT_EQ(Samples[13]["s"].get<double>(), 1000 * 0.01 * 0.01 * 0.01 / 6);
  EXPECT_EQ(Samples[260]["s"].get<double>(), 0.1);
  EXPECT_EQ(Samples[260]["v"].get<double>(), 0);

  // The CSV holds the same samples.
  const auto Csv = Lines(RunCli(LimitedJerkExample).Out);
  for (const int I : {1, 52, 130, 208, 259}) {
    const auto Row = Fields(Csv[static_cast<std::size_t>(I) + 1]);
    EXPECT_EQ(Row[1], Samples[I]["t"].get<double>()) << I;
    EXPECT_EQ(Row[2], Samples[I]["s"].get<double>()) << I;
    EXPECT_EQ(Row[3], Samples[I]["v"].get<double>()) << I;
    EXPECT_EQ(Row[4], Samples[I]["a"].get<double>()) << I;
  }
}

TEST(ProfileCommandTest, OptionsReachTheLawAsAFirstSegment) {
  // Speed change from --v0 to --par4 over --time, starting at --start-stroke.
  const auto Speed = RunCli({"profile", "SpeedChangeLinear", "--v0", "1", "--par4", "0", "--time",
                             "0.5", "--samples", "4", "--start-stroke", "0.1", "--json"});
  ASSERT_EQ(Speed.ExitCode, 0) << Speed.Err;
  const auto Json = nlohmann::json::parse(Speed.Out);
  // Worked numbers: the speed falls from 1 to 0 over 0.5 s, so the stroke is the mean speed 0.5
  // times 0.5 = 0.25, and Par2 = 2 matches the rate (1 - 0) / 0.5.
  EXPECT_EQ(Json["DeltaStroke"].get<double>(), 0.25);
  EXPECT_EQ(Json["Par2"].get<double>(), 2);
  EXPECT_EQ(Json["SampleCount"], 4);
  EXPECT_EQ(Json["samples"][0]["v"].get<double>(), 1);
  // The last of the four intervals ends at the start stroke plus the segment: 0.1 + 0.25 = 0.35.
  EXPECT_EQ(Json["samples"][4]["s"].get<double>(), 0.35);

  const auto Standstill =
      RunCli({"profile", "Standstill", "--samples", "2", "--start-stroke", "-2"});
  ASSERT_EQ(Standstill.ExitCode, 0) << Standstill.Err;
  // With no --time given, the standstill spans 0.5 s in two intervals of 0.25 s, and the position
  // stays at the start stroke -2.
  EXPECT_EQ(Standstill.Out, "i,t,s,v,a,j\n0,0,-2,0,0,0\n1,0.25,-2,0,0,0\n2,0.5,-2,0,0,0\n");
}

// Each case must exit with 1, print nothing on standard output and name its reason on standard
// error. Law names are case-sensitive, and a comma decimal, a negative time and nan are all
// refused.
TEST(ProfileCommandTest, UserErrorsExitWithOneAndAReason) {
  const struct {
    std::vector<std::string> Args;
    std::string Message;
  } Cases[] = {
      {{"profile", "Sinus"}, "unknown curve law \"Sinus\""},
      {{"profile", "sine"}, "unknown curve law \"sine\""},
      {{"profile", "Sine", "--stroke", "abc"}, "invalid number for --stroke: \"abc\""},
      {{"profile", "Sine", "--time", "0,5"}, "invalid number for --time: \"0,5\""},
      {{"profile", "Sine", "--time", "-1"}, "invalid number for --time: \"-1\""},
      {{"profile", "Sine", "--acc", "nan"}, "invalid number for --acc: \"nan\""},
      {{"profile", "Sine", "--samples", "0"}, "invalid sample count for --samples: \"0\""},
      {{"profile", "Sine", "--samples", "2.5"}, "invalid sample count for --samples: \"2.5\""},
      {{"profile", "LimitedJerk", "--jerk", "1", "--par4", "2"}, "--jerk excludes --par4"},
      {{"profile"}, "LAW"},
  };
  // The message is matched as a substring, so a bare "LAW" also accepts a usage text that merely
  // mentions the missing argument.
  for (const auto& Case : Cases) {
    const auto Result = RunCli(Case.Args);
    EXPECT_EQ(Result.ExitCode, 1) << Case.Message;
    EXPECT_EQ(Result.Out, "") << Case.Message;
    EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
  }
}

// The help text must show the option to parameter mapping with its exact column spacing.
TEST(ProfileCommandTest, HelpDocumentsTheParameterMapping) {
  const auto Result = RunCli({"profile", "--help"});
  EXPECT_EQ(Result.ExitCode, 0);
  for (const char* Text : {"--jerk J          Par4", "--acc A           Par1", "DeltaTime",
                           "LimitedJerk sets its own"}) {
    EXPECT_NE(Result.Out.find(Text), std::string::npos) << Text;
  }
}

} // namespace
} // namespace strovia::testing
