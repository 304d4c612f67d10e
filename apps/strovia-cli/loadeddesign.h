#pragma once

#include "designsupport.h"
#include "workspace/designworkspace.h"

#include <string>

namespace strovia::cli {

// A design or test file loaded into a fresh workspace the way the desktop
// program opens one, for the subcommands that report on a design: the
// catalogue of the program folder (or ACatalogFolder), the user's settings
// file (or ASettingsFile), the design and its refresh. A test file is
// loaded like a design (no script is written).
class TLoadedDesign {
public:
  // Fails with "File Not Found: %s" for a missing design or an explicitly
  // named settings file that does not exist, and with the loader's error for
  // a damaged design. A damaged settings file is reported on stderr and the
  // defaults are used.
  TLoadedDesign(const std::string& ADesign, const std::string& ACatalogFolder,
                const std::string& ASettingsFile)
      : FWorkspace(FUser, CliWorkspaceOptions(ACatalogFolder, true, ASettingsFile, false)) {
    FWorkspace.LoadDesignFile(ADesign);
  }
  TLoadedDesign(const TLoadedDesign&) = delete;
  TLoadedDesign& operator=(const TLoadedDesign&) = delete;

  TDesignWorkspace& GetWorkspace() { return FWorkspace; }
  const TWarningDisplay& GetWarnings() const { return FWorkspace.GetWarnings(); }

private:
  TCliUser FUser;
  TDesignWorkspace FWorkspace;
};

} // namespace strovia::cli
