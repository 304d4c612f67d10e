#pragma once

#include "analysis/listaction.h"
#include "analysis/warningconfig.h"
#include "analysis/warningsource.h"

#include <memory>
#include <vector>

namespace strovia {

// Global function indices the diagrams of the messages show against time.
inline constexpr int TimeFunctionId = 0;

// The fixed table of messages in display order, each bound to ASource (which
// must outlive the table). A message that points at an offending quantity
// gets a graph action calling ASetViewFct.
std::vector<std::unique_ptr<TWarningConfig>>
CreateWarningConfigList(const IWarningSource& ASource, const TSetViewFct& ASetViewFct);

} // namespace strovia
