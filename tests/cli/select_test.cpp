/*
 * Runs the select subcommand, which lists motor, drive and supply configurations from the shipped
 * catalog for a design. The tests check the listing, range and entry filters, applying a
 * configuration, and user errors. Select builds the command line with the catalog and any extra
 * options, and SelectJson adds --json and parses the result. On a failed run SelectJson gives an
 * empty object, so the test goes on with a recorded failure. The apply test writes a design with
 * --apply and -o, reads it back through analyze, then lists it again to see that the filters were
 * stored.
 */
#include "support/run_cli.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";
const std::string kExamples = STROVIA_SOURCE_DIR "/examples/";
// Each filter is NAME=ENTRY, where ENTRY must be one of the filter's known entries.
const std::vector<std::string> kApplicationFilters = {
    "--filter", "ApplicationStroke=Standard Stroke",
    "--filter", "ApplicationSpeed=Motor Speed",
    "--filter", "ApplicationAcceleration=Motor Acceleration"};

class SelectCli : public TTempFolderTest {
protected:
  static TCliResult Select(const std::string& ADesign, std::vector<std::string> AExtra = {}) {
    std::vector<std::string> Args = {"select", ADesign, "--catalog", kShipped};
    Args.insert(Args.end(), AExtra.begin(), AExtra.end());
    return RunCli(Args);
  }
  static json SelectJson(const std::string& ADesign, std::vector<std::string> AExtra = {}) {
    AExtra.push_back("--json");
    const TCliResult Result = Select(ADesign, AExtra);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    return Result.ExitCode == 0 ? json::parse(Result.Out) : json::object();
  }
};

// With the three application filters every linear example finds a
// configuration; applying the first writes a design that loads, runs that
// configuration, keeps the filters, and whose stroke fits the motor.
TEST_F(SelectCli, ApplyingTheBestConfigurationOfEachLinearExample) {
  for (const std::string Example :
       {"pick_and_place.qxc", "long_stroke_transfer.qxc", "vertical_axis_levitor.qxc"}) {
    SCOPED_TRACE(Example);
    const json Listing = SelectJson(kExamples + Example, kApplicationFilters);
    ASSERT_TRUE(Listing.contains("configurations"));
    const json& Configurations = Listing["configurations"];
    ASSERT_GE(Configurations.size(), 1u);
    // passingCount must equal the number listed, and objectCount must be larger, so the filters
    // removed at least one candidate.
    EXPECT_EQ(Listing["passingCount"].get<std::size_t>(), Configurations.size());
    EXPECT_GT(Listing["objectCount"].get<int>(), Listing["passingCount"].get<int>());
    // The group counts must add up to passingCount, and each group summary, like each
    // configuration's columns, has 21 entries.
    int Grouped = 0;
    for (const json& Group : Listing["groups"]) {
      Grouped += Group["count"].get<int>();
      EXPECT_EQ(Group["summary"].size(), 21u);
    }
    EXPECT_EQ(Grouped, Listing["passingCount"].get<int>());
    for (const json& Configuration : Configurations) {
      // 13 is the bits 1, 4 and 8, and each listed configuration must have all three set.
      EXPECT_EQ(Configuration["bestFlags"].get<int>() & 13, 13) << Configuration["motor"];
      EXPECT_EQ(Configuration["columns"].size(), 21u);
    }

    const json& First = Configurations[0];
    // "--apply 0" takes the first listed configuration, the same one held in First.
    const TCliResult Applied =
        Select(kExamples + Example, {"--filter", "ApplicationStroke=Standard Stroke", "--filter",
                                     "ApplicationSpeed=Motor Speed", "--filter",
                                     "ApplicationAcceleration=Motor Acceleration", "--apply", "0",
                                     "-o", PathOf("applied.qxc")});
    ASSERT_EQ(Applied.ExitCode, 0) << Applied.Err;

    const TCliResult Analysis =
        RunCli({"analyze", PathOf("applied.qxc"), "--json", "--catalog", kShipped});
    ASSERT_EQ(Analysis.ExitCode, 0) << Analysis.Err;
    const json Result = json::parse(Analysis.Out);
    // The written design must load into analyze with exactly the applied motor, drive and supply.
    EXPECT_EQ(Result["motor"], First["motor"]);
    EXPECT_EQ(Result["drive"], First["drive"]);
    EXPECT_EQ(Result["supply"], First["supply"]);
    for (const json& Flag : Result["warnings"]["flags"])
      EXPECT_NE(Flag, "S");

    // The filters travel with the design: listing it again without any
    // option gives the same configurations.
    const json Again = SelectJson(PathOf("applied.qxc"));
    // Only the count is compared, not the configurations one by one.
    EXPECT_EQ(Again["passingCount"], Listing["passingCount"]);
  }
}

// A range filter takes MIN..MAX in display units (either side open).
TEST_F(SelectCli, RangeFilterLimitsTheListedForces) {
  const json All = SelectJson(kExamples + "pick_and_place.qxc");
  // "..150" leaves the lower bound open and caps the force at 150 display units.
  const json Limited = SelectJson(kExamples + "pick_and_place.qxc", {"--filter", "MaxForce=..150"});
  ASSERT_GT(Limited["passingCount"].get<int>(), 0);
  EXPECT_LT(Limited["passingCount"].get<int>(), All["passingCount"].get<int>());
  for (const json& Configuration : Limited["configurations"])
    EXPECT_LE(std::stod(Configuration["columns"]["Max Force"].get<std::string>()), 150.1);
}

TEST_F(SelectCli, PlainListingAndUserErrors) {
  const TCliResult Plain = Select(kExamples + "pick_and_place.qxc");
  ASSERT_EQ(Plain.ExitCode, 0) << Plain.Err;
  // The plain listing is tab-separated, with a line ending in the count before the header.
  EXPECT_NE(Plain.Out.find(" configurations\n#\tMotor/Module\tMoving Part\t"), std::string::npos);

  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  };
  const std::vector<TCase> Cases = {
      {{kExamples + "rotary_indexing_table.qxc"},
       "Motor selection is available for linear designs only\n"},
      {{kExamples + "pick_and_place.qxc", "--filter", "Nope=Yes"}, "Unknown filter: Nope\n"},
      {{kExamples + "pick_and_place.qxc", "--filter", "ApplicationSpeed=Fast"},
       "Unknown entry of filter ApplicationSpeed: Fast\n"},
      {{kExamples + "pick_and_place.qxc", "--filter", "MaxForce=100"},
       "Invalid range of filter MaxForce: 100 (expected MIN..MAX)\n"},
      {{kExamples + "pick_and_place.qxc", "--apply", "0"}, "--apply needs -o OUT.qxc\n"},
      {{kExamples + "pick_and_place.qxc", "--apply", "1000000", "-o", "/nonexistent/x.qxc"},
       "No configuration 1000000 in the list of "},
  };
  for (const TCase& Case : Cases) {
    // Every case gets "select" in front and the shipped catalog at the end, so only the case's own
    // options differ.
    std::vector<std::string> Args = {"select"};
    Args.insert(Args.end(), Case.Args.begin(), Case.Args.end());
    Args.insert(Args.end(), {"--catalog", kShipped});
    const TCliResult Result = RunCli(Args);
    SCOPED_TRACE(Case.Message);
    EXPECT_EQ(Result.ExitCode, 1);
    // The list's length is not part of the fixed text.
    EXPECT_EQ(Result.Err.substr(0, Case.Message.size()), Case.Message);
    EXPECT_EQ(Result.Err.back(), '\n');
  }
}

} // namespace
} // namespace strovia::testing
