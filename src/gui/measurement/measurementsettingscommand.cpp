/*
 * Runs the dialog on an edit object made from the workspace settings and applies it inside one
 * workspace edit, but only when the dialog is accepted.
 */
#include "gui/measurement/measurementsettingscommand.h"

#include "data/convertsettingsedit.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "workspace/designworkspace.h"

namespace strovia {

bool RunMeasurementSettings(TMeasurementSettingsDialog& ADialog, TDesignWorkspace& AWorkspace) {
  TConvertSettingsEdit Edit = AWorkspace.GetSettings().MakeMeasurementEdit();
  // On cancel, the settings stay as they were.
  if (!ADialog.Execute(Edit))
    return false;
  AWorkspace.Edit(EditCaption::MeasurementSettings,
                  [&] { AWorkspace.GetSettings().ApplyMeasurementSettings(Edit); });
  return true;
}

} // namespace strovia
