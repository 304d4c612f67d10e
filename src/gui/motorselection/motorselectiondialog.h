#pragma once

#include "data/motorresetlist.h"
#include "data/motorselectionmodel.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class TMotorSelectionDialog;
}

namespace strovia {

class TEloDataManager;
class TMotTreeManager;
class TMotorData;

// "Motor Selection": the motor chosen down the six levels of the motor tree
// (category, group, family, variant, winding, type), and a check list that
// offers to reset the design's settings to the chosen motor's defaults. A
// form over TMotorSelectionModel: it changes nothing; the caller reads
// GetMotor and GetResult after Execute returned true.
class TMotorSelectionDialog : public QDialog {
  Q_OBJECT
public:
  // The tree and drives must outlive the dialog. The tree lists the motors
  // of the mode it was last set up for (TMotTreeManager::UpdateVisibility).
  TMotorSelectionDialog(const TMotTreeManager& ATree, const TEloDataManager& ADrives,
                        QWidget* AParent = nullptr);
  ~TMotorSelectionDialog() override;

  // Presets the lists with AMotor's path and the reset list with the design
  // values ACurrent, without showing the dialog.
  void Open(const TMotorData* AMotor, const TMotorDesignValues& ACurrent);
  // Open, then modal; true on OK.
  bool Execute(const TMotorData* AMotor, const TMotorDesignValues& ACurrent);

  const TMotorData* GetMotor() const;
  // The design values with every checked reset applied.
  TMotorDesignValues GetResult() const;

  QComboBox* GetLevelCombo(int ALevel) const;

private:
  void Refresh();
  void LevelActivated(int ALevel, int AIndex);

  std::unique_ptr<Ui::TMotorSelectionDialog> FUi;
  const TMotTreeManager& FTree;
  const TEloDataManager& FDrives;
  std::unique_ptr<TMotorSelectionModel> FModel;
  std::array<QComboBox*, TMotorSelectionModel::kLevelCount> FCombos{};
  bool FRefreshing = false;
};

} // namespace strovia
