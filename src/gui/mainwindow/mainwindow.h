#pragma once

#include "drawing/viewtable.h"
#include "gui/mainwindow/diagramtab.h"
#include "workspace/designworkspace.h"
#include "workspace/settingscontrol.h"
#include "workspace/workspacechange.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMimeData;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTreeView;

namespace strovia {

class IMainWindowUser;
class TGlobalValuesView;
class TGlobalSettingsDialog;
class TMainStatusBar;
class TUpdateDialog;
class TMessageListModel;
class TMotorFrame;
class TMxScheduler;
class TMxTask;
class TSegmentListModel;
class TSegmentListView;
class TWarningsPanel;
struct TGlobalValueAction;
struct TWarningRow;

// The commands of the main window's menus, tool bar and segment list.
enum class TMainCommand {
  NewLinear,
  NewRotary,
  Open,
  Save,        // Ctrl+S: to the current file
  SaveProject, // the tool bar's "Save Project": the save dialog preset
  SaveAs,
  ExportResults,
  Print,
  PrintPreview,
  ExportReport,
  ExportDiagram,
  Quit,
  Undo,
  Redo,
  CopySegment,
  PasteSegment,
  CopyDiagram,
  GlobalSettings,
  MeasurementSettings,
  Levitor,
  CustomForce1,
  CustomForce2,
  Centering,
  AddSegment,    // insert at the selected row
  AppendSegment, // the context menu's "Add...": at the end
  EditSegment,
  DeleteSegment,
  MoveSegmentLeft,
  MoveSegmentRight,
  Efficiency,
  ShowMessages,
  About,
  CheckForUpdate,
  Tutorial,
  Bom,
  Count
};

// The program's only main window: the global values list and the warnings
// panel on the left; on the right the tab bar with the views of the
// design's mode, the segment list above the diagrams, the configuration
// finder, the layout and efficiency views; the menu bar, the tool bar and
// the status bar.
//
// It computes nothing: every command goes to the workspace (edits through
// its edit bracket, one undo step and one refresh each), and every view
// redraws from the workspace's notifications. Questions, notices and file
// dialogs go to the IMainWindowUser, so tests answer them. A command that
// fails shows the system's message and leaves the design as it was.
class TMainWindow : public QMainWindow, private IWorkspaceObserver {
  Q_OBJECT
public:
  // AWorkspace and AUser must outlive the window.
  TMainWindow(TDesignWorkspace& AWorkspace, IMainWindowUser& AUser, QWidget* AParent = nullptr);
  ~TMainWindow() override;

  // Start-up, before the window is shown: the window position of the
  // settings file clamped to the screen's work area (or the designed
  // bounds without a settings file), the splitters, the view and the
  // expanded sections of the last run.
  void ApplyStartupPlacement();
  // The deferred start-up work as a task of AScheduler: it offers the
  // previous design file, or opens AStartupFile. A failure is shown; a
  // test file closes the window once its result script is written.
  void StartStartupTask(TMxScheduler& AScheduler, const std::string& AStartupFile);

  // --- Commands, as the menus and buttons run them. Each catches its
  // errors and shows them.
  QAction* GetAction(TMainCommand ACommand) const;
  void Execute(TMainCommand ACommand);
  // Opens a file by its type (design, component or test file).
  void OpenFile(const std::string& AFileName);
  // Dropped files open one after the other, as if opened in turn.
  void OpenDroppedFiles(const QMimeData& AData);
  // The "&Diagram" view with AY over AX between the limit functions AUpper
  // and ALower (global indices, -1 for none).
  void ShowGenericGraph(int AX, int AY, int AUpper, int ALower);
  // The global values list's double-click action.
  void ExecuteGlobalValueAction(const TGlobalValueAction& AAction);
  // A double click on a message of the warnings panel.
  void ShowMessage(const TWarningRow& ARow);
  // Shows view AName (its stable name) if the mode has it; false if not.
  bool SelectView(std::string_view AName);

  // The automatic update check: a one-second tick from now on (the
  // program's start; tests leave it off).
  void StartUpdateCheckTimer();

  // --- Hooks for the views and commands other parts of the program build.
  // AHandler runs ACommand from now on (an empty one removes it); a command
  // that had no dialog in this build ("Print...") becomes available.
  void SetCommandHandler(TMainCommand ACommand, std::function<void()> AHandler);
  // APage (taken over) replaces the placeholder page of view AName
  // ("configurations" or "efficiency"); false for another view.
  bool SetViewPage(std::string_view AName, QWidget* APage);

