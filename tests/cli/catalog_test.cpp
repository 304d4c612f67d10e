/*
 * Runs the catalog command against the catalogue folder in the source tree and checks its JSON and
 * text listings. The JSON test checks the file list, that each count matches the length of its
 * list, and per-component rules such as force and stroke ordering. The other tests cover the text
 * listing and how the folder is chosen with no option, --catalog or --dir. They also check that a
 * folder without DEFAULT.DAT fails with exit code 1 and prints nothing on standard output.
 * Temporary folders are removed before and after use, so leftovers from an earlier run cannot
 * change results.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";

TEST(CatalogCli, JsonListsTheShippedCatalogue) {
  const TCliResult R = RunCli({"catalog", "--json", "--catalog", kShipped});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  // A clean load prints no warnings on standard error.
  EXPECT_EQ(R.Err, "");
  const json J = json::parse(R.Out);
  // The file list is compared as a JSON array, so its order matters as well as its contents.
  EXPECT_EQ(J["files"], json({"DEFAULT.DAT", "Kavrel_Accessories.dat", "Kavrel_Hygienic.dat",
                             "Kavrel_IntegratedDrive.dat"}));
  EXPECT_EQ(J["warnings"], json::array());
  EXPECT_EQ(J["baseFileVersion"], 1001);
  const json& Counts = J["counts"];
  EXPECT_EQ(Counts["linearMotors"], J["linearMotors"].size());
  EXPECT_EQ(Counts["rotaryMotors"], J["rotaryMotors"].size());
  EXPECT_EQ(Counts["drives"], J["drives"].size());
  // Supplies are checked against a fixed number rather than their list length.
  EXPECT_EQ(Counts["supplies"], 9);
  EXPECT_EQ(Counts["cables"], J["cables"].size());
  EXPECT_EQ(Counts["modules"], J["modules"].size());
  EXPECT_EQ(Counts["levitors"], J["levitors"].size());
  EXPECT_GT(Counts["coolingInterfaces"], 0);

  for (const json& M : J["linearMotors"]) {
    SCOPED_TRACE(M["name"].get<std::string>());
    // For each linear motor, the peak force must exceed the default RMS force, and the extended
    // stroke must be at least the standard one.
    EXPECT_GT(M["forceMax25"].get<double>(), M["forceRmsDefault"].get<double>());
    EXPECT_GE(M["strokeExt"].get<double>(), M["strokeStd"].get<double>());
    // Compares exactly with the two allowed lengths, so any other value fails.
    EXPECT_TRUE(M["maxCableLength"] == 30.0 || M["maxCableLength"] == 50.0);
    EXPECT_FALSE(M["fittingDrives"].empty());
    EXPECT_TRUE(M["optimalCooling"].is_string());
  }
  for (const json& M : J["rotaryMotors"]) EXPECT_TRUE(M["strokeStd"].is_null());
  // Component-file drives carry the file's prefix; custom components are marked.
  bool PrefixedDrive = false, CustomDrive = false;
  for (const json& D : J["drives"]) {
    // rfind with position 0 only matches at the start, so this is a prefix test.
    PrefixedDrive |= D["name"].get<std::string>().rfind("KDI-", 0) == 0;
    CustomDrive |= D["custom"].get<bool>();
  }
  EXPECT_TRUE(PrefixedDrive);
  EXPECT_TRUE(CustomDrive);
  int CustomSupplies = 0;
  // Counts the supplies marked custom; exactly three are expected.
  for (const json& S : J["supplies"]) CustomSupplies += S["custom"].get<bool>() ? 1 : 0;
  EXPECT_EQ(CustomSupplies, 3);
  // Catalogue texts are code page 1252 and come out as UTF-8.
  EXPECT_NE(J["cables"][0]["caption"].get<std::string>().find("mm\xC2\xB2"), std::string::npos);
}

TEST(CatalogCli, TextListing) {
  const TCliResult R = RunCli({"catalog", "--catalog", kShipped});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  // Position 0 from rfind means the Files line is the very first line of the listing.
  EXPECT_EQ(R.Out.rfind("Files: DEFAULT.DAT Kavrel_Accessories.dat Kavrel_Hygienic.dat Kavrel_IntegratedDrive.dat\n", 0), 0u);
  EXPECT_NE(R.Out.find("Linear motors ("), std::string::npos);
  EXPECT_NE(R.Out.find("  CustomAC3: Custom 3-Phase AC\n"), std::string::npos);
}

// Without a folder the catalogue beside the executable is loaded (the build
// copies it there); "--dir" names a folder like "--catalog".
TEST(CatalogCli, FolderOptions) {
  const TCliResult Named = RunCli({"catalog", "--json", "--catalog", kShipped});
  ASSERT_EQ(Named.ExitCode, 0) << Named.Err;
  const json Expected = json::parse(Named.Out);
  // The first argument list has no folder option, and the second uses --dir. Both must equal the
  // explicit --catalog result.
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"catalog", "--json"}, {"catalog", "--json", "--dir", kShipped}}) {
    // The sizes 2 and 4 tell the two runs apart in a failure message.
    SCOPED_TRACE(Args.size());
    const TCliResult R = RunCli(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    const json J = json::parse(R.Out);
    EXPECT_EQ(J["files"], Expected["files"]);
    EXPECT_EQ(J["counts"], Expected["counts"]);
    EXPECT_EQ(J["linearMotors"], Expected["linearMotors"]);
  }
  const fs::path Empty = fs::temp_directory_path() / "strovia_catalog_cli_dir";
  fs::remove_all(Empty);
  fs::create_directories(Empty);
  // An existing folder without catalogue files is rejected through --dir as well.
  EXPECT_EQ(RunCli({"catalog", "--dir", Empty.string()}).ExitCode, 1);
  fs::remove_all(Empty);
}

TEST(CatalogCli, MissingCatalogueIsAUserError) {
  const fs::path Dir = fs::temp_directory_path() / "strovia_catalog_cli_empty";
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const TCliResult R = RunCli({"catalog", "--json", "--catalog", Dir.string()});
  EXPECT_EQ(R.ExitCode, 1);
  EXPECT_EQ(R.Out, "");
  // The warning names the folder joined with DEFAULT.DAT, so the path must appear exactly as
  // passed.
  EXPECT_NE(R.Err.find("warning: File " + Dir.string() + "/DEFAULT.DAT not found!\n"), std::string::npos) << R.Err;
  fs::remove_all(Dir);
}

} // namespace
} // namespace strovia::testing
