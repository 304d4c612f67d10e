#pragma once

#include "analysis/listaction.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "data/motorenums.h"
#include "data/parammanager.h"
#include "exchange/appsettings.h"
#include "exchange/designfile.h"
#include "motion/segmentfactory.h"
#include "script/storagemanager.h"
#include "selection/systemdatamanager.h"
#include "workspace/designfiltersettings.h"
#include "workspace/messagelist.h"
#include "workspace/refreshstep.h"
#include "workspace/undohistory.h"
#include "workspace/workspacechange.h"
#include "workspace/workspaceuser.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strovia {

class TDesignWarningSource;
class TGlobalValuesList;
class TMotorFilterManager;
class TMxScheduler;
class TMxTask;
class TSegmentData;
class TSystemData;
class TWarningDisplay;

// How a workspace starts. The defaults are the desktop program's.
struct TWorkspaceOptions {
  // Folder of "resources.zip", "DEFAULT.DAT" and "Kavrel_*.dat"; empty for
  // the program folder (see TDesignWorkspace::ProgramFolder).
  std::string CatalogFolder;
  // Folder of "Strovia.ini" and "LastData.qxc"; empty for
  // TAppSettings::DefaultFolder().
  std::filesystem::path SettingsFolder;
  // A settings file to read instead of the folder's "Strovia.ini"; it must
  // exist.
  std::filesystem::path SettingsFile;
  // Read the settings file at start.
  bool ReadSettings = true;
  // Create the settings folder at start (the batch program leaves the
  // user's folders alone).
  bool CreateSettingsFolder = true;
  // Build the configuration finder. Without it the design's filter
  // settings are kept as read, and the refresh has no finder step.
  bool MotorFinder = true;
};

// What the deferred start-up work did.
enum class TStartupOutcome {
  Nothing,          // no start-up file, or the user declined the previous one
  DesignOpened,     // a design file (or a component file) was opened
  TestFileExported, // a test file was loaded and its ".m" written: batch mode ends here
  Failed,           // opening failed; Error holds the message
};

struct TStartupResult {
  TStartupOutcome Outcome = TStartupOutcome::Nothing;
  std::string FileName;
  std::string Error;
};

// What Open did.
enum class TOpenResult {
  Cancelled,           // the user cancelled saving the modified design
  DesignOpened,        // ".qxc"
  TestFileExported,    // ".qxt": loaded, and the ".m" written beside it
  ComponentFileLoaded, // ".dat": added to the catalogue
};

// Whether an edit marks the design modified. The layout and moving-part
// selectors of the layout view do not.
enum class TModifiedMark { Set, Keep };

// Captions of the undo steps of the edits dialogs apply through Edit; the
// menu shows them as "Undo <caption>".
namespace EditCaption {
inline constexpr const char* GlobalSettings = "Global Settings";
inline constexpr const char* MeasurementSettings = "Measurement Settings";
inline constexpr const char* Levitor = "Levitor";
inline constexpr const char* CustomForce1 = "Custom Force #1";
inline constexpr const char* CustomForce2 = "Custom Force #2";
inline constexpr const char* ChooseMotor = "Choose Motor";
inline constexpr const char* AutoCentering = "Auto Centering";
inline constexpr const char* MeasurementSystem = "Measurement System";
inline constexpr const char* Layout = "Layout";
inline constexpr const char* MovingPart = "Moving Part";
} // namespace EditCaption

// The open design, headless: the one object below the main window that
// owns every long-lived object of the program except the widgets (storage
// manager, parameter manager, catalogue, unit system, segment factory,
// design object, system configuration and motor filter managers, warning
// display, application settings, global values list) and runs everything
// that changes them.
//
// Every change ends the same way: the design is recomputed once (the full
// refresh, in a fixed order of steps) and the observers are told what
// changed. Design edits go through the edit bracket Edit(), which also
// records one undo step; new, open and load start a new history.
//
// Questions and notices go through the IWorkspaceUser given at
// construction. Failing commands raise EStroviaError with the system's
// message and leave the design as it was before the command.
//
// The batch program and the desktop program compute through this class, so
// they cannot disagree. Not thread-safe: one thread drives it.
class TDesignWorkspace {
public:
  // The start-up of the program without its windows: settings folder,
  // storage manager, catalogue of the catalogue folder, unit system,
  // factory, design, managers, the settings file (a damaged one is
  // reported as a warning and the defaults stay), the catalogue's linear
  // template as the design, the global values list and a first refresh.
  // Fails when the catalogue folder holds no base file with an application
  // name, and with "File Not Found: %s" for a missing explicit settings
  // file. AUser must outlive the workspace.
  explicit TDesignWorkspace(IWorkspaceUser& AUser, TWorkspaceOptions AOptions = {});
  ~TDesignWorkspace();
  TDesignWorkspace(const TDesignWorkspace&) = delete;
  TDesignWorkspace& operator=(const TDesignWorkspace&) = delete;

