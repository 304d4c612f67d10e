/*
 * Checks that the settings dialog's system information, computed in process by
 * CalcSettingsSystemInfo, matches what the command-line program reports for the same motor, drive,
 * supply and cable. The fixture loads the shipped catalogue through its own storage manager, and
 * the command is pointed at the same directory, so both sides read the same files. The first test
 * compares link voltage, peak force, speed and electric power for several combinations. The second
 * compares the RMS stall force with the motor list's default value, and with twice that for two
 * motors.
 */
#include "analysis/settings/settingssysteminfo.h"
#include "data/cabdatamanager.h"
#include "data/componentcatalog.h"
#include "data/coolinginterface.h"
#include "data/elodatamanager.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/parammanager.h"
#include "data/supdatamanager.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"
#include "support/run_cli.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace strovia::testing {
namespace {

using nlohmann::json;

// STROVIA_SOURCE_DIR is pasted next to a string literal, so it must itself expand to a string
// literal.
const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";

// The global settings dialog's system information for a combination, against
// what the batch program computes through the design for the same one.
class SettingsSystemInfoCli : public ::testing::Test {
protected:
  void SetUp() override {
    // The file plugin is announced before the load on the next line, because Catalog was built on
    // this Storage and reads the startup files through it.
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    ASSERT_TRUE(Catalog.LoadStartupFiles(kShipped, gmodLinear));
  }

  // Storage and Params are declared before Catalog, which is built from references to both, so
  // they are constructed first.
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
};

TEST_F(SettingsSystemInfoCli, AgreesWithTheCatalogCommand) {
  struct TCase {
    const char* Motor;
    const char* Drive;
    const char* Supply;
    const char* Cable;
    double CableLength;
    double AmbTemp;
  };
  const TCase Cases[] = {
      {"KVL37-120S-360", "KD72-15", "DC72V", "KCM-075", 5, 25},
      // No thermal model in the drive: the motor's reduced current.
      {"KVL25-080S-200", "KD72-08", "DC48V", "KCR-150", 20, 40},
      // Long thin cable: the voltage, not the current, limits the force.
      {"KVL37-180S-480", "KD72-25", "DC24V", "KCM-050", 50, 25},
      {"KVL48-180S-600", "KD400-20", "AC3x400V", "KCM-250", 10, 30},
      {"KVR110-30S", "KD72-15", "DC72V", "KCM-075", 5, 25},
      {"KGM37-120-200", "KD72-15", "DC72V", "KCM-100", 3, 35},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Motor);
    // std::to_string writes doubles with six decimals, so a length of 5 reaches the command as
    // "5.000000".
    const TCliResult R =
        RunCli({"catalog", "--catalog", kShipped, "--motor", C.Motor, "--drive", C.Drive,
                "--supply", C.Supply, "--cable", C.Cable, "--cable-length",
                std::to_string(C.CableLength), "--amb-temp", std::to_string(C.AmbTemp), "--json"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    const json Cli = json::parse(R.Out)["combination"];

    // The case table mixes linear and rotary motors, so the linear list is tried first and the
    // rotary list second.
    const TMotorData* Motor = Catalog.GetMotData().GetLinearMotor(C.Motor);
    if (Motor == nullptr)
      Motor = Catalog.GetMotData().GetRotMot(C.Motor);
    ASSERT_NE(Motor, nullptr);
    TSystemInfoInput In;
    In.Motor = Motor;
    In.Drive = Catalog.GetEloData().GetElectronic(C.Drive);
    In.Supply = Catalog.GetSupData().GetSupply(C.Supply);
    In.Cable = Catalog.GetCabData().GetCable(C.Cable);
    // The command gets no cooling option, so the dialog side uses the motor's default cooling to
    // match it.
    In.Cooling = Motor->GetCoolingInterface()->GetDefaultCooling();
    In.CableLength = C.CableLength;
    In.AmbTemp = C.AmbTemp;
    const TSystemInfo Info = CalcSettingsSystemInfo(In);

    ASSERT_TRUE(Info.Valid);
    // The dialog shows a single link voltage, and it is compared with the lower end of the range
    // that the command reports.
    EXPECT_DOUBLE_EQ(Info.LinkVoltage, Cli["linkVoltage"]["min"].get<double>());
    EXPECT_DOUBLE_EQ(Info.ForceMax, Cli["forceMax"].get<double>());
    // The dialog's speed is capped by the motor's mechanical limit. For example, a command speed
    // of 4 with a limit of 3 must give 3.
    const double SpeedLimit = Motor->GetPar().GetDouble(parMot_SpeedMechLim, 0);
    EXPECT_DOUBLE_EQ(Info.SpeedMax, std::min(Cli["maxSpeed"].get<double>(), SpeedLimit));
    // The batch program has no electric power; the dialog's is the link
    // voltage times the current behind the peak force.
    const double Current = Cli["forceMax"].get<double>() / Motor->CalcMotFactMax(C.AmbTemp);
    EXPECT_NEAR(Info.ElecPower,
                Motor->GetPar().GetDouble(parMotSinKomPowKorrFact, 0) * Info.LinkVoltage * Current,
                1e-9 * Info.ElecPower);
  }
}

// At 25 C with the default cooling and no second motor the RMS stall force
// is the motor list's "forceRmsDefault"; two motors give twice that.
TEST_F(SettingsSystemInfoCli, RmsStallForceIsTheMotorListsAtItsDefaults) {
  // Without a combination, the command prints the full motor lists, which hold each motor's
  // "forceRmsDefault".
  const TCliResult R = RunCli({"catalog", "--catalog", kShipped, "--json"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  const json List = json::parse(R.Out);
  for (const char* Name : {"KVL25-080S-200", "KVL48-360S-1400", "KGL37-180-150", "KVR160-80S"}) {
    SCOPED_TRACE(Name);
    // Only names that start with "KVR" are looked up in the rotary list; the test treats every
    // other name as linear.
    const bool Rotary = std::string(Name).rfind("KVR", 0) == 0;
    const json& Motors = List[Rotary ? "rotaryMotors" : "linearMotors"];
    const auto Entry = std::find_if(Motors.begin(), Motors.end(),
                                    [&](const json& M) { return M["name"] == Name; });
    ASSERT_NE(Entry, Motors.end());
    const TMotorData* Motor =
        Rotary ? Catalog.GetMotData().GetRotMot(Name) : Catalog.GetMotData().GetLinearMotor(Name);
    TSystemInfoInput In;
    In.Motor = Motor;
    // No cable and no cable length are set here, only a fixed drive, supply and 25 C.
    In.Drive = Catalog.GetEloData().GetElectronic("KD72-15");
    In.Supply = Catalog.GetSupData().GetSupply("DC72V");
    In.Cooling = Motor->GetCoolingInterface()->GetDefaultCooling();
    In.AmbTemp = 25;
    EXPECT_DOUBLE_EQ(CalcSettingsSystemInfo(In).RmsForceMax,
                     (*Entry)["forceRmsDefault"].get<double>());
    In.NoOfMotors = 2;
    EXPECT_DOUBLE_EQ(CalcSettingsSystemInfo(In).RmsForceMax,
                     2 * (*Entry)["forceRmsDefault"].get<double>());
  }
}

} // namespace
} // namespace strovia::testing
