/*
 * Edits a TConvertSettingsEdit through a Designer form. The form has a unit system combo, a unit
 * table, a unit choice combo for the current row, significant digits, currency and two cost
 * fields. Each user action writes straight into the edit, then calls Refresh, which pushes the
 * edit's whole state back into the widgets while FRefreshing is set. Open must bind the edit
 * before any handler runs, because the handlers dereference FEdit. accept commits the cost texts
 * still pending and lets CheckAccept stop the dialog from closing.
 */
#include "gui/measurement/measurementsettingsdialog.h"

#include "data/convertsettingsedit.h"
#include "drawing/textcodec.h"
#include "gui/measurement/unittablemodel.h"
#include "ui_measurementsettingsdialog.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <exception>

namespace strovia {

TMeasurementSettingsDialog::TMeasurementSettingsDialog(QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TMeasurementSettingsDialog>()),
      FUnits(new TUnitTableModel(this)) {
  FUi->setupUi(this);
  FUi->tableUnits->setModel(FUnits);
  FUi->tableUnits->verticalHeader()->hide();
  FUi->tableUnits->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FUi->tableUnits->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Combo positions follow SystemCaptions. Both the handler below and Refresh treat index 0 as
  // metric.
  for (const char* Caption : TConvertSettingsEdit::SystemCaptions)
    FUi->comboSystem->addItem(QString::fromLatin1(Caption));
  FUi->comboCurrency->addItems({QStringLiteral("EUR"), QStringLiteral("USD")});

  // activated fires only for choices the user makes, not for setCurrentIndex in Refresh, so this
  // handler does not loop.
  connect(FUi->comboSystem, &QComboBox::activated, this, [this](int AIndex) {
    FEdit->SelectSystem(AIndex == 0);
    Refresh();
  });
  connect(FUi->tableUnits->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& ACurrent) {
            // Refresh can move the current row while the table model updates, so the guard keeps
            // it from running again from inside itself.
            if (!FRefreshing)
              Refresh();
            (void)ACurrent;
          });
  connect(FUi->comboNewUnit, &QComboBox::activated, this, [this](int AIndex) {
    // The chosen index applies to the table's current row, the same row whose choices Refresh
    // loaded into this combo.
    FEdit->SetRowUnit(FUi->tableUnits->currentIndex().row(), AIndex);
    Refresh();
  });
  connect(FUi->spinDigits, &QSpinBox::valueChanged, this, [this](int AValue) {
    // valueChanged also fires for the setValue in Refresh, and the flag keeps that value from
    // being written back into the edit.
    if (!FRefreshing)
      FEdit->SetSignificantDigits(AValue);
  });
  connect(FUi->comboCurrency, &QComboBox::activated, this, [this](int AIndex) {
    FEdit->SetCurrency(AIndex == 0 ? TCurrency::currencyEUR : TCurrency::currencyUSD);
    Refresh();
  });
  // A cost is written back when the field loses focus or Enter is pressed. Refresh then replaces
  // the field's text with the edit's own text.
  const auto CostLeft = [this](TCostFactor AFactor, QLineEdit* AField) {
    FEdit->LeaveCostField(AFactor, FromQString(AField->text()));
    Refresh();
  };
  connect(FUi->editElectricalCost, &QLineEdit::editingFinished, this,
          [this, CostLeft] { CostLeft(TCostFactor::cfElectricalEnergy, FUi->editElectricalCost); });
  connect(FUi->editAirCost, &QLineEdit::editingFinished, this,
          [this, CostLeft] { CostLeft(TCostFactor::cfCompressedAir, FUi->editAirCost); });
  connect(FUi->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FUi->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TMeasurementSettingsDialog::~TMeasurementSettingsDialog() = default;

void TMeasurementSettingsDialog::Open(TConvertSettingsEdit& AEdit) {
  // Only a pointer to the edit is kept, so AEdit must outlive the dialog's use of it.
  FEdit = &AEdit;
  FUnits->SetEdit(&AEdit);
  FUi->tableUnits->resizeRowsToContents();
  // Row 0 is made current before Refresh so the unit choice combo has a row to fill.
  SelectRow(0);
  Refresh();
  FUi->comboSystem->setFocus();
}

bool TMeasurementSettingsDialog::Execute(TConvertSettingsEdit& AEdit) {
  Open(AEdit);
  return exec() == QDialog::Accepted;
}

void TMeasurementSettingsDialog::SelectRow(int ARow) {
  FUi->tableUnits->setCurrentIndex(FUnits->index(ARow, 0));
}

void TMeasurementSettingsDialog::Refresh() {
  if (FEdit == nullptr)
    return;
  FRefreshing = true;
  FUi->comboSystem->setCurrentIndex(FEdit->GetMetricSelected() ? 0 : 1);
  FUnits->UnitsChanged();
  // With no current row, Row is -1 and the unit choice combo stays empty.
  const int Row = FUi->tableUnits->currentIndex().row();
  {
    // The combo's signals are blocked so that clearing and refilling it emits nothing.
    const QSignalBlocker Block(FUi->comboNewUnit);
    FUi->comboNewUnit->clear();
    if (Row >= 0) {
      for (const std::string& Unit : FEdit->GetUnitChoices(Row))
        FUi->comboNewUnit->addItem(ToQString(Unit));
      FUi->comboNewUnit->setCurrentIndex(FEdit->GetRowUnitIndex(Row));
    }
  }
  // setValue fires valueChanged here, and the FRefreshing flag keeps it from reaching the edit.
  FUi->spinDigits->setValue(FEdit->GetSignificantDigits());
  FUi->comboCurrency->setCurrentIndex(FEdit->GetCurrency() == TCurrency::currencyEUR ? 0 : 1);
  FUi->editElectricalCost->setText(ToQString(FEdit->GetCostText(TCostFactor::cfElectricalEnergy)));
  FUi->editAirCost->setText(ToQString(FEdit->GetCostText(TCostFactor::cfCompressedAir)));
  FUi->labelElectricalCostUnit->setText(
      ToQString(FEdit->GetCostUnitLabel(TCostFactor::cfElectricalEnergy)));
  FUi->labelAirCostUnit->setText(ToQString(FEdit->GetCostUnitLabel(TCostFactor::cfCompressedAir)));
  FRefreshing = false;
}

void TMeasurementSettingsDialog::accept() {
  // Without a bound edit, OK does nothing and the dialog stays open.
  if (FEdit == nullptr)
    return;
  try {
    // A cost typed and confirmed with Enter has not been left yet.
    FEdit->LeaveCostField(TCostFactor::cfElectricalEnergy,
                          FromQString(FUi->editElectricalCost->text()));
    FEdit->LeaveCostField(TCostFactor::cfCompressedAir, FromQString(FUi->editAirCost->text()));
    // When a cost text or CheckAccept throws, the message is shown and the dialog stays open. The
    // edit keeps every change made so far.
    FEdit->CheckAccept();
  } catch (const std::exception& E) {
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(E.what()));
    return;
  }
  QDialog::accept();
}

} // namespace strovia
