#pragma once

#include "analysis/settings/globalsettingsmodel.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;

namespace Ui {
class TGlobalSettingsDialog;
}

namespace strovia {

class TComponentCatalog;
class TConvertDataFactory;
class TCustomForceData;
class TGlobData;
class TLvtConfig;
class TMotorData;
class TMotorFrame;

// "Global Settings": everything of a design except its segments, on four
// pages (Load, Motor, Custom, Info), with the system information and the
// problem list following every keystroke. A form over TGlobalSettingsModel:
// it shows the model and passes the user's edits on. It never changes the
// design; Execute hands back what to apply (ApplyGlobalSettings inside the
// workspace's edit bracket, as one undo step "Global Settings").
//
// One instance may live for the whole program; call InvalidateComponentData
// after a component file was loaded.
class TGlobalSettingsDialog : public QDialog {
  Q_OBJECT
public:
  // The Levitor configuration dialog: edits AConfig (a copy) with what the
  // settings dialog knows of the motor, the cycle and the angle; true on OK.
  using TLevitorEditor = std::function<bool(QWidget* AParent, TLvtConfig& AConfig,
                                            const TGlobalSettingsModel& AModel)>;
  // The custom force dialog: edits AForce (the settings dialog's copy) in
  // place under ACaption ("Custom Force #1 Configuration", ...); true on OK.
  using TCustomForceEditor =
      std::function<bool(QWidget* AParent, TCustomForceData& AForce, const QString& ACaption)>;

  // The catalogue is written to while the dialog is open (the custom drive
  // and supplies) and put back when it closes. Both must outlive the dialog.
  TGlobalSettingsDialog(TComponentCatalog& ACatalog, const TConvertDataFactory& AUnits,
                        QWidget* AParent = nullptr);
  ~TGlobalSettingsDialog() override;

  // The Levitor and custom force buttons stay disabled while no editor is
  // set.
  void SetLevitorEditor(TLevitorEditor AEditor);
  void SetCustomForceEditor(TCustomForceEditor AEditor);
  // The main window's motor list frame, shown in the frame host dialog when
  // the motor button is pressed with Ctrl held; not owned.
  void SetMotorFrame(TMotorFrame* AFrame) { FMotorFrame = AFrame; }

  // After a component file was loaded: the lists are rebuilt on next opening.
  void InvalidateComponentData();

  // Shows the dialog modally on ADesign (which must not change meanwhile).
  // AStrokeMin/AStrokeMax: the cycle's stroke range (global function 1,
  // minimum and maximum). AControl: a TSettingsField or TSettingsDialogControl to
  // open at (its page shown, the control focused and its text selected; a
  // button that opens a dialog is pressed at once), or -1. Returns what to
  // apply on OK, null on Cancel.
  std::unique_ptr<TGlobalSettingsResult> Execute(const TGlobData& ADesign, double AStrokeMin,
                                                 double AStrokeMax, int AControl = -1);

  // Execute in two halves, for callers that show the dialog themselves
  // (tests): Open fills it; after the dialog closed, TakeResult hands over
  // what OK left (null after Cancel).
  void Open(const TGlobData& ADesign, double AStrokeMin, double AStrokeMax, int AControl = -1);
  std::unique_ptr<TGlobalSettingsResult> TakeResult() { return std::move(FResult); }

  TGlobalSettingsModel& GetModel() { return FModel; }
  // The widget of a TSettingsField or TSettingsDialogControl.
  QWidget* GetControlWidget(int AControl) const;
  QLineEdit* GetFieldEdit(TSettingsField AField) const { return FFieldEdits[AField]; }

  // OK takes the values only while no error is listed.
  void accept() override;
  void reject() override;

protected:
  void showEvent(QShowEvent* AEvent) override;
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

private:
  void ConnectControls();
  void FitToScreen();
  void GrowToContent();
  void Refresh();
  void RefreshList(QComboBox* ACombo, const TSettingsChoiceList& AList);
  void RefreshCheck(QCheckBox* ABox, TSettingsCheck ACheck);
  void FocusControl(int AControl);
  void ProblemActivated(QListWidgetItem* AItem);
  void ChooseMotor();
  void EditLevitor();
  void EditCustomForce(int AIndex);
  void ExportDrive();
  // Runs a user action; an error is shown instead of escaping the slot.
  void Guarded(const std::function<void()>& AAction);

  std::unique_ptr<Ui::TGlobalSettingsDialog> FUi;
  TComponentCatalog& FCatalog;
  TGlobalSettingsModel FModel;
  std::array<QLineEdit*, kSettingsFieldCount> FFieldEdits{};
  std::array<QLabel*, kSettingsFieldCount> FFieldErrors{};
  std::array<QComboBox*, kSettingsListCount> FLists{};
  TLevitorEditor FLevitorEditor;
  TCustomForceEditor FCustomForceEditor;
  TMotorFrame* FMotorFrame = nullptr;
  Qt::KeyboardModifiers FMotorButtonModifiers;
  std::unique_ptr<TGlobalSettingsResult> FResult;
  QWidget* FCoolingHint = nullptr; // the cooling list's picture hint, made on first use
  int FOpenAt = -1;
  bool FOpen = false;
  bool FRefreshing = false;
  bool FSized = false;
};

} // namespace strovia
