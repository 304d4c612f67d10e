#include "support/run_cli.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace strovia::testing {
namespace {

using nlohmann::json;

const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";

// KVL37-120S-360 on the 8 A drive KD72-08 at 72 V DC with 5 m of KCM-075:
// the drive does not model the motor's temperature, so the motor's reduced
// 6.5 A apply; with 19 N/A that is 123.5 N at standstill. The back-EMF uses
// up the voltage at 3 x 72 x 0.93 / sqrt(3) / (2 x 19) = 3.052 m/s; the
// losses make the reachable speed somewhat lower. The link takes up
// (0.68 mF drive + 15 mF supply, which the template counts) between 72 V
// and the drive's 85 V: 0.01568 x (85^2 - 72^2) / 2 = 16.00144 J.
TEST(CatalogCombinationCli, FiguresOfOneCombination) {
  const TCliResult R =
      RunCli({"catalog", "--catalog", kShipped, "--motor", "KVL37-120S-360", "--drive", "KD72-08",
              "--supply", "DC72V", "--cable", "KCM-075", "--cable-length", "5", "--amb-temp", "25",
              "--speeds", "0,1.5,-1.5,3.06,-3.06", "--json"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  const json J = json::parse(R.Out);
  ASSERT_EQ(J.size(), 1u);
  const json& C = J["combination"];
  EXPECT_EQ(C["motor"], "KVL37-120S-360");
  EXPECT_EQ(C["drive"], "KD72-08");
  EXPECT_EQ(C["supply"], "DC72V");
  EXPECT_EQ(C["cable"], "KCM-075");
  EXPECT_EQ(C["cableLength"], 5.0);
  EXPECT_EQ(C["ambTemp"], 25.0);
  EXPECT_NEAR(C["forceMax"].get<double>(), 123.5, 1e-9);
  EXPECT_EQ(C["currentMax"], 6.5);
  EXPECT_EQ(C["linkVoltage"], json({{"nom", 72.0}, {"min", 72.0}, {"max", 72.0}}));
  EXPECT_NEAR(C["regEnergyLimit"].get<double>(), 16.00144, 1e-9);
  EXPECT_GT(C["maxSpeed"].get<double>(), 2.5);
  EXPECT_LT(C["maxSpeed"].get<double>(), 3.052);

  const json& Limits = C["forceLimits"];
  ASSERT_EQ(Limits.size(), 5u);
  EXPECT_EQ(Limits[0]["v"], 0.0);
  EXPECT_NEAR(Limits[0]["upper"].get<double>(), 123.5, 1e-9);
  EXPECT_NEAR(Limits[0]["lower"].get<double>(), -123.5, 1e-9);
  // Driving at speed costs force; beyond the back-EMF speed nothing is left.
  EXPECT_LT(Limits[1]["upper"].get<double>(), 123.5);
  EXPECT_GT(Limits[1]["upper"].get<double>(), 0.0);
  EXPECT_EQ(Limits[1]["upper"], -Limits[2]["lower"].get<double>());
  for (int I : {3, 4}) {
    EXPECT_EQ(Limits[I]["upper"], 0.0);
    EXPECT_EQ(Limits[I]["lower"], 0.0);
  }
  EXPECT_EQ(C["coolingMax"]["current"], "65.4 W (Flange @ Steel Plate 300 mm)");
  EXPECT_EQ(C["coolingMax"]["default"], C["coolingMax"]["current"]);
  EXPECT_EQ(C["coolingMax"]["optimal"], "218 W (Water @ 1 l/min)");
}

TEST(CatalogCombinationCli, TemplateDefaultsAndOtherKinds) {
  // Without cable options the template design's cable and length apply,
  // without speeds the standstill limit; a drive built into the motor
  // takes no cable.
  struct TCase {
    std::vector<std::string> Args;
    const char* Cable;
    double CableLength;
  };
  const TCase Cases[] = {
      {{"--motor", "KVL37-120S-360", "--drive", "KD72-15", "--supply", "DC72V"}, "KCM-075", 5.0},
      {{"--motor", "KVL37-120SI-360", "--drive", "KDI-72/14", "--supply", "DC72V", "--cable-length",
        "7"},
       "KCM-075",
       0.0},
      {{"--motor", "KVR160-40S", "--drive", "KD400-10", "--supply", "AC3x400V", "--cable",
        "KCM-150"},
       "KCM-150",
       5.0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Args[1]);
    std::vector<std::string> Args = {"catalog", "--catalog", kShipped, "--json"};
    Args.insert(Args.end(), Case.Args.begin(), Case.Args.end());
    const TCliResult R = RunCli(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    const json C = json::parse(R.Out)["combination"];
    EXPECT_EQ(C["cable"], Case.Cable);
    EXPECT_EQ(C["cableLength"], Case.CableLength);
    EXPECT_EQ(C["ambTemp"], 25.0);
    ASSERT_EQ(C["forceLimits"].size(), 1u);
    EXPECT_EQ(C["forceLimits"][0]["v"], 0.0);
    EXPECT_GT(C["forceLimits"][0]["upper"].get<double>(), 0.0);
    EXPECT_LE(C["forceLimits"][0]["upper"].get<double>(),
              C["forceMax"].get<double>() * (1 + 1e-12));
    EXPECT_GT(C["maxSpeed"].get<double>(), 0.0);
  }
}

TEST(CatalogCombinationCli, UserErrors) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase Cases[] = {
      {{"--motor", "KVL99", "--drive", "KD72-08", "--supply", "DC72V"},
       "Motor 'KVL99' not found in database.\n"},
      {{"--motor", "KVL37-120S-360", "--drive", "KD1", "--supply", "DC72V"},
       "Electronic unit 'KD1' not found in database.\n"},
      {{"--motor", "KVL37-120S-360", "--drive", "KD72-08", "--supply", "DC99V"},
       "Supply 'DC99V' not found in database.\n"},
      {{"--motor", "KVL37-120S-360", "--drive", "KD72-08", "--supply", "DC72V", "--cable", "K"},
       "Cable 'K' not found in database.\n"},
  };
  for (const TCase& Case : Cases) {
    std::vector<std::string> Args = {"catalog", "--catalog", kShipped, "--json"};
    Args.insert(Args.end(), Case.Args.begin(), Case.Args.end());
    const TCliResult R = RunCli(Args);
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, Case.Message);
  }
  // A combination needs all three components.
  const TCliResult R =
      RunCli({"catalog", "--catalog", kShipped, "--motor", "KVL37-120S-360", "--drive", "KD72-08"});
  EXPECT_EQ(R.ExitCode, 1);
  EXPECT_NE(R.Err.find("--supply"), std::string::npos) << R.Err;
}

} // namespace
} // namespace strovia::testing