  // The folder of the executable, or the installed data folder
  // "../share/strovia/" beside it when only that holds "DEFAULT.DAT".
  static std::string ProgramFolder();
  // The same rule for an executable in AExecutableFolder (ending in "/").
  static std::string ProgramFolderFor(const std::string& AExecutableFolder);

  // --- The owned objects. Change the design and the cycle only inside
  // Edit; read them freely.
  TStorageManager& GetStorage() { return FStorage; }
  TComponentCatalog& GetCatalog() { return FCatalog; }
  const TComponentCatalog& GetCatalog() const { return FCatalog; }
  TConvertDataFactory& GetUnits() { return FUnits; }
  const TConvertDataFactory& GetUnits() const { return FUnits; }
  TGlobData& GetGlobData() { return *FGlobData; }
  const TGlobData& GetGlobData() const { return *FGlobData; }
  TSegmentFactory& GetFactory() { return FFactory; }
  const TSegmentFactory& GetFactory() const { return FFactory; }
  const TDesignFile& GetDesignFile() const { return *FDesignFile; }
  const TSystemDataManager& GetSystemDataManager() const { return FSystemData; }
  // Null unless built (TWorkspaceOptions::MotorFinder).
  TMotorFilterManager* GetMotorFinder() { return FFinder.get(); }
  const TWarningDisplay& GetWarnings() const { return *FWarnings; }
  TWarningDisplay& GetWarnings() { return *FWarnings; }
  // The message list beside the layout drawing.
  TMessageList& GetMessageList() { return FMessageList; }
  const TMessageList& GetMessageList() const { return FMessageList; }
  const TGlobalValuesList& GetGlobalValues() const { return *FGlobalValues; }
  TGlobalValuesList& GetGlobalValues() { return *FGlobalValues; }
  // The application settings. Currency and energy costs change through
  // Edit (EditCaption::MeasurementSettings) so that undo covers them.
  TAppSettings& GetSettings() { return FSettings; }
  const TAppSettings& GetSettings() const { return FSettings; }
  // What reading the settings file at start found.
  const TAppSettings::TLoadResult& GetSettingsLoadResult() const { return FSettingsLoadResult; }
  const std::string& GetCatalogFolder() const { return FCatalogFolder; }
  const std::filesystem::path& GetSettingsFolder() const { return FSettings.GetFolder(); }

  // --- Observers, told after every command. Not owned; remove an observer
  // before it dies.
  void AddObserver(IWorkspaceObserver& AObserver);
  void RemoveObserver(IWorkspaceObserver& AObserver);

  // --- The full refresh: recomputes the design (the steps of TRefreshStep
  // in order) and tells the observers wcDesign. Edits and loads run it
  // themselves; a view calls it only for a change of its own (a tab).
  // Refresh, Undo, Redo, the loads and SaveToFile fail inside an Edit.
  void Refresh();
  // True while the refresh runs (views ignore their own change events).
  bool IsRefreshing() const { return FRefreshing; }
  // Test seam: called with every step of every refresh as it starts.
  void SetRefreshStepObserver(std::function<void(TRefreshStep)> AObserver) {
    FStepObserver = std::move(AObserver);
  }

  // --- The edit bracket. Runs AEdit, which changes the design, the cycle,
  // the units or the currency and energy costs; then one refresh, one undo
  // step named ACaption and one notification. An edit that changed nothing
  // records no step and leaves the modified flag alone. When AEdit or the
  // refresh fails, the design is put back as it was and the error passed
  // on. An Edit inside AEdit joins the outer one. AEdit must not call the
  // factory's Update itself (the bracket holds the factory's updates back
  // until the refresh).
  //
  // AStart: for a dialog that changes catalogue records while it is open
  // (the custom drive and supplies of the global settings), the state taken
  // with CaptureState when it opened; the step then starts there, so that
  // undo covers those changes too. Null: the state when Edit is called.
  void Edit(const std::string& ACaption, const std::function<void()>& AEdit,
            TModifiedMark AMark = TModifiedMark::Set, const TDesignState* AStart = nullptr);
  bool IsEditing() const { return FEditDepth > 0; }
  // The design, the user settings and the selection as an undo step holds
  // them.
  TDesignState CaptureState();

  // --- Undo and redo: at most TUndoHistory::MaxSteps steps; new, open and
  // load clear them. The caption is the step's ("Edit Segment 3"); "" when
  // there is nothing to undo or redo.
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  std::string GetUndoCaption() const;
  std::string GetRedoCaption() const;
  // Restore the design before / after the step, refresh once and notify.
  // Do nothing when there is nothing to undo or redo.
  void Undo();
  void Redo();
  const TUndoHistory& GetHistory() const { return FHistory; }

