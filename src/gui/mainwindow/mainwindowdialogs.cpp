// The main window's commands that open a dialog: each dialog is a form, and
// what it returns reaches the design through the workspace's edit bracket.

#include "analysis/editors/customforceeditmodel.h"
#include "analysis/editors/levitorconfigmodel.h"
#include "analysis/settings/globalsettingsmodel.h"
#include "data/componentcatalog.h"
#include "data/customforcedata.h"
#include "data/globdata.h"
#include "data/motorconfig.h"
#include "drawing/textcodec.h"
#include "exchange/bomlink.h"
#include "exchange/programinfo.h"
#include "gui/about/aboutdialog.h"
#include "gui/about/bomdialog.h"
#include "gui/about/updatedialog.h"
#include "gui/common/filenames.h"
#include "gui/configurations/motorframe.h"
#include "gui/customforce/customforcedialog.h"
#include "gui/levitor/levitorconfigdialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "gui/measurement/measurementsettingscommand.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "gui/segmenteditor/segmenteditordialog.h"
#include "gui/settings/globalsettingscommand.h"
#include "gui/settings/globalsettingsdialog.h"
#include "motion/segmentfactory.h"

#include <QAction>
#include <QStackedWidget>
#include <QTimer>

namespace strovia {

// A negative row means no selection, and nothing opens. AAdding is true for AddSegment and
// AppendSegment and false for EditSegment.
void TMainWindow::EditSegmentWithDialog(bool AAdding, int ARow) {
  if (ARow < 0)
    return;
  // The dialog applies its result through the workspace and shows its own
  // errors.
  TSegmentEditorDialog::Execute(this, FWorkspace, ARow, AAdding);
}

// Created on first use and kept in FGlobalSettings. The two editors installed below capture this,
// so they read the workspace each time the dialog calls them.
TGlobalSettingsDialog& TMainWindow::GetGlobalSettingsDialog() {
  if (FGlobalSettings)
    return *FGlobalSettings;
  // One instance for the program's life: it keeps its page and size.
  FGlobalSettings =
      std::make_unique<TGlobalSettingsDialog>(FWorkspace.GetCatalog(), FWorkspace.GetUnits(), this);
  FGlobalSettings->SetMotorFrame(FMotorFrame);
  FGlobalSettings->SetLevitorEditor(
      [this](QWidget* AParent, TLvtConfig& AConfig, const TGlobalSettingsModel& AModel) {
        // The Levitor is placed for the motor configuration being edited, not
        // for the design's.
        const TMotorConfig& Config = AModel.GetWorkingMotorConfig();
        // Stroke, angle and moving part come from the model. The positions come from the working
        // motor configuration.
        TLevitorDialogContext Context;
        Context.MotZeroPos = Config.GetZP();
        Context.MinStroke = AModel.GetStrokeMin();
        Context.MaxStroke = AModel.GetStrokeMax();
        Context.MountingAngle = AModel.GetAngle();
        Context.MotCharCenter = Config.MotToUcsPosition(0);
        Context.MovingPart = AModel.GetMovingPart();
        // Config refers into AModel's working configuration, so this offset function is usable
        // only while that model lives.
        Context.GetMotCharPointOffset = [&Config](TMotCharPoint APoint) {
          return Config.CalcCharPointOffset(APoint);
        };
        return TLevitorConfigDialog::Execute(AParent, FWorkspace.GetUnits(),
                                             TLevitorConfigDialog::CatalogOf(FWorkspace), AConfig,
                                             Context, &FWorkspace.GetGlobData().GetLayoutConfig());
      });
  FGlobalSettings->SetCustomForceEditor([this](QWidget* AParent, TCustomForceData& AForce,
                                               const QString& ACaption) {
    // The segment list is rebuilt from the factory on each call, for the force's segment flag
    // index.
    TSegmentFactory& Factory = FWorkspace.GetFactory();
    return TCustomForceDialog::Execute(
        AParent, ACaption, AForce, FWorkspace.GetUnits(), FWorkspace.GetGlobData().GetMode(),
        MakeCustomForceSegments(Factory, FWorkspace.GetGlobData(), AForce.GetSegmentFlagIndex()),
        Factory.GetSegmentDataEnumerator());
  });
  return *FGlobalSettings;
}

// AControl names the field to start on; the menu command passes nullopt. RunGlobalSettings carries
// the result into the workspace.
void TMainWindow::RunGlobalSettingsDialog(std::optional<TSettingsControl> AControl) {
  Guarded([&] { RunGlobalSettings(GetGlobalSettingsDialog(), FWorkspace, AControl); });
}

// Unlike the global settings dialog, this dialog is made fresh on the stack for each run.
void TMainWindow::RunMeasurementSettingsDialog() {
  Guarded([&] {
    TMeasurementSettingsDialog Dialog(this);
    RunMeasurementSettings(Dialog, FWorkspace);
  });
}

// Built once, from the data files' update URL and base file version and a target file in the
// settings folder. The same instance serves the menu command, the About dialog and the timer, and
// closeEvent writes its settings back.
TUpdateDialog& TMainWindow::GetUpdateCheck() {
  if (!FUpdateCheck) {
    const TDataFileManager& Files = FWorkspace.GetCatalog().GetFiles();
    TUpdateCheckConfig Config;
    // In StrictMode Qt rejects an invalid URL string instead of repairing it.
    Config.UpdateUrl = QUrl(ToQString(Files.GetUpdateUrl()), QUrl::StrictMode);
    Config.BaseFileVersion = Files.GetBaseFileVersion();
    Config.TargetFile = TUpdateDialog::UpdateInfoFilePath(
        FileNameToQString(FWorkspace.GetSettings().GetFolder().string()));
    FUpdateCheck = std::make_unique<TUpdateDialog>(Config, this);
    FUpdateCheck->SetSettings(FWorkspace.GetSettings().GetUpdate());
  }
  return *FUpdateCheck;
}

// Each call adds another 1000 ms timer owned by the window. The lambda refers to the FUpdateCheck
// instance, which the window also owns.
void TMainWindow::StartUpdateCheckTimer() {
  TUpdateDialog& Update = GetUpdateCheck();
  auto* Timer = new QTimer(this);
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, [&Update] { Update.Tick(); });
  Timer->start();
}

