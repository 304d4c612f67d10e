/*
 * Loads a design for the subcommands that only read it: settings first, then the design file, a
 * full recalculation and a refresh of the warnings taken from the workspace's global data and
 * factory flags.
 */
#include "loadeddesign.h"

#include "exchange/appsettings.h"
#include "script/error.h"

#include <filesystem>
#include <iostream>

namespace strovia::cli {

void LoadSettings(TDesignWorkspace& AWorkspace, const std::string& ASettingsFile) {
  TAppSettings Settings(AWorkspace.GetUnits(), AWorkspace.GetStorage(),
                        TAppSettings::DefaultFolder());
  // A settings file named explicitly must exist; without one, the settings of the default folder
  // are read, and a load problem is only a warning.
  if (!ASettingsFile.empty()) {
    if (!std::filesystem::is_regular_file(ASettingsFile))
      RaiseError("File Not Found: " + ASettingsFile);
    Settings.SetIniFilePath(ASettingsFile);
  }
  const TAppSettings::TLoadResult Result = Settings.Load();
  if (!Result.Problem.empty())
    std::cerr << "warning: " << PrintableText(Result.Problem) << '\n';
}

TLoadedDesign::TLoadedDesign(const std::string& ADesign, const std::string& ACatalogFolder,
                             const std::string& ASettingsFile)
    : FWorkspace(CatalogFolder(ACatalogFolder), FNotices, PrintCatalogNotice),
      FWarningSource(
          FWorkspace.GetGlobData(), [this] { return FWorkspace.GetFactory().GetTotalWarnFlags(); },
          [this] { return FWorkspace.GetFactory().ExtMotorTemperatureWarning(); }),
      FWarnings(FWarningSource, [](int, int, int, int) {}) {
  LoadSettings(FWorkspace, ASettingsFile);
  FWorkspace.GetDesignFile().LoadFile(ADesign);
  FWorkspace.GetDesignFile().Recalculate();
  // Updated last, so the warnings reflect the recalculated design.
  FWarnings.Update();
}

} // namespace strovia::cli
