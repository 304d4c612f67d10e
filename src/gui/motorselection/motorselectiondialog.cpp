/*
 * Lets the user pick a motor through six dependent combo boxes and tick which design values to
 * reset, while TMotorSelectionModel holds all the state. Each user action goes to the model first
 * (Select, SetChecked, SetAllChecked), and Refresh then rebuilds every control from the model, so
 * the widgets only mirror it. Open has to run before the controls do anything, because the
 * handlers return early while FModel is null.
 */
#include "gui/motorselection/motorselectiondialog.h"

#include "drawing/textcodec.h"
#include "ui_motorselectiondialog.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace strovia {

TMotorSelectionDialog::TMotorSelectionDialog(const TMotTreeManager& ATree,
                                             const TEloDataManager& ADrives, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TMotorSelectionDialog>()), FTree(ATree),
      FDrives(ADrives) {
  FUi->setupUi(this);
  FCombos = {FUi->comboCategory, FUi->comboGroup,   FUi->comboFamily,
             FUi->comboVariant,  FUi->comboWinding, FUi->comboType};
  // Each combo captures its own level index by value, so one handler serves all six levels;
  // activated fires only on a user's choice, not on the changes Refresh makes.
  for (int Level = 0; Level < TMotorSelectionModel::kLevelCount; ++Level)
    connect(FCombos[static_cast<std::size_t>(Level)], &QComboBox::activated, this,
            [this, Level](int AIndex) { LevelActivated(Level, AIndex); });
  connect(FUi->checkResetAll, &QCheckBox::clicked, this, [this](bool AChecked) {
    if (FModel == nullptr)
      return;
    FModel->GetResetList().SetAllChecked(AChecked);
    // A full Refresh follows because the model may change every entry, and the list is rebuilt
    // from the model's check states.
    Refresh();
  });
  connect(FUi->listReset, &QListWidget::itemChanged, this, [this](QListWidgetItem* AItem) {
    // FRefreshing skips the itemChanged signals that Refresh's own setCheckState calls emit while
    // the list is being rebuilt.
    if (FRefreshing || FModel == nullptr)
      return;
    // The item is still in its own signal: only the box above follows it.
    FModel->GetResetList().SetChecked(FUi->listReset->row(AItem),
                                      AItem->checkState() == Qt::Checked);
    FUi->checkResetAll->setChecked(FModel->GetResetList().IsAllChecked());
  });
  connect(FUi->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FUi->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TMotorSelectionDialog::~TMotorSelectionDialog() = default;

void TMotorSelectionDialog::Open(const TMotorData* AMotor, const TMotorDesignValues& ACurrent) {
  // A fresh model per Open drops any earlier selection and reset choices, so the same dialog can
  // be opened again.
  FModel = std::make_unique<TMotorSelectionModel>(FTree, FDrives, ACurrent);
  FModel->SetMotor(AMotor);
  Refresh();
  FUi->comboType->setFocus();
}

bool TMotorSelectionDialog::Execute(const TMotorData* AMotor, const TMotorDesignValues& ACurrent) {
  Open(AMotor, ACurrent);
  return exec() == QDialog::Accepted;
}

const TMotorData* TMotorSelectionDialog::GetMotor() const {
  return FModel != nullptr ? FModel->GetMotor() : nullptr;
}

TMotorDesignValues TMotorSelectionDialog::GetResult() const {
  return FModel != nullptr ? FModel->GetResult() : TMotorDesignValues();
}

QComboBox* TMotorSelectionDialog::GetLevelCombo(int ALevel) const {
  return FCombos.at(static_cast<std::size_t>(ALevel));
}

void TMotorSelectionDialog::LevelActivated(int ALevel, int AIndex) {
  if (FModel == nullptr)
    return;
  FModel->Select(ALevel, AIndex);
  Refresh();
}

void TMotorSelectionDialog::Refresh() {
  FRefreshing = true;
  for (int Level = 0; Level < TMotorSelectionModel::kLevelCount; ++Level) {
    const TMotorSelectionModel::TLevel& L = FModel->GetLevel(Level);
    QComboBox* Combo = FCombos[static_cast<std::size_t>(Level)];
    // Blocking the combo keeps clear and setCurrentIndex from emitting signals while the level is
    // refilled.
    const QSignalBlocker Block(Combo);
    Combo->clear();
    for (const std::string& Caption : L.Captions)
      Combo->addItem(ToQString(Caption));
    Combo->setCurrentIndex(L.Selected);
    Combo->setEnabled(L.Enabled);
  }
  const TMotorResetList& Resets = FModel->GetResetList();
  FUi->listReset->clear();
  for (int I = 0; I < Resets.GetCount(); ++I) {
    auto* Item = new QListWidgetItem(ToQString(Resets.GetEntry(I).Text), FUi->listReset);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    Item->setCheckState(Resets.GetEntry(I).Checked ? Qt::Checked : Qt::Unchecked);
  }
  FUi->checkResetAll->setChecked(Resets.IsAllChecked());
  FUi->checkResetAll->setEnabled(Resets.IsAllEnabled());
  FUi->listReset->setEnabled(Resets.IsAllEnabled());
  // OK is enabled only while the model reports a chosen motor.
  FUi->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(FModel->GetMotor() != nullptr);
  FRefreshing = false;
}

} // namespace strovia