// The About dialog receives the shared update check, so it uses the same instance as the menu
// command.
void TMainWindow::ShowAbout() {
  Guarded([&] {
    TAboutDialog About(ReadProgramInfo(FWorkspace.GetCatalog().GetFiles()),
                       FileNameToQString(TDesignWorkspace::ProgramFolder()), GetUpdateCheck(),
                       this);
    About.exec();
  });
}

void TMainWindow::ShowBom() {
  Guarded([&] {
    TBomDialog Bom(this);
    Bom.SetBom(BuildBomLink(FWorkspace.GetGlobData(), FWorkspace.GetFactory(),
                            FWorkspace.GetCatalog().GetFiles(), FWorkspace.GetUnits()));
    Bom.exec();
  });
}

// An empty handler is stored too, and Execute then falls through to its built-in case. A non-empty
// handler clears the unavailable mark: the status tip is cut at " (", so "Print (x)" becomes
// "Print", and the status tip copies the result.
void TMainWindow::SetCommandHandler(TMainCommand ACommand, std::function<void()> AHandler) {
  QAction* Action = GetAction(ACommand);
  const bool Available = static_cast<bool>(AHandler);
  FCommandHandlers[ACommand] = std::move(AHandler);
  if (Available && Action->property("unavailable").toBool()) {
    Action->setProperty("unavailable", false);
    Action->setToolTip(Action->statusTip().section(QStringLiteral(" ("), 0, 0));
    Action->setStatusTip(Action->toolTip());
    Action->setEnabled(true);
  }
  UpdateCommandStates();
}

// Only the efficiency and configurations pages can be replaced. Layout and diagram views, unknown
// names and a null page return false and leave the stack as it is.
bool TMainWindow::SetViewPage(std::string_view AName, QWidget* APage) {
  const TViewEntry* View = FindView(AName);
  if (View == nullptr || APage == nullptr)
    return false;
  QWidget** Slot = nullptr;
  switch (View->Kind) {
  case TViewKind::Efficiency:
    Slot = &FEfficiencyPage;
    break;
  case TViewKind::Configurations:
    Slot = &FConfigurationsPage;
    break;
  case TViewKind::Layout:
  case TViewKind::Diagrams:
    return false;
  }
  // The new page takes the old one's index, and the old page is deleted later. This keeps the page
  // order and the current page as they were.
  const bool Current = FViewStack->currentWidget() == *Slot;
  const int Index = FViewStack->indexOf(*Slot);
  FViewStack->removeWidget(*Slot);
  (*Slot)->deleteLater();
  *Slot = APage;
  FViewStack->insertWidget(Index, APage);
  if (Current)
    FViewStack->setCurrentWidget(APage);
  return true;
}

} // namespace strovia