  // --- Selection of the segment list: -1 for none, 0..count-1 a segment,
  // count the "(Add new Segment)" row (present while the cycle has
  // segments). Kept by index and clamped to the last row at every refresh.
  int GetSelectedSegment() const { return FSelectedSegment; }
  // Clamps AIndex; tells wcSelection when the selection changed.
  void SetSelectedSegment(int AIndex);
  // Rows of the segment list: the segments, plus the new-segment row when
  // there is at least one segment.
  int GetSegmentRowCount() const;

  // --- Segment commands of the segment list, each one Edit. Indices are
  // segment positions (0-based); captions count from 1.
  // Inserts a copy of AData at AIndex (0..count) and selects it ("Insert
  // Segment %d"); fails with the factory's error for an index out of range.
  void InsertSegment(int AIndex, const TSegmentData& AData);
  // Replaces segment AIndex by a copy of AData ("Edit Segment %d").
  void EditSegment(int AIndex, const TSegmentData& AData);
  // Deletes segment AIndex ("Delete Segment %d") after the warning question
  // "Delete the selected segment?". The only segment is not deleted: the
  // notice "The last segment cannot be deleted" instead. False when nothing
  // was deleted (also for a row that is no segment, or the answer No).
  bool DeleteSegment(int AIndex);
  // Move segment AIndex one place and keep it selected ("Move Segment %d
  // Left/Right"); the first segment does not move left nor the last right.
  // False when nothing moved.
  bool MoveSegmentLeft(int AIndex);
  bool MoveSegmentRight(int AIndex);
  // The factory's one-segment clipboard; copying is no edit.
  void CopySegment(int AIndex);
  bool CanPasteSegment() const;
  // Inserts the clipboard's segment at AIndex (0..count) and selects it
  // ("Paste Segment %d"); false when the clipboard is empty or the index is
  // out of range.
  bool PasteSegment(int AIndex);

  // --- Other commands that edit the design.
  // The configuration chosen in the finder: motor with its default slider
  // mounting and friction type, moving part, cooling, drive, supply; the
  // Levitor kit is cleared ("Choose Motor").
  void ChooseMotor(const TSystemData& AConfiguration);
  // The same for the finder's selected configuration; false without one.
  bool MotorFilterManagerChoose();
  // Auto-centering exists in linear mode only.
  bool CanToggleAutoCentering() const;
  void ToggleAutoCentering();
  // Metric <-> English, every dimension in the new system's standard unit.
  void ToggleMeasurementSystem();
  // The layout view's selectors: they do not mark the design modified (but
  // are undone like any edit). False when the motor has no such layout or
  // does not support that moving part.
  bool SetLayoutIndex(int AIndex);
  bool SetMovingPart(TMovingPart APart);

  // --- Files.
  // Empty for a design that was never saved or opened.
  const std::string& GetFileName() const { return FDesignFile->GetFileName(); }
  bool GetModified() const { return FHistory.IsModified(); }
  // "<ApplName> 1.11.1 - LIN|ROT - <file name without folder>", without a
  // file the first three parts.
  std::string GetWindowTitle() const;
  // The catalogue's template of AMode after CheckAndSaveModified; false
  // when that was cancelled.
  bool NewDesign(TGlobalMode AMode);
  // Opens by extension: "File Not Found: %s", "Unknown File Type: *.%s"; a
  // design or test file only after CheckAndSaveModified. A failed open
  // leaves the design, its file name and its history as they were.
  TOpenResult Open(const std::string& AFileName);
  // Loads a design or test file as the design, whatever its extension,
  // without asking and without writing a script: "File Not Found: %s", or
  // the reader's error with the design unchanged. The file becomes the
  // current and the most recent one.
  void LoadDesignFile(const std::string& AFileName);
  // Ctrl+S: to the current file, through SaveAs for a design without one.
  // False when the save dialog was cancelled.
  bool Save();
  // The save dialog preset with the current file name, then SaveToFile.
  bool SaveAs();
  // Writes the design; the file becomes the current one, the design
  // unmodified and the file the most recent one. A failed write changes
  // nothing and passes the error on.
  void SaveToFile(const std::string& AFileName);
  // True when nothing is modified; otherwise asks "Data has changed!  Do you
  // want to save the changes?" (Yes, No, Cancel): Cancel gives false, No
  // true, Yes the save dialog preset with the current file name and true
  // after saving, false when the dialog was cancelled.
  bool CheckAndSaveModified();
  // The result script of the current design (".m").
  void ExportResults(const std::string& AScriptFile) const;

