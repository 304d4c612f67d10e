#pragma once

#include "data/convertcurrency.h"
#include "exchange/updatesettings.h"
#include "script/ref.h"
#include "script/sldictionary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TConvertSettingsEdit;
class TStorageManager;

// The main window's bounds in its normal state.
struct TWindowPosition {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TWindowPosition&, const TWindowPosition&) = default;
};

// The application settings file "Strovia.ini" of the per-user settings folder
// and the user settings it carries: the display units with the significant
// digits and the unit system (kept by the unit system itself), the currency
// and the energy cost factors of the efficiency comparison, the update-check
// state, the last design file, the recently used files and the window
// position. It is read once at start and written at close, when the
// workspace also saves the current design as "LastData.qxc" beside it. The
// file is a dictionary in the runtime's text notation, read and written
// through the storage manager. Entries it does not know (written by a newer
// program, say) are written back unchanged.
class TAppSettings {
public:
  // What Load found.
  struct TLoadResult {
    bool Found = false;  // the file exists
    std::string Problem; // empty when it was read; else why it was ignored
  };

  // AUnits and AStorage must outlive the settings. AFolder is the settings
  // folder (see DefaultFolder); it is created when a file is written.
  TAppSettings(TConvertDataFactory& AUnits, TStorageManager& AStorage,
               std::filesystem::path AFolder);

  // $XDG_DATA_HOME/Strovia/<version>/, or ~/.local/share/Strovia/<version>/
  // when XDG_DATA_HOME is unset, empty or relative.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& GetFolder() const { return FFolder; }
  // "Strovia.ini" in the folder unless another file was set.
  const std::filesystem::path& GetIniFilePath() const { return FIniFilePath; }
  void SetIniFilePath(const std::filesystem::path& AValue) { FIniFilePath = AValue; }
  std::filesystem::path GetLastDataPath() const;

  // Reads the settings file when it exists. A file that cannot be read or
  // holds wrong entries changes nothing: every setting, the units included,
  // keeps its current value and the result names the problem, so a damaged
  // file never stops the program.
  TLoadResult Load();
  // Writes the settings file, creating its folder; fails with the runtime's
  // error when it cannot be written.
  void Save() const;

  // The settings as the file's root dictionary, and back. ReadFromDict fails
  // with the runtime's error and then changes nothing.
  void WriteToDict(TSLDictionary& ADict) const;
  void ReadFromDict(const TSLDictionary& ADict);

  TCurrency GetCurrency() const { return FCurrency; }
  void SetCurrency(TCurrency AValue) { FCurrency = AValue; }
  const TEnergyCosts& GetCosts(TCostFactor AFactor) const;
  void SetCostFactor(TCostFactor AFactor, TCurrency ACurrency, double AValue);
  // What the measurement settings dialog edits: the unit system's settings,
  // the currency and both cost pairs. Applying it sets all of them.
  TConvertSettingsEdit MakeMeasurementEdit() const;
  void ApplyMeasurementSettings(const TConvertSettingsEdit& AEdit);
  const TUpdateSettings& GetUpdate() const { return FUpdate; }
  void SetUpdate(const TUpdateSettings& AValue) { FUpdate = AValue; }
  // The design file of the last run; empty when it had none.
  const std::string& GetLastFileName() const { return FLastFileName; }
  void SetLastFileName(const std::string& AValue) { FLastFileName = AValue; }
  // Absent when the file had none or the window was not in its normal state.
  const std::optional<TWindowPosition>& GetWindowPosition() const { return FWindowPosition; }
  void SetWindowPosition(const std::optional<TWindowPosition>& AValue) { FWindowPosition = AValue; }
  // Recently used design files, the most recent first ("RecentFiles").
  const std::vector<std::string>& GetRecentFiles() const { return FRecentFiles; }
  void SetRecentFiles(std::vector<std::string> AValue) { FRecentFiles = std::move(AValue); }

  static constexpr TEnergyCosts DefaultElectricalEnergyCosts{0.12, 0.16};
  static constexpr TEnergyCosts DefaultCompressedAirCosts{0.025, 0.034};

private:
  TConvertDataFactory& FUnits;
  TStorageManager& FStorage;
  std::filesystem::path FFolder;
  std::filesystem::path FIniFilePath;
  TCurrency FCurrency = TCurrency::currencyEUR;
  TEnergyCosts FElectricalEnergyCosts = DefaultElectricalEnergyCosts;
  TEnergyCosts FCompressedAirCosts = DefaultCompressedAirCosts;
  TUpdateSettings FUpdate;
  std::string FLastFileName;
  std::optional<TWindowPosition> FWindowPosition;
  std::vector<std::string> FRecentFiles;
  // The file's entries this program does not know, written back as read.
  TRef<TSLDictionary> FUnknownEntries;
};

} // namespace strovia
