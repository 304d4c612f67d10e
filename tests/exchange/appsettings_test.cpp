/*
 * Tests how TAppSettings keeps program settings in Strovia.ini inside a temporary folder of its
 * own for each test. Each TRun pairs a fresh unit factory with a settings object on that folder,
 * so saving in one run and loading in another acts like a second program start. A shared
 * TStorageManager with the file plugin encodes and decodes the dictionary text. Some tests write
 * that text by hand to check defaults for missing entries, whole-file rejection of damaged input
 * and the keeping of unknown entries. Environment guards let the default-folder test change
 * XDG_DATA_HOME and HOME without the changes outliving it.
 */
#include "data/convertdatafactory.h"
#include "data/convertsettingsedit.h"
#include "data/convertunitid.h"
#include "exchange/appsettings.h"
#include "exchange/designfilenotices.h"
#include "script/filestorageplugin.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"
#include "support/unit_setting_keys.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace strovia {
namespace {

namespace fs = std::filesystem;

// Writes in binary mode so the bytes land exactly as given, which the binary-noise case needs; the
// temporary stream is flushed and closed at the end of the statement.
void WriteText(const fs::path& APath, const std::string& AText) {
  std::ofstream(APath, std::ios::binary) << AText;
}

std::string ReadText(const fs::path& APath) {
  std::ifstream Stream(APath, std::ios::binary);
  // Reads the whole file byte for byte; a missing file yields an empty string.
  return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

// Restores an environment variable when the test ends.
class TEnvGuard {
public:
  // Saves the current value, or notes that it is unset, so the destructor can put back exactly
  // that state.
  explicit TEnvGuard(const char* AName) : FName(AName) {
    if (const char* Value = std::getenv(AName))
      FSaved = Value;
  }
  // An unset variable is removed again rather than set to an empty value, because an empty
  // XDG_DATA_HOME is a case of its own.
  ~TEnvGuard() {
    if (FSaved)
      setenv(FName, FSaved->c_str(), 1);
    else
      unsetenv(FName);
  }
  // Copying is deleted so that each saved value is restored only once.
  TEnvGuard(const TEnvGuard&) = delete;
  TEnvGuard& operator=(const TEnvGuard&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* FName;
  std::optional<std::string> FSaved;
};

class AppSettingsTest : public ::testing::Test {
protected:
  // Every test gets a folder named after itself, and any leftover from an earlier run is removed
  // first, so Load starts without a settings file unless the test writes one.
  AppSettingsTest() {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    Folder = fs::path(::testing::TempDir()) /
             ("appsettings_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Folder);
  }

  // A second program run on the same folder.
  struct TRun {
    // Units is declared before Settings, so it is built first and the reference that Settings
    // receives refers to a constructed object.
    explicit TRun(TStorageManager& AStorage, const fs::path& AFolder)
        : Settings(Units, AStorage, AFolder) {}
    TConvertDataFactory Units;
    TAppSettings Settings;
  };

  TStorageManager Storage;
  fs::path Folder;
};

// The HOME guard is declared after the XDG_DATA_HOME guard, so HOME is restored first; the two do
// not depend on each other.
TEST_F(AppSettingsTest, SettingsFolderFollowsTheDataHome) {
  const TEnvGuard DataHome("XDG_DATA_HOME");
  const TEnvGuard Home("HOME");
  setenv("HOME", "/home/user", 1);
  struct TCase {
    const char* DataHome; // null: unset
    const char* Folder;
  };
  // An absolute XDG_DATA_HOME is used as the base. An unset, empty or relative one falls back to
  // HOME/.local/share, which gives /home/user/.local/share/Strovia/1.11.1 here.
  const TCase Cases[] = {
      {"/data/home", "/data/home/Strovia/1.11.1"},
      {nullptr, "/home/user/.local/share/Strovia/1.11.1"},
      {"", "/home/user/.local/share/Strovia/1.11.1"},
      {"relative/dir", "/home/user/.local/share/Strovia/1.11.1"},
  };
  for (const TCase& Case : Cases) {
    if (Case.DataHome != nullptr)
      setenv("XDG_DATA_HOME", Case.DataHome, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(TAppSettings::DefaultFolder(), fs::path(Case.Folder))
        << (Case.DataHome != nullptr ? Case.DataHome : "(unset)");
  }
}

// Changes one setting of each kind away from its default, saves, and checks that a second run on
// the same folder reads every one of them back.
TEST_F(AppSettingsTest, EverySettingSurvivesCloseAndStart) {
  TRun First(Storage, Folder);
  First.Units.SetDefault(uidLength, First.Units.GetUnitIndex(uidLength, "in"));
  First.Units.SetDefault(uidForce, First.Units.GetUnitIndex(uidForce, "lbf"));
  First.Units.SetDecimalPlaces(5);
  First.Units.SetMetricSelected(0);
  First.Settings.SetCurrency(TCurrency::currencyUSD);
  First.Settings.SetCostFactor(TCostFactor::cfElectricalEnergy, TCurrency::currencyUSD, 0.31);
  First.Settings.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyEUR, 0.5);
  First.Settings.SetUpdate({"2026-12-01", true, true});
  First.Settings.SetLastFileName("/home/user/designs/axis one.qxc");
  First.Settings.SetWindowPosition(TWindowPosition{-20, 30, 1200, 900});
  First.Settings.SetRecentFiles({"/home/user/designs/axis one.qxc", "/tmp/b.qxc"});
  TWindowLayout Layout;
  Layout.Maximized = true;
  Layout.Splitters = {{"Main", {300, 900}}, {"Diagrams", {120, 0, 640}}};
  Layout.SelectedView = "kinematics";
  Layout.ExpandedSections = {"Load Setup", "Global Results"};
  First.Settings.SetWindowLayout(Layout);
  First.Settings.Save();
  // Save creates the missing folder before it writes the file.
  EXPECT_TRUE(fs::is_regular_file(Folder / "Strovia.ini")) << "the folder is created";

  TRun Second(Storage, Folder);
  const TAppSettings::TLoadResult Result = Second.Settings.Load();
  EXPECT_TRUE(Result.Found);
  EXPECT_EQ(Result.Problem, "");
  EXPECT_EQ(Second.Units.GetUnitString(uidLength), "in");
  EXPECT_EQ(Second.Units.GetUnitString(uidForce), "lbf");
  EXPECT_EQ(Second.Units.GetUnitString(uidTime), "ms");
  EXPECT_EQ(Second.Units.GetDecimalPlaces(), 5);
  EXPECT_EQ(Second.Units.GetMetricSelected(), 0);
  EXPECT_EQ(Second.Settings.GetCurrency(), TCurrency::currencyUSD);
  // TEnergyCosts holds the EUR value first and the USD value second. Only the USD electrical cost
  // was set, so the EUR one keeps 0.12; for compressed air only EUR was set to 0.5, so USD stays
  // 0.034.
  EXPECT_EQ(Second.Settings.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.31}));
  EXPECT_EQ(Second.Settings.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.5, 0.034}));
  EXPECT_EQ(Second.Settings.GetUpdate(), (TUpdateSettings{"2026-12-01", true, true}));
  EXPECT_EQ(Second.Settings.GetLastFileName(), "/home/user/designs/axis one.qxc");
  EXPECT_EQ(Second.Settings.GetWindowPosition(), (TWindowPosition{-20, 30, 1200, 900}));
  EXPECT_EQ(Second.Settings.GetRecentFiles(),
            (std::vector<std::string>{"/home/user/designs/axis one.qxc", "/tmp/b.qxc"}));
  EXPECT_EQ(Second.Settings.GetWindowLayout(), Layout);

