#pragma once

#include "exchange/appsettings.h"

#include <optional>

namespace strovia {

// Where the main window goes at start: the stored position corrected so
// that the window is fully visible in AWorkArea (the monitor's work area,
// in the same screen coordinates). Width and height become at most the
// work area's; left and top at least the work area's; a window reaching
// past the right or bottom edge moves back until it ends there.
TWindowPosition ClampToWorkArea(const TWindowPosition& AWindow, const TWindowPosition& AWorkArea);

// The start-up placement: the stored position clamped; with a settings file
// but no stored position, 50, 50 with the work area's size less 100 each
// (clamped as well); without a settings file nothing (the window keeps its
// designed bounds).
std::optional<TWindowPosition> InitialWindowPosition(const std::optional<TWindowPosition>& AStored,
                                                     bool ASettingsFileFound,
                                                     const TWindowPosition& AWorkArea);

} // namespace strovia
