#pragma once

#include "workspace/designworkspace.h"

#include <iosfwd>
#include <string>

namespace strovia {

// The desktop program given a test file (".qxt") on its command line: the
// file is loaded and its result script written beside it as ".m", without
// any window. Notices go to AErr as "warning: TEXT" lines; a failure
// writes the system's message to AErr. The user's settings are read (the
// display units) but nothing is written to the settings folder. Returns
// the exit status: 0 when the script was written, 1 otherwise.
int RunTestFile(const std::string& AFileName, TWorkspaceOptions AOptions, std::ostream& AErr);

} // namespace strovia