  // A window that was not in its normal state leaves no position behind.
  Second.Settings.SetWindowPosition(std::nullopt);
  Second.Settings.Save();
  TRun Third(Storage, Folder);
  // This position is set before Load and must vanish, which shows that Load replaces it with the
  // saved state, where no position exists.
  Third.Settings.SetWindowPosition(TWindowPosition{1, 2, 3, 4});
  ASSERT_EQ(Third.Settings.Load().Problem, "");
  EXPECT_EQ(Third.Settings.GetWindowPosition(), std::nullopt);
}

TEST_F(AppSettingsTest, MeasurementSettingsEditStartsFromAndAppliesToEverySetting) {
  TRun Run(Storage, Folder);
  Run.Settings.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyUSD, 0.04);
  // The edit copies the current settings: compressed air shows the default EUR 0.025 next to the
  // USD 0.04 just set, and the currency is still EUR.
  TConvertSettingsEdit Edit = Run.Settings.MakeMeasurementEdit();
  EXPECT_EQ(Edit.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.04}));
  EXPECT_EQ(Edit.GetCurrency(), TCurrency::currencyEUR);

  Edit.SelectSystem(false);
  Edit.SetSignificantDigits(6);
  Edit.SetCurrency(TCurrency::currencyUSD);
  // The currency was switched to USD just before, and the 0.2 from this text ends up in the USD
  // slot of the electrical cost.
  Edit.LeaveCostField(TCostFactor::cfElectricalEnergy, "0.2");
  // Nothing changes before the edit is applied.
  EXPECT_EQ(Run.Units.GetUnitString(uidLength), "mm");
  EXPECT_EQ(Run.Settings.GetCurrency(), TCurrency::currencyEUR);

  // The copy is written back into both the unit factory and the settings only here.
  Run.Settings.ApplyMeasurementSettings(Edit);
  EXPECT_EQ(Run.Units.GetUnitString(uidLength), "in");
  EXPECT_EQ(Run.Units.GetMetricSelected(), 0);
  EXPECT_EQ(Run.Units.GetDecimalPlaces(), 6);
  EXPECT_EQ(Run.Settings.GetCurrency(), TCurrency::currencyUSD);
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.2}));
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.04}));
}

