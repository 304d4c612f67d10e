/*
 * Computes where the main window opens: a stored rectangle is shrunk to the work area and pushed
 * inside it, and with only a settings file a default rectangle 50 pixels in from the work area's
 * corner is clamped the same way.
 */
#include "workspace/windowplacement.h"

#include <algorithm>

namespace strovia {

TWindowPosition ClampToWorkArea(const TWindowPosition& AWindow, const TWindowPosition& AWorkArea) {
  TWindowPosition Result = AWindow;
  Result.Width = std::min(Result.Width, AWorkArea.Width);
  Result.Height = std::min(Result.Height, AWorkArea.Height);
  Result.Left = std::min(Result.Left, AWorkArea.Left + AWorkArea.Width - Result.Width);
  Result.Top = std::min(Result.Top, AWorkArea.Top + AWorkArea.Height - Result.Height);
  // Applied after the pull from the right and bottom edges, so the left and top edges of the work
  // area win wherever both cannot hold.
  Result.Left = std::max(Result.Left, AWorkArea.Left);
  Result.Top = std::max(Result.Top, AWorkArea.Top);
  return Result;
}

std::optional<TWindowPosition> InitialWindowPosition(const std::optional<TWindowPosition>& AStored,
                                                     bool ASettingsFileFound,
                                                     const TWindowPosition& AWorkArea) {
  if (AStored)
    return ClampToWorkArea(*AStored, AWorkArea);
  if (!ASettingsFileFound)
    return std::nullopt;
  return ClampToWorkArea({50, 50, AWorkArea.Width - 100, AWorkArea.Height - 100}, AWorkArea);
}

} // namespace strovia
