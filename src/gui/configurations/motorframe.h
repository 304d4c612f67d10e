#pragma once

#include "data/motorenums.h"
#include "selection/motorlist/motorframemodel.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace strovia {

class TConvertDataFactory;
class TFilterDataDisplay;
class TMotDataManager;
class TMotorData;
class TMotorListModel;

// The motor list frame: catalogue motors of the design's mode under six
// check-lists (family, variant, stroke, force, product status, user group),
// sortable by every column, with the current motor below and OK, Cancel
// and "Reset Filter".
//
// The main window owns it: it constructs it once, calls Init at start and
// after component files were loaded, and Update in its refresh. The global
// settings dialog shows it in a TFrameDialog (see framedialog.h): OK and
// a double-click on a motor close that dialog with OK, and GetCurrentMotor
// is then the chosen motor.
class TMotorFrame : public QWidget {
  Q_OBJECT
public:
  // AUnits must outlive the frame.
  TMotorFrame(const TConvertDataFactory& AUnits, TUserGroupTexts AUserGroups,
              QWidget* AParent = nullptr);
  ~TMotorFrame() override;

  void Init(const TMotDataManager& AMotDataManager);
  // Refills when the design's mode changed.
  void Update(TGlobalMode AMode);
  void SetCurrentMotor(const TMotorData* AMotor);
  const TMotorData* GetCurrentMotor() const { return FModel.GetCurrentMotor(); }

  TMotorFrameModel& GetModel() { return FModel; }
  TFilterDataDisplay& GetFilterDisplay() const { return *FilterDisplay; }
  QTreeView& GetListView() const { return *ListView; }
  QLabel& GetMotorLabel() const { return *MotorLabel; }
  QPushButton& GetResetButton() const { return *ResetButton; }
  QPushButton& GetOkButton() const { return *OkButton; }
  QPushButton& GetCancelButton() const { return *CancelButton; }

protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void ListChanged();
  void RowChosen(int ARow);
  void ResetButtonClick();
  void LayoutButtons();

  TMotorFrameModel FModel;
  QWidget* FilterPanel;
  TFilterDataDisplay* FilterDisplay = nullptr;
  QWidget* ListPanel;
  QTreeView* ListView;
  TMotorListModel* FListModel;
  QWidget* ButtonPanel;
  QLabel* MotorLabel;
  QPushButton* ResetButton;
  QPushButton* CancelButton;
  QPushButton* OkButton;
  QStatusBar* StatusBar;
};

} // namespace strovia
