#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class TMeasurementSettingsDialog;
}

namespace strovia {

class TConvertSettingsEdit;
class TUnitTableModel;
enum class TCostFactor;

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

protected:
  void showEvent(QShowEvent* AEvent) override;

private:
  void Refresh();
  void SelectRow(int ARow);
  // Passes a cost field's text on; false (and the reason kept for the label
  // beside the field) when it is no number.
  bool LeaveCost(TCostFactor AFactor, QLineEdit* AField);

  std::unique_ptr<Ui::TMeasurementSettingsDialog> FUi;
  TUnitTableModel* FUnits;
  TConvertSettingsEdit* FEdit = nullptr;
  std::array<QString, 2> FCostReasons; // electrical energy, compressed air
  // A cost text was refused since the user last typed into a cost field.
  bool FUnseenRefusal = false;
  bool FRefreshing = false;
};

} // namespace strovia
