#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TMeasurementSettingsDialog;
}

namespace strovia {

class TConvertSettingsEdit;
class TUnitTableModel;

// "Measurement Settings": the display unit of every dimension, the unit
// system, the significant digits, the currency and the energy cost factors.
// A form over a TConvertSettingsEdit that the caller owns (preset from the
// unit system and the settings, see TAppSettings::MakeMeasurementEdit); the
// dialog changes only that edit, and the caller applies it after OK.
class TMeasurementSettingsDialog : public QDialog {
  Q_OBJECT
public:
  explicit TMeasurementSettingsDialog(QWidget* AParent = nullptr);
  ~TMeasurementSettingsDialog() override;

  // Shows AEdit's values, without showing the dialog; AEdit must outlive
  // the dialog's use of it.
  void Open(TConvertSettingsEdit& AEdit);
  // Open, then modal; true on OK.
  bool Execute(TConvertSettingsEdit& AEdit);

  void accept() override;

private:
  void Refresh();
  void SelectRow(int ARow);

  std::unique_ptr<Ui::TMeasurementSettingsDialog> FUi;
  TUnitTableModel* FUnits;
  TConvertSettingsEdit* FEdit = nullptr;
  bool FRefreshing = false;
};

} // namespace strovia
