#pragma once

#include "workspace/settingscontrol.h"

#include <optional>

namespace strovia {

class TDesignWorkspace;
class TGlobalSettingsDialog;

// The global settings dialog's control for a control the global values list
// names (a TSettingsField or TSettingsDialogControl).
int SettingsDialogControl(TSettingsControl AControl);

// "Edit global Settings": shows ADialog modally on the workspace's design,
// opened at AControl when given (its page shown, the control focused; the
// motor, Levitor and custom force buttons run their dialog at once). On OK
// the result is applied as one undo step "Global Settings" with one
// refresh; true when the dialog was accepted. Errors of the apply are the
// workspace's (the design is then as before) and passed on.
bool RunGlobalSettings(TGlobalSettingsDialog& ADialog, TDesignWorkspace& AWorkspace,
                       std::optional<TSettingsControl> AControl = std::nullopt);

} // namespace strovia