// Lists every default a first program start sees: mm, three decimal places, metric system, EUR,
// and no update date, last file, position or layout.
TEST_F(AppSettingsTest, WithoutAFileEverythingKeepsItsDefault) {
  TRun Run(Storage, Folder);
  const TAppSettings::TLoadResult Result = Run.Settings.Load();
  EXPECT_FALSE(Result.Found);
  EXPECT_EQ(Result.Problem, "");
  EXPECT_EQ(Run.Units.GetUnitString(uidLength), "mm");
  EXPECT_EQ(Run.Units.GetDecimalPlaces(), 3);
  EXPECT_EQ(Run.Units.GetMetricSelected(), 1);
  EXPECT_EQ(Run.Settings.GetCurrency(), TCurrency::currencyEUR);
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.16}));
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.034}));
  EXPECT_EQ(Run.Settings.GetUpdate(), TUpdateSettings{});
  EXPECT_EQ(Run.Settings.GetLastFileName(), "");
  EXPECT_EQ(Run.Settings.GetWindowPosition(), std::nullopt);
  EXPECT_EQ(Run.Settings.GetWindowLayout(), std::nullopt);
}

// The unit keys as the unit system writes them, with Mass in kg (index 2);
// AMissing drops one key.
std::string UnitKeys(const std::string& AMissing = "") {
  // With no argument every unit key gets index 0 except Mass with 2, followed by DecimalPlaces 4
  // and MetricSelected 1. Passing "Capacity" leaves that single key out, which a Load must reject.
  std::string Text = "/GlobalParameter [D";
  std::vector<std::string> Keys(kUnitSettingKeys.begin(), kUnitSettingKeys.end());
  Keys.insert(Keys.end(), {"DecimalPlaces", "MetricSelected"});
  for (const std::string& Key : Keys) {
    if (Key == AMissing)
      continue;
    std::string Value = "0";
    if (Key == "Mass")
      Value = "2";
    else if (Key == "DecimalPlaces")
      Value = "4";
    else if (Key == "MetricSelected")
      Value = "1";
    Text += " /" + Key + " " + Value;
  }
  return Text + " ]";
}