  // --- State, for tests and the dialogs.
  TDesignWorkspace& GetWorkspace() const { return FWorkspace; }
  // The selected row of the segment list, -1 for none.
  int SelectedSegment() const { return FWorkspace.GetSelectedSegment(); }
  const TViewEntry* GetCurrentView() const;
  const TCustomGraph& GetCustomGraph() const { return FCustomGraph; }
  QTabBar& GetTabBar() const { return *FTabs; }
  TSegmentListView& GetSegmentListView() const { return *FSegmentList; }
  TSegmentListModel& GetSegmentListModel() const { return *FSegmentModel; }
  TGlobalValuesView& GetGlobalValuesView() const { return *FGlobalValues; }
  TWarningsPanel& GetWarningsPanel() const { return *FWarnings; }
  TMainStatusBar& GetStatusBar() const { return *FStatusBar; }
  QTreeView& GetMessageListView() const { return *FMessageList; }
  TMotorFrame& GetMotorFrame() const { return *FMotorFrame; }
  QMenu& GetRecentMenu() const { return *FRecentMenu; }
  // The widget of diagram view AViewId (TViewEntry::Id), null for another.
  TDiagramTab* GetDiagramTab(int AViewId) const;
  // The function menu of the status bar, filled for the current mode.
  QMenu& GetFunctionMenu();
  // The segment list's context menu with its items enabled for the
  // selected row.
  QMenu& GetSegmentContextMenu();

protected:
  void closeEvent(QCloseEvent* AEvent) override;
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;

private:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override;

  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateViews();
  // A command that needs a dialog this build does not have: disabled, and
  // its tooltip says so.
  void MarkUnavailable(TMainCommand ACommand);

  // The tabs of the design's mode, "Limits &S/F" selected and the
  // efficiency view hidden.
  void RebuildTabs();
  void TabChanged(int AIndex);
  void ShowViewPage(const TViewEntry& AView);
  void UpdateCommandStates();
  void UpdateUndoActions();
  void UpdateRecentMenu();
  void UpdateWindowTitle();
  void UpdateWarnings();
  void ShowWarningsList(bool AShow);
  void SetEfficiencyShown(bool AShown);
  void SegmentRowSelected(int ARow);
  void ShowSegmentContextMenu(QPoint APos);
  void ShowFunctionMenu(QPoint AGlobalPos);

  // Command bodies.
  void NewDesign(TGlobalMode AMode);
  void OpenWithDialog();
  void SaveWithDialog();
  void ExportResults();
  void OpenTutorial();
  void DeleteSelectedSegment();
  void MoveSelectedSegment(bool ARight);
  void CopySelectedSegment();
  void PasteAtSelection();
  void EditSegmentWithDialog(bool AAdding, int ARow);
  TGlobalSettingsDialog& GetGlobalSettingsDialog();
  void RunGlobalSettingsDialog(std::optional<TSettingsControl> AControl);
  void RunMeasurementSettingsDialog();
  TUpdateDialog& GetUpdateCheck();
  void ShowAbout();
  void ShowBom();

  // Runs a command; an error becomes the user's error box. False when it
  // failed.
  bool Guarded(const std::function<void()>& ACommand);

  // The window's arrangement for the settings file.
  TWindowLayout CurrentLayout() const;
  void ApplyLayout(const TWindowLayout& ALayout);
  std::optional<TWindowPosition> NormalWindowPosition() const;

  TDesignWorkspace& FWorkspace;
  IMainWindowUser& FUser;

  std::array<QAction*, static_cast<std::size_t>(TMainCommand::Count)> FActions{};
  QMenu* FRecentMenu = nullptr;
  QMenu* FViewMenu = nullptr;
  QActionGroup* FViewActions = nullptr;
  QMenu* FFunctionMenu = nullptr;
  QMenu* FSegmentMenu = nullptr;

  QSplitter* FMainSplitter = nullptr;
  QSplitter* FLeftSplitter = nullptr;
  QSplitter* FSegmentSplitter = nullptr;
  QSplitter* FLayoutSplitter = nullptr;
  TGlobalValuesView* FGlobalValues = nullptr;
  TWarningsPanel* FWarnings = nullptr;
  QTabBar* FTabs = nullptr;
  QStackedWidget* FViewStack = nullptr;
  QWidget* FConfigurationsPage = nullptr;
  QWidget* FSegmentPage = nullptr;
  QWidget* FEfficiencyPage = nullptr;
  QStackedWidget* FContentStack = nullptr;
  QWidget* FDiagramPage = nullptr; // a stack of the diagram tabs
  std::map<int, TDiagramTab*> FDiagramTabs;
  // The diagram tab on screen; null when the current view shows none.
  TDiagramTab* GetShownDiagramTab() const;
  QWidget* FLayoutPage = nullptr;
  TSegmentListView* FSegmentList = nullptr;
  TSegmentListModel* FSegmentModel = nullptr;
  QTreeView* FMessageList = nullptr;
  TMessageListModel* FMessageModel = nullptr;
  TMainStatusBar* FStatusBar = nullptr;
  TMotorFrame* FMotorFrame = nullptr;

  // The views of the tabs, in tab order.
  std::vector<const TViewEntry*> FTabViews;
  bool FModeValid = false;
  TGlobalMode FMode = gmodLinear;
  bool FEfficiencyShown = false;
  TCustomGraph FCustomGraph;
  // Set while the views are being filled: their own change signals are
  // not commands.
  bool FUpdatingViews = false;
  int FLastWarningPanelHeight = 0;
  std::unique_ptr<TMxTask> FStartupTask;
  std::unique_ptr<TGlobalSettingsDialog> FGlobalSettings;
  std::unique_ptr<TUpdateDialog> FUpdateCheck;
  std::map<TMainCommand, std::function<void()>> FCommandHandlers;
};

} // namespace strovia
