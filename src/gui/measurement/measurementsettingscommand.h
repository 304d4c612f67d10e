#pragma once

namespace strovia {

class TDesignWorkspace;
class TMeasurementSettingsDialog;

// "Edit measurement Settings": shows ADialog modally, preset from the
// workspace's unit system and settings; on OK the units, the unit system,
// the significant digits, the currency and the energy costs are applied as
// one undo step "Measurement Settings" with one refresh, which tells every
// view to show its values anew. True when the dialog was accepted.
bool RunMeasurementSettings(TMeasurementSettingsDialog& ADialog, TDesignWorkspace& AWorkspace);

} // namespace strovia