// Entries present in the file are applied and all others keep their defaults. Only USD electrical
// is given, so the pair is {0.12, 0.2}, and no Currency key leaves EUR in place.
TEST_F(AppSettingsTest, EntriesMissingFromTheFileKeepTheirDefaults) {
  fs::create_directories(Folder);
  WriteText(
      Folder / "Strovia.ini",
      "[D " + UnitKeys() +
          " /EnergyCosts [D /Electrical [D /USD 0.2 ] ] /Update [D /NoAutoUpdateCheck #1 ] ]");
  TRun Run(Storage, Folder);
  const TAppSettings::TLoadResult Result = Run.Settings.Load();
  EXPECT_TRUE(Result.Found);
  ASSERT_EQ(Result.Problem, "");
  EXPECT_EQ(Run.Units.GetUnitString(uidMass), "kg");
  EXPECT_EQ(Run.Units.GetDecimalPlaces(), 4);
  EXPECT_EQ(Run.Settings.GetCurrency(), TCurrency::currencyEUR);
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.2}));
  EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfCompressedAir), (TEnergyCosts{0.025, 0.034}));
  EXPECT_EQ(Run.Settings.GetUpdate(), (TUpdateSettings{"", true, false}));
  EXPECT_EQ(Run.Settings.GetLastFileName(), "");
  EXPECT_EQ(Run.Settings.GetWindowPosition(), std::nullopt);
}

// Each case must be rejected as a whole: the values set before Load stay, and nothing from the
// file is applied, not even its valid unit keys.
TEST_F(AppSettingsTest, ADamagedFileIsReportedAndChangesNothing) {
  struct TCase {
    const char* What;
    std::string Text;
    // When empty, only the common prefix and a nonempty reason are checked.
    std::string Message; // the runtime's message, when the case fixes it
  };
  const TCase Cases[] = {
      {"cut short", "[D " + UnitKeys() + " /Currency 'USD' /Upd", ""},
      {"not a dictionary", "42", "the file holds no dictionary"},
      {"a unit key missing", "[D " + UnitKeys("Capacity") + " /Currency 'USD' ]", ""},
      {"unknown currency", "[D " + UnitKeys() + " /Currency 'GBP' ]", "Currency identifier: GBP"},
      {"a text for a cost",
       "[D " + UnitKeys() + " /EnergyCosts [D /Electrical [D /EUR 'cheap' ] ] ]", ""},
      {"a recent file that is no text", "[D " + UnitKeys() + " /RecentFiles [A 'a.qxc' 12 ] ]", ""},
      {"window width missing",
       "[D " + UnitKeys() + " /WindowPosition [D /Left 1 /Top 2 /Height 4 ] ]", ""},
      {"a splitter size that is no number",
       "[D " + UnitKeys() + " /MainWindow [D /Splitters [D /Main [A 300 'wide' ] ] ] ]", ""},
      {"expanded sections that are no list",
       "[D " + UnitKeys() + " /MainWindow [D /ExpandedSections 'Motor Setup' ] ]", ""},
      {"binary noise", std::string("\x01\x02\xff[[[", 6), ""},
      {"a cost that is not a number",
       "[D " + UnitKeys() + " /EnergyCosts [D /Electrical [D /USD 0.0e9999 ] ] ]",
       "Invalid number NAN of 'EnergyCosts/Electrical/USD': costs must be finite"},
      {"a window position beyond 32 bits",
       "[D " + UnitKeys() + " /WindowPosition [D /Left 4294967296 /Top 2 /Width 3 /Height 4 ] ]",
       "Integer 4294967296 of 'Left' out of range -2147483648 to 2147483647"},
  };
  fs::create_directories(Folder);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    WriteText(Folder / "Strovia.ini", Case.Text);
    TRun Run(Storage, Folder);
    // These three values differ from the defaults, so the checks below can tell a kept value from
    // one that was reset.
    Run.Units.SetDefault(uidLength, Run.Units.GetUnitIndex(uidLength, "in"));
    Run.Settings.SetCurrency(TCurrency::currencyUSD);
    Run.Settings.SetLastFileName("kept.qxc");
    const TAppSettings::TLoadResult Result = Run.Settings.Load();
    EXPECT_TRUE(Result.Found);
    const std::string Prefix = "Settings file " + (Folder / "Strovia.ini").string() + " ignored: ";
    // rfind with a start position of 0 can only match at the front, so this is a starts-with
    // check.
    ASSERT_EQ(Result.Problem.rfind(Prefix, 0), 0u) << Result.Problem;
    EXPECT_GT(Result.Problem.size(), Prefix.size());
    if (!Case.Message.empty()) {
      EXPECT_EQ(Result.Problem, Prefix + Case.Message);
    }
    EXPECT_EQ(Run.Units.GetUnitString(uidLength), "in");
    // The file's unit keys say kg for mass, yet the default g remains, which proves that even the
    // valid part of a rejected file is not applied.
    EXPECT_EQ(Run.Units.GetUnitString(uidMass), "g");
    EXPECT_EQ(Run.Units.GetDecimalPlaces(), 3);
    EXPECT_EQ(Run.Settings.GetCurrency(), TCurrency::currencyUSD);
    EXPECT_EQ(Run.Settings.GetCosts(TCostFactor::cfElectricalEnergy), (TEnergyCosts{0.12, 0.16}));
    EXPECT_EQ(Run.Settings.GetLastFileName(), "kept.qxc");
    // The position was never set and the file's position is dropped along with the rest of the
    // file.
    EXPECT_EQ(Run.Settings.GetWindowPosition(), std::nullopt);
  }
}

