/*
 * Runs the main window's commands. Execute first lets an action marked unavailable block the
 * command, then lets an installed handler run it, and otherwise uses a body here. Each body reads
 * the selected row or the file name from the workspace and passes the edit on. Guarded wraps each
 * workspace call, so an exception ends that command with the user's error box. The function menu
 * is built once, on first use. The start-up task is kept alive in FStartupTask until its callback
 * has run.
 */
#include "analysis/warningdisplay.h"
#include "drawing/textcodec.h"
#include "exchange/designfile.h"
#include "gui/about/updatedialog.h"
#include "gui/common/filenames.h"
#include "gui/customforce/customforcedialog.h"
#include "gui/diagrams/diagramexport.h"
#include "gui/levitor/levitorconfigdialog.h"
#include "gui/mainwindow/diagramtab.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "gui/mainwindow/segmentlistmodel.h"
#include "gui/mainwindow/segmentlistview.h"
#include "gui/mainwindow/warningspanel.h"
#include "gui/report/reportcommands.h"
#include "script/task.h"
#include "workspace/globalvalues.h"
#include "workspace/messagelist.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QTabBar>
#include <filesystem>

namespace strovia {

// Both std::exception and any other thrown value are caught, so no exception leaves a command into
// Qt's event loop. The message comes from what() or from a fixed text, and the caller sees the
// failure only through the false result.
bool TMainWindow::Guarded(const std::function<void()>& ACommand) {
  try {
    ACommand();
    return true;
  } catch (const std::exception& AError) {
    FUser.ShowError(AError.what());
  } catch (...) {
    FUser.ShowError("Unknown error");
  }
  return false;
}

// The checks run in order: the "unavailable" property stops the command before anything else, then
// a non-empty handler replaces the built-in case. A handler stored as an empty function falls
// through to the switch.
void TMainWindow::Execute(TMainCommand ACommand) {
  using enum TMainCommand;
  QAction* Action = GetAction(ACommand);
  if (Action != nullptr && Action->property("unavailable").toBool())
    return;
  if (const auto Found = FCommandHandlers.find(ACommand);
      Found != FCommandHandlers.end() && Found->second) {
    Guarded(Found->second);
    return;
  }
  switch (ACommand) {
  case NewLinear:
    NewDesign(gmodLinear);
    break;
  case NewRotary:
    NewDesign(gmodRotary);
    break;
  case Open:
    OpenWithDialog();
    break;
  case Save:
    Guarded([this] { FWorkspace.Save(); });
    break;
  case SaveProject:
  case SaveAs:
    Guarded([this] { FWorkspace.SaveAs(); });
    break;
  case ExportResults:
    this->ExportResults();
    break;
  case Quit:
    close();
    break;
  case TMainCommand::Undo:
    Guarded([this] { FWorkspace.Undo(); });
    break;
  case TMainCommand::Redo:
    Guarded([this] { FWorkspace.Redo(); });
    break;
  case CopySegment:
    CopySelectedSegment();
    break;
  case PasteSegment:
    PasteAtSelection();
    break;
  // When the workspace says centering can't be toggled, the command does nothing and shows no
  // error.
  case Centering:
    if (FWorkspace.CanToggleAutoCentering())
      Guarded([this] { FWorkspace.ToggleAutoCentering(); });
    break;
  case DeleteSegment:
    DeleteSelectedSegment();
    break;
  case MoveSegmentLeft:
    MoveSelectedSegment(false);
    break;
  case MoveSegmentRight:
    MoveSelectedSegment(true);
    break;
  // This only flips a window flag; the workspace is not involved. The flag is passed on to Print,
  // PrintPreview and ExportReport below.
  case Efficiency:
    SetEfficiencyShown(!FEfficiencyShown);
    break;
  // The toggle runs outside Guarded, and the panel is then redrawn directly by UpdateWarnings.
  case ShowMessages:
    FWorkspace.GetWarnings().Toggle();
    UpdateWarnings();
    break;
  case TMainCommand::Tutorial:
    OpenTutorial();
    break;
  case GlobalSettings:
    RunGlobalSettingsDialog(std::nullopt);
    break;
  case MeasurementSettings:
    RunMeasurementSettingsDialog();
    break;
  // Levitor acts only on linear designs; in any other mode the command does nothing.
  case TMainCommand::Levitor:
    if (FWorkspace.GetGlobData().GetMode() == gmodLinear)
      TLevitorConfigDialog::ExecuteOnDesign(this, FWorkspace);
    break;
  case CustomForce1:
  case CustomForce2:
    // Both custom force commands open the same dialog, which is told apart by the index 1 or 2.
    TCustomForceDialog::ExecuteOnDesign(this, FWorkspace, ACommand == CustomForce1 ? 1 : 2);
    break;
  // AddSegment passes the selected row, and -1 makes EditSegmentWithDialog return. AppendSegment
  // passes the segment count, one past the last row: with 3 segments the dialog opens for row 3.
  case AddSegment:
    EditSegmentWithDialog(true, FWorkspace.GetSelectedSegment());
    break;
  case AppendSegment:
    EditSegmentWithDialog(true, FWorkspace.GetFactory().GetSegmentCount());
    break;
  // Editing needs an existing row, so no selection or an index past the end is skipped without a
  // message.
  case EditSegment: {
    const int Row = FWorkspace.GetSelectedSegment();
    if (Row >= 0 && Row < FWorkspace.GetFactory().GetSegmentCount())
      EditSegmentWithDialog(false, Row);
    break;
  }
  case About:
    ShowAbout();
    break;
  case CheckForUpdate:
    Guarded([this] { GetUpdateCheck().CheckForUpdate(true); });
    break;
  case Bom:
    ShowBom();
    break;
  case Print:
    PrintReport(this, FWorkspace, FEfficiencyShown);
    break;
  case PrintPreview:
    PreviewReport(this, FWorkspace, FEfficiencyShown);
    break;
  case ExportReport:
    strovia::ExportReportPdf(this, FWorkspace, FEfficiencyShown);
    break;
  // Both diagram commands act only when a diagram tab is on screen; otherwise GetShownDiagramTab
  // is null and nothing happens.
  case CopyDiagram:
    if (const TDiagramTab* Tab = GetShownDiagramTab())
      Guarded([Tab] { Tab->CopyToClipboard(); });
    break;
  case ExportDiagram:
    if (const TDiagramTab* Tab = GetShownDiagramTab())
      ExportDiagramWithDialog(*Tab, this);
    break;
  // Count is the size of the action array, not a command.
  case Count:
    break;
  }
}

void TMainWindow::NewDesign(TGlobalMode AMode) {
  Guarded([&] { FWorkspace.NewDesign(AMode); });
}

// The dialog starts in the current file's folder, or with an empty folder for an unnamed design.
// An empty returned name opens nothing.
void TMainWindow::OpenWithDialog() {
  const std::string& Current = FWorkspace.GetFileName();
  const std::string Folder =
      Current.empty() ? std::string() : std::filesystem::path(Current).parent_path().string();
  const std::string FileName = FUser.AskOpenFileName(Folder);
  if (!FileName.empty())
    OpenFile(FileName);
}

void TMainWindow::OpenFile(const std::string& AFileName) {
  Guarded([&] { FWorkspace.Open(AFileName); });
}

// The preset is the design's path with its extension replaced: "a/b/design.abc" becomes
// "a/b/design.m". An unnamed design gives an empty preset.
void TMainWindow::ExportResults() {
  const std::string& Current = FWorkspace.GetFileName();
  const std::string Preset = Current.empty()
                                 ? std::string()
                                 : std::filesystem::path(Current).replace_extension(".m").string();
  const std::string FileName = FUser.AskExportFileName(Preset);
  if (!FileName.empty())
    Guarded([&] { FWorkspace.ExportResults(FileName); });
}

// The tutorial is looked for under the program folder at Tutorial/Tutorial.pdf. When the user side
// can't open it, the full path is shown in the error.
void TMainWindow::OpenTutorial() {
  const std::string Path =
      (std::filesystem::path(TDesignWorkspace::ProgramFolder()) / "Tutorial" / "Tutorial.pdf")
          .string();
  if (!FUser.OpenDocument(Path))
    FUser.ShowError("Can't open file " + Path);
}

// No selection (-1), or a row past the last segment, deletes nothing and shows no error.
void TMainWindow::DeleteSelectedSegment() {
  const int Row = FWorkspace.GetSelectedSegment();
  if (Row < 0 || Row >= FWorkspace.GetFactory().GetSegmentCount())
    return;
  Guarded([&] { FWorkspace.DeleteSegment(Row); });
}

// The selected row goes to the workspace as it is. The move, and any error it throws, is handled
// under Guarded.
void TMainWindow::MoveSelectedSegment(bool ARight) {
  const int Row = FWorkspace.GetSelectedSegment();
  Guarded([&] {
    if (ARight)
      FWorkspace.MoveSegmentRight(Row);
    else
      FWorkspace.MoveSegmentLeft(Row);
  });
}

// Command states are refreshed after the copy whether or not the copy succeeded, since
// UpdateCommandStates runs outside Guarded.
void TMainWindow::CopySelectedSegment() {
  const int Row = FWorkspace.GetSelectedSegment();
  if (Row < 0 || Row >= FWorkspace.GetFactory().GetSegmentCount())
    return;
  Guarded([&] { FWorkspace.CopySegment(Row); });
  UpdateCommandStates();
}

// Only a negative row is refused here; the workspace decides what the row means for the paste.
void TMainWindow::PasteAtSelection() {
  const int Row = FWorkspace.GetSelectedSegment();
  if (Row < 0)
    return;
  Guarded([&] { FWorkspace.PasteSegment(Row); });
}

// The graph is stored first, so GetCustomGraph and the diagram tab agree before the view switch
// shows it. The function menu calls this with AX 0 and both limits -1.
void TMainWindow::ShowGenericGraph(int AX, int AY, int AUpper, int ALower) {
  FCustomGraph = {AX, AY, AUpper, ALower};
  if (TDiagramTab* Tab = GetDiagramTab(FindView("diagram")->Id))
    Tab->SetCustomGraph(FCustomGraph);
  SelectView("diagram");
}

void TMainWindow::ExecuteGlobalValueAction(const TGlobalValueAction& AAction) {
  switch (AAction.Kind) {
  case TGlobalValueAction::TKind::Graph:
    ShowGenericGraph(AAction.XFunction, AAction.YFunction, AAction.UpperFunction,
                     AAction.LowerFunction);
    break;
  case TGlobalValueAction::TKind::EditField:
    RunGlobalSettingsDialog(AAction.Control);
    break;
  case TGlobalValueAction::TKind::None:
    break;
  }
}

// A message may carry a segment, a graph, both or neither, and a negative index skips that part.
// For example, Segment 2 with YFunction -1 only selects row 2.
void TMainWindow::ShowMessage(const TWarningRow& ARow) {
  if (ARow.Segment >= 0)
    FWorkspace.SetSelectedSegment(ARow.Segment);
  if (ARow.YFunction >= 0)
    ShowGenericGraph(ARow.XFunction, ARow.YFunction, ARow.UpperFunction, ARow.LowerFunction);
}

// Selection changes made while the views are being refilled are not written back to the workspace.
void TMainWindow::SegmentRowSelected(int ARow) {
  if (!FUpdatingViews)
    FWorkspace.SetSelectedSegment(ARow);
}

// The items are re-enabled on every request, since the selection may have changed since the menu
// was last shown.
QMenu& TMainWindow::GetSegmentContextMenu() {
  UpdateCommandStates();
  return *FSegmentMenu;
}

// A right click on a row selects that row first, so the menu acts on it. A click on empty space
// keeps the current selection.
void TMainWindow::ShowSegmentContextMenu(QPoint APos) {
  const QModelIndex Index = FSegmentList->indexAt(APos);
  if (Index.isValid())
    FWorkspace.SetSelectedSegment(Index.row());
  GetSegmentContextMenu().exec(FSegmentList->viewport()->mapToGlobal(APos));
}

// Built on first use from the factory and the units as they are then; later calls return the same
// menu. Each item plots its function against X function 0, with no limit lines.
QMenu& TMainWindow::GetFunctionMenu() {
  if (FFunctionMenu == nullptr) {
    FFunctionMenu = new QMenu(this);
    for (const TFunctionMenuEntry& Entry :
         FunctionMenuEntries(FWorkspace.GetFactory(), FWorkspace.GetUnits())) {
      QAction* Action = FFunctionMenu->addAction(ToQString(Entry.Text));
      const int Function = Entry.FunctionIndex;
      connect(Action, &QAction::triggered, this,
              [this, Function] { ShowGenericGraph(0, Function, -1, -1); });
    }
  }
  return *FFunctionMenu;
}

void TMainWindow::ShowFunctionMenu(QPoint AGlobalPos) {
  GetFunctionMenu().popup(AGlobalPos);
}

// The outcome decides what the window does: a failure shows its error, an exported test file
// closes the window, and a plain start or an opened design needs nothing more.
void TMainWindow::StartStartupTask(TMxScheduler& AScheduler, const std::string& AStartupFile) {
  FStartupTask =
      FWorkspace.CreateStartupTask(AScheduler, AStartupFile, [this](const TStartupResult& AResult) {
        // The task is released once it has run, later, since this runs
        // inside it: a finished task must not outlive its scheduler.
        QMetaObject::invokeMethod(
            this, [this] { FStartupTask.reset(); }, Qt::QueuedConnection);
        switch (AResult.Outcome) {
        case TStartupOutcome::Failed:
          FUser.ShowError(AResult.Error);
          break;
        case TStartupOutcome::TestFileExported:
          close();
          break;
        case TStartupOutcome::Nothing:
        case TStartupOutcome::DesignOpened:
          break;
        }
      });
}

} // namespace strovia