  // --- Recently used design files, most recent first.
  const std::vector<std::string>& GetRecentFiles() const { return FSettings.GetRecentFiles(); }
  // Opens entry AIndex. A file that no longer exists is dropped from the
  // list with a notice, and Cancelled returned.
  TOpenResult OpenRecentFile(int AIndex);

  // --- Start-up and closing.
  // The first argument whose lower-cased text contains ".qxt" or ".qxc" and
  // that names an existing file; "" when none does.
  static std::string ChooseStartupFile(const std::vector<std::string>& AArgs);
  // The deferred start-up work: without AStartupFile, offers the design
  // file of the previous run when it still exists ("Load previous design
  // file?" and the name on a new line); then opens the file by type (a
  // test file is exported). Errors are returned, not raised.
  TStartupResult RunStartupTask(const std::string& AStartupFile);
  // RunStartupTask as a task of AScheduler that runs once when the
  // scheduler next runs, then ADone (may be empty) with the result. The
  // caller keeps the task until it ran or the program ends.
  std::unique_ptr<TMxTask> CreateStartupTask(TMxScheduler& AScheduler, std::string AStartupFile,
                                             std::function<void(const TStartupResult&)> ADone);
  // Closing: CheckAndSaveModified; when allowed, writes the settings file
  // ("LastFileName" = the current file, AWindowPosition when the window is
  // in its normal state) and the design as "LastData.qxc" in the settings
  // folder, and returns true. A file that cannot be written is reported as
  // an error and the program closes all the same.
  bool Close(const std::optional<TWindowPosition>& AWindowPosition);
  bool IsShuttingDown() const { return FShuttingDown; }

  // Where the graph actions of the message list send their diagram: x
  // function, y function, upper and lower limit function (global indices,
  // -1 for none). The main window shows it in the "&Diagram" view.
  void SetShowGraphHandler(TSetViewFct AHandler) { FShowGraph = std::move(AHandler); }

private:
  // The computing steps of the refresh. With ACloseFactoryBracket the
  // cycle's first update is the close of the bracket an edit opened.
  void Compute(bool ACloseFactoryBracket);
  // AWork with the factory's updates held back, then Compute closing the
  // hold, so that the cycle is computed once for both. On failure the hold
  // is released and the error passed on.
  void ComputeAfter(const std::function<void()>& AWork);
  template <class TWork> void RunStep(TRefreshStep AStep, TWork&& AWork);
  void Notify();
  // Fails inside an edit or a refresh.
  void CheckNotEditing() const;

  // Reads the state back and recomputes; the finder's filters stay.
  void RestoreState(const TDesignState& AState);
  // After a failed command: back to AState without raising.
  void RecoverState(const TDesignState& AState) noexcept;
  std::string EncodeUserSettings();
  void DecodeUserSettings(const std::string& AText);
  // A load that replaces the design (open, new, template): on failure back
  // to the previous design (told) and the error passed on; on success a new
  // history, and the caller tells the observers.
  void LoadDesign(const std::function<void()>& ALoad);
  void LoadComponentFile(const std::string& AFileName);
  void RememberRecentFile(const std::string& AFileName);
  void ClampSelection();
  void StepHistory(bool ABack);

  IWorkspaceUser& FUser;
  TWorkspaceOptions FOptions;
  std::string FCatalogFolder;

  TStorageManager FStorage;
  const TParamManager FParams;
  TComponentCatalog FCatalog{FParams, FStorage};
  TConvertDataFactory FUnits;
  // The design outlives the factory, which keeps a pointer to it.
  std::unique_ptr<TGlobData> FGlobData;
  TSegmentFactory FFactory{FUnits};
  TSystemDataManager FSystemData{FUnits};
  std::unique_ptr<TMotorFilterManager> FFinder;
  TDesignFilterSettings FFilterSettings;
  std::unique_ptr<TDesignFile> FDesignFile;
  TAppSettings FSettings;
  TAppSettings::TLoadResult FSettingsLoadResult;
  std::unique_ptr<TDesignWarningSource> FWarningSource;
  std::unique_ptr<TWarningDisplay> FWarnings;
  std::unique_ptr<TGlobalValuesList> FGlobalValues;
  TMessageList FMessageList;
  TSetViewFct FShowGraph;

  TUndoHistory FHistory;
  int FSelectedSegment = -1;
  TGlobalMode FCurrentMode = gmodLinear;
  bool FCurrentModeValid = false;
  bool FRefreshing = false;
  int FEditDepth = 0;
  bool FShuttingDown = false;

  std::vector<IWorkspaceObserver*> FObservers;
  TWorkspaceChanges FPendingChanges = 0;
  std::function<void(TRefreshStep)> FStepObserver;
};

} // namespace strovia