// Entries the program does not know are saved again unchanged, while a known entry that the
// program cleared is left out.
TEST_F(AppSettingsTest, EntriesOfOtherProgramsAreWrittenBackAsRead) {
  fs::create_directories(Folder);
  WriteText(Folder / "Strovia.ini",
            "[D " + UnitKeys() +
                " /FutureOption [D /Level 3 /Names [A 'x' 'y' ] ] /WindowPosition [D /Left 1 "
                "/Top 2 /Width 3 /Height 4 ] /Note 'kept' ]");
  TRun Run(Storage, Folder);
  ASSERT_EQ(Run.Settings.Load().Problem, "");
  Run.Settings.SetWindowPosition(std::nullopt);
  Run.Settings.Save();

  const TRef<TSLObject> Written = Storage.DecodeStringToObject(ReadText(Folder / "Strovia.ini"));
  const auto& Root = *CheckedCast<TSLDictionary>(Written.Get());
  ASSERT_TRUE(Root.NameExists("FutureOption"));
  // Both sides are encoded to text so that the two dictionaries are compared by content rather
  // than by object identity.
  EXPECT_EQ(Storage.EncodeObjectToString(Root.GetObjWithName("FutureOption")),
            Storage.EncodeObjectToString(
                Storage.DecodeStringToObject("[D /Level 3 /Names [A 'x' 'y' ] ]").Get()));
  EXPECT_EQ(Root.GetStrWithName("Note"), "kept");
  EXPECT_FALSE(Root.NameExists("WindowPosition")) << "a known entry follows the program";
}

TEST_F(AppSettingsTest, AnUnwritableFolderFailsTheSave) {
  // A plain file takes the place where a folder is needed, so the settings folder below it cannot
  // be created.
  WriteText(fs::path(::testing::TempDir()) / "appsettings_plain_file", "x");
  TRun Run(Storage, fs::path(::testing::TempDir()) / "appsettings_plain_file" / "Strovia");
  // The failure reaches the caller as an exception instead of being hidden.
  EXPECT_THROW(Run.Settings.Save(), std::exception);
}

} // namespace
} // namespace strovia
