#pragma once

#include "analysis/designwarningsource.h"
#include "analysis/warningdisplay.h"
#include "designsupport.h"
#include "exchange/designworkspace.h"

#include <string>

namespace strovia::cli {

// The display units of the user's settings file, or of ASettingsFile when
// given: "File Not Found: %s" when that file does not exist; a damaged file
// is reported on stderr and the defaults stay.
void LoadSettings(TDesignWorkspace& AWorkspace, const std::string& ASettingsFile);

// A design file loaded into a fresh workspace and updated the way the
// desktop program opens one: the catalogue of the program folder (or
// ACatalogFolder), the user's settings file (or ASettingsFile), the design,
// the full recalculation and the message list.
class TLoadedDesign {
public:
  // Fails with "File Not Found: %s" for a missing design or an explicitly
  // named settings file that does not exist, and with the loader's error for
  // a damaged design. A damaged settings file is reported on stderr and the
  // defaults are used.
  TLoadedDesign(const std::string& ADesign, const std::string& ACatalogFolder,
                const std::string& ASettingsFile);
  TLoadedDesign(const TLoadedDesign&) = delete;
  TLoadedDesign& operator=(const TLoadedDesign&) = delete;

  TDesignWorkspace& GetWorkspace() { return FWorkspace; }
  const TWarningDisplay& GetWarnings() const { return FWarnings; }

private:
  TCliDesignNotices FNotices;
  TDesignWorkspace FWorkspace;
  TDesignWarningSource FWarningSource;
  TWarningDisplay FWarnings;
};

} // namespace strovia::cli
