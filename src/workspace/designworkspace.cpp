/*
 * Runs the open design headless. The constructor builds the owned objects in dependency order and
 * ends with a first computation of the catalogue's linear template. Each command follows the same
 * path. Design edits run inside Edit, which holds the factory's updates back through ComputeAfter,
 * recomputes once in Compute, records an undo step from two CaptureState snapshots and calls
 * Notify. Loads and undo restore a state the same way. Change flags build up in FPendingChanges
 * and are sent out in one Notify call. FRefreshing and FEditDepth guard against commands that
 * start in the middle of another one.
 */
#include "workspace/designworkspace.h"

#include "analysis/designwarningsource.h"
#include "analysis/warningdisplay.h"
#include "data/convertcurrency.h"
#include "data/motordata.h"
#include "exchange/appversion.h"
#include "exchange/matlabdataexport.h"
#include "motion/charvaluetype.h"
#include "motion/functionindex.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "script/storagepaths.h"
#include "script/task.h"
#include "selection/motorchoice.h"
#include "selection/motorfiltermanager.h"
#include "workspace/globalvalues.h"
#include "workspace/recentfiles.h"

#include <algorithm>
#include <cctype>

namespace strovia {

namespace {

const char* const kDataChanged = "Data has changed!  Do you want to save the changes?";
const char* const kLastSegment = "The last segment cannot be deleted";
const char* const kDeleteSegment = "Delete the selected segment?";
const char* const kLoadPrevious = "Load previous design file?";
const char* const kFilterSettingsName = "FilterSettings";
const char* const kEnergyCostsKey = "EnergyCosts";

// Captions count from one while indices count from zero. For example, ("Insert Segment", 2) gives
// "Insert Segment 3".
std::string Numbered(const char* AText, int AIndex) {
  return std::string(AText) + " " + std::to_string(AIndex + 1);
}

// "ElectricalEUR", ... in the user settings of an undo step.
std::string CostKey(TCostFactor AFactor, TCurrency ACurrency) {
  // Only cfElectricalEnergy gets the "Electrical" prefix. Any other factor is keyed as
  // "CompressedAir", followed by the currency's identifier.
  return (AFactor == TCostFactor::cfElectricalEnergy ? "Electrical" : "CompressedAir") +
         CurrencyToIdent(ACurrency);
}

std::string LowerCase(std::string AText) {
  // Each byte goes through unsigned char, because std::tolower is undefined for negative char
  // values other than EOF.
  for (char& C : AText)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return AText;
}

} // namespace

// Gives the name that the refresh step observer's output uses. "?" covers any value outside the
// listed enumerators.
const char* RefreshStepName(TRefreshStep AStep) {
  switch (AStep) {
  case TRefreshStep::DesignUpdate:
    return "DesignUpdate";
  case TRefreshStep::CycleUpdate:
    return "CycleUpdate";
  case TRefreshStep::MotorConfigUpdate:
    return "MotorConfigUpdate";
  case TRefreshStep::CycleUpdateAgain:
    return "CycleUpdateAgain";
  case TRefreshStep::DesignUpdate2:
    return "DesignUpdate2";
  case TRefreshStep::ModeCheck:
    return "ModeCheck";
  case TRefreshStep::MotorCalcErrors:
    return "MotorCalcErrors";
  case TRefreshStep::SelectionClamp:
    return "SelectionClamp";
  case TRefreshStep::GlobalValues:
    return "GlobalValues";
  case TRefreshStep::Warnings:
    return "Warnings";
  case TRefreshStep::MotorFinder:
    return "MotorFinder";
  }
  return "?";
}

// ------------------------------------------------------------- start-up --

TDesignWorkspace::TDesignWorkspace(IWorkspaceUser& AUser, TWorkspaceOptions AOptions)
    : FUser(AUser), FOptions(std::move(AOptions)),
      FSettings(FUnits, FStorage,
                FOptions.SettingsFolder.empty() ? TAppSettings::DefaultFolder()
                                                : FOptions.SettingsFolder) {
  // With the error_code overload, a folder that cannot be created becomes a warning, and start-up
  // goes on.
  if (FOptions.CreateSettingsFolder) {
    std::error_code Error;
    std::filesystem::create_directories(FSettings.GetFolder(), Error);
    if (Error)
      FUser.ShowWarning("Cannot create the settings folder " + FSettings.GetFolder().string() +
                        ": " + Error.message());
  }

  FStorage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(FStorage), true);
  TDataFileManager& Files = FCatalog.GetFiles();
  // Catalogue notices of the Error kind go to ShowError. Every other kind is shown as a warning.
  Files.SetNoticeHandler([this](const TCatalogNotice& ANotice) {
    if (ANotice.Kind == TCatalogNotice::Error)
      FUser.ShowError(ANotice.Text);
    else
      FUser.ShowWarning(ANotice.Text);
  });
  Files.SetSelectionHandler(
      [this](const TSelectionRequest& ARequest) { return FUser.AskSelection(ARequest); });
  FCatalogFolder = FOptions.CatalogFolder.empty() ? ProgramFolder() : FOptions.CatalogFolder;
  // Callers append file names straight to this folder, as ProgramFolderFor does with
  // "DEFAULT.DAT", so the folder has to end in a slash.
  if (FCatalogFolder.back() != '/')
    FCatalogFolder += '/';
  // The start-up files are loaded for linear mode, and the constructor fails when they are not.
  if (!FCatalog.LoadStartupFiles(FCatalogFolder, gmodLinear))
    RaiseError("No component catalogue with an application name in " + FCatalogFolder);

  FGlobData = std::make_unique<TGlobData>(FCatalog, FUnits);
  // The factory keeps this pointer. FGlobData must therefore exist before any factory computation
  // and must outlive the factory.
  FFactory.SetGlobData(FGlobData.get());
  if (FOptions.MotorFinder) {
    FFinder = std::make_unique<TMotorFilterManager>(
        TMotorFilterCatalog::Of(FCatalog), FSystemData, FUnits,
        [this](const std::string& AText) { FUser.ShowWarning(AText); });
    // The requirements are read from the factory each time the finder asks: stroke as the
    // difference, and velocity and acceleration as absolute maxima. They therefore follow the last
    // refresh.
    FFinder->SetRequirementsSource([this] {
      return TApplicationRequirements{
          FFactory.GetCharValue(idxStroke, TCharValueType::cvtDiff, true),
          FFactory.GetCharValue(idxVelocity, TCharValueType::cvtAbsMax, true),
          FFactory.GetCharValue(idxAcceleration, TCharValueType::cvtAbsMax, true)};
    });
    // From here on, the design file reads and writes filter settings through the finder. Without a
    // finder they stay in the adapter's kept dictionary.
    FFilterSettings.SetFinder(FFinder.get());
  }
  FDesignFile = std::make_unique<TDesignFile>(FCatalog, *FGlobData, FFactory, FStorage,
                                              FFilterSettings, FUser);
  FWarningSource = std::make_unique<TDesignWarningSource>(
      *FGlobData, [this] { return FFactory.GetTotalWarnFlags(); },
      [this] { return FFactory.ExtMotorTemperatureWarning(); });
  FWarnings =
      std::make_unique<TWarningDisplay>(*FWarningSource, [this](int AX, int AY, int AY2, int AY3) {
        if (FShowGraph)
          FShowGraph(AX, AY, AY2, AY3);
      });

  if (!FOptions.SettingsFile.empty()) {
    // An explicit settings file has to exist before it replaces the folder's default file.
    if (!std::filesystem::is_regular_file(FOptions.SettingsFile))
      RaiseError("File Not Found: " + FOptions.SettingsFile.string());
    FSettings.SetIniFilePath(FOptions.SettingsFile);
  }
  if (FOptions.ReadSettings) {
    // A problem found while loading is shown as a warning only. The result is kept for
    // GetSettingsLoadResult.
    FSettingsLoadResult = FSettings.Load();
    if (!FSettingsLoadResult.Problem.empty())
      FUser.ShowWarning(FSettingsLoadResult.Problem);
  }

  // The list is created before the first computation so that the GlobalValues step of that refresh
  // already updates it.
  FGlobalValues = std::make_unique<TGlobalValuesList>(*this);
  // The program has not started yet: the template's names are not checked.
  ComputeAfter([&] { FDesignFile->LoadTemplate(gmodLinear, false); });
  // The template starts an unmodified history. The pending flags are dropped because no observer
  // can be registered before the constructor returns.
  FHistory.Clear(false);
  FPendingChanges = 0;
}

TDesignWorkspace::~TDesignWorkspace() {
  // Pooled storage objects refer to the storage manager.
  PurgeAutoReleasePool();
}

std::string TDesignWorkspace::ProgramFolder() {
  // Looks up the folder of the running executable and applies the same rule as ProgramFolderFor.
  return ProgramFolderFor(ExecutableFolder());
}

std::string TDesignWorkspace::ProgramFolderFor(const std::string& AExecutableFolder) {
  // For an executable folder "bin/", the code checks "bin/DEFAULT.DAT", then
  // "bin/../share/strovia/DEFAULT.DAT". When neither exists it falls back to "bin/".
  const std::string& Exe = AExecutableFolder;
  if (FileExists(Exe + "DEFAULT.DAT"))
    return Exe;
  const std::string Installed = Exe + "../share/strovia/";
  return FileExists(Installed + "DEFAULT.DAT") ? Installed : Exe;
}

// ------------------------------------------------------------ observers --

void TDesignWorkspace::AddObserver(IWorkspaceObserver& AObserver) {
  // A repeated add is ignored, so each observer is told at most once per Notify.
  if (std::find(FObservers.begin(), FObservers.end(), &AObserver) == FObservers.end())
    FObservers.push_back(&AObserver);
}

void TDesignWorkspace::RemoveObserver(IWorkspaceObserver& AObserver) {
  std::erase(FObservers, &AObserver);
}

void TDesignWorkspace::Notify() {
  // The pending set is taken and cleared before any observer runs. A command that an observer
  // starts then collects and sends its own changes. An empty set tells no one.
  const TWorkspaceChanges Changes = FPendingChanges;
  FPendingChanges = 0;
  if (Changes == 0)
    return;
  // An observer may remove itself or another one while being told.
  const std::vector<IWorkspaceObserver*> Observers = FObservers;
  // The loop walks a copy of the list and checks membership again for each entry. An observer
  // removed during the loop is skipped, and one added during it is first told at the next Notify.
  for (IWorkspaceObserver* Observer : Observers)
    if (std::find(FObservers.begin(), FObservers.end(), Observer) != FObservers.end())
      Observer->WorkspaceChanged(Changes);
}

// -------------------------------------------------------------- refresh --

template <class TWork> void TDesignWorkspace::RunStep(TRefreshStep AStep, TWork&& AWork) {
  // The observer sees each step before its work runs, so a failing step is the last one it saw.
  if (FStepObserver)
    FStepObserver(AStep);
  AWork();
}

void TDesignWorkspace::Compute(bool ACloseFactoryBracket) {
  // The guard object resets FRefreshing even when a step throws. A recovery after a failed refresh
  // can therefore compute again.
  if (FRefreshing)
    RaiseError("recursive refresh");
  FRefreshing = true;
  struct TClearFlag {
    bool& Flag;
    ~TClearFlag() { Flag = false; }
  } ClearFlag{FRefreshing};

  TGlobData& G = *FGlobData;
  RunStep(TRefreshStep::DesignUpdate, [&] { G.Update(); });
  RunStep(TRefreshStep::CycleUpdate, [&] {
    // Inside ComputeAfter the factory's BeginUpdate is still open, and EndUpdate both closes it
    // and computes the cycle. A plain refresh calls Update instead.
    if (ACloseFactoryBracket)
      FFactory.EndUpdate();
    else
      FFactory.Update();
  });
  RunStep(TRefreshStep::MotorConfigUpdate, [&] { G.GetMotorConfig().Update(); });
  RunStep(TRefreshStep::CycleUpdateAgain, [&] { FFactory.Update(); });
  RunStep(TRefreshStep::DesignUpdate2, [&] {
    // The stroke minimum and maximum come from the cycle as it was computed in the step just
    // before.
    G.Update2(FFactory.GetCharValue(idxStroke, TCharValueType::cvtMin, true),
              FFactory.GetCharValue(idxStroke, TCharValueType::cvtMax, true));
  });
  RunStep(TRefreshStep::ModeCheck, [&] {
    // FCurrentModeValid starts false, so the first refresh always sets the motor tree's
    // visibility. After that, visibility and wcMode change only when the mode does.
    if (!FCurrentModeValid || G.GetMode() != FCurrentMode) {
      FCurrentMode = G.GetMode();
      FCurrentModeValid = true;
      FCatalog.GetMotTree().UpdateVisibility(FCurrentMode);
      FPendingChanges |= wcMode;
    }
  });
  RunStep(TRefreshStep::MotorCalcErrors, [&] {
    if (const TMotorData* Motor = G.GetMotorData())
      Motor->ResetCalcErrors();
  });
  // The selection is clamped after the steps that update the cycle, so it fits the segment count
  // this refresh produced.
  RunStep(TRefreshStep::SelectionClamp, [&] { ClampSelection(); });
  RunStep(TRefreshStep::GlobalValues, [&] {
    if (FGlobalValues)
      FGlobalValues->Update();
  });
  RunStep(TRefreshStep::Warnings, [&] { FWarnings->Update(); });
  // In rotary mode, or without a finder, this step is skipped, and the step observer never sees
  // MotorFinder.
  if (FFinder && G.GetMode() == gmodLinear)
    RunStep(TRefreshStep::MotorFinder, [&] { FFinder->Update(); });
  // Every computation flags wcDesign, but observers hear of it only at the caller's Notify.
  FPendingChanges |= wcDesign;
}

void TDesignWorkspace::ComputeAfter(const std::function<void()>& AWork) {
  // The factory's BeginUpdate is paired with Compute(true)'s EndUpdate on success and with the
  // explicit EndUpdate on failure. If AWork throws, Compute never runs.
  FFactory.BeginUpdate();
  try {
    AWork();
  } catch (...) {
    try {
      FFactory.EndUpdate();
    } catch (...) {
      // The work's own error is the one to report.
    }
    throw;
  }
  Compute(true);
}

void TDesignWorkspace::Refresh() {
  // A view may not refresh from inside an edit or a refresh, because the edit bracket would then
  // no longer be a single step.
  CheckNotEditing();
  Compute(false);
  Notify();
}

// ---------------------------------------------------------- edit bracket --

void TDesignWorkspace::CheckNotEditing() const {
  // Commands that recompute, load or save belong after an edit, not inside
  // it (nor inside a refresh): the bracket would no longer be one step.
  if (FRefreshing || FEditDepth > 0)
    RaiseError("The design cannot be changed while it is edited or recomputed");
}

void TDesignWorkspace::Edit(const std::string& ACaption, const std::function<void()>& AEdit,
                            TModifiedMark AMark, const TDesignState* AStart) {
  // A nested Edit runs its work straight away. The outer bracket's snapshots, refresh and undo
  // step cover it.
  if (FEditDepth > 0) {
    AEdit();
    return;
  }
  CheckNotEditing();
  // Before is taken ahead of any change. It is both the undo step's start and the state to go back
  // to on failure.
  const TDesignState Before = AStart != nullptr ? *AStart : CaptureState();
  const bool WasModified = GetModified();
  try {
    ComputeAfter([&] {
      // The depth is raised inside the bracket, and TLeave lowers it even when AEdit throws. A
      // failed edit therefore leaves IsEditing false before RecoverState runs.
      ++FEditDepth;
      struct TLeave {
        int& Depth;
        ~TLeave() { --Depth; }
      } Leave{FEditDepth};
      AEdit();
    });
  } catch (...) {
    RecoverState(Before);
    Notify();
    throw;
  }

  const TDesignState After = CaptureState();
  // An edit whose snapshot is unchanged records no step, so the modified flag, which comes from
  // the history, stays as it was.
  if (!After.SameContent(Before)) {
    FHistory.Push({ACaption, Before, After, AMark == TModifiedMark::Set});
    FPendingChanges |= wcUndo;
  }
  if (After.UserSettings != Before.UserSettings)
    FPendingChanges |= wcUnits | wcSettings;
  if (After.SelectedSegment != Before.SelectedSegment)
    FPendingChanges |= wcSelection;
  if (GetModified() != WasModified)
    FPendingChanges |= wcFile;
  // The design file's own flag is copied from the history, which stays the authority for
  // GetModified.
  FDesignFile->SetModified(GetModified());
  Notify();
}

TDesignState TDesignWorkspace::CaptureState() {
  const TPurgeOnExit Purge;
  TDesignState State;
  const TRef<TSLDictionary> Root = FDesignFile->WriteToDict();
  // The design is stored as the storage manager's string encoding of the dictionary the design
  // file writes. Snapshots compare and restore through that string.
  State.Design = FStorage.EncodeObjectToString(Root.Get());
  State.UserSettings = EncodeUserSettings();
  State.SelectedSegment = FSelectedSegment;
  return State;
}

void TDesignWorkspace::RestoreState(const TDesignState& AState) {
  const TPurgeOnExit Purge;
  // The decoded object must be a dictionary; CheckedCast handles any other type.
  const TRef<TSLDictionary> Root(
      CheckedCast<TSLDictionary>(FStorage.DecodeStringToObject(AState.Design).Get()));
  // The finder's filters are the user's view of the catalogue, not part of
  // an edit: they stay as they are now.
  const auto Current = MakeRef<TSLDictionary>();
  // The current filter settings replace the ones in the snapshot. For example, undoing a segment
  // edit after the user changed the finder's filters keeps the new filters.
  FFilterSettings.WriteToDict(*Current, kFilterSettingsName);
  Root->RemoveNamedObject(kFilterSettingsName);
  Root->SetObjWithName(kFilterSettingsName, Current->GetObjWithName(kFilterSettingsName));
  // The design, the user settings and the selection are all restored inside one bracket, so the
  // state is computed only once.
  ComputeAfter([&] {
    FDesignFile->LoadFromDict(*Root, false);
    DecodeUserSettings(AState.UserSettings);
    FSelectedSegment = AState.SelectedSegment;
  });
}

void TDesignWorkspace::RecoverState(const TDesignState& AState) noexcept {
  // Every error is swallowed so that the original failure is the one passed on. The modified flag
  // and wcDesign are set even if the restore itself failed.
  try {
    RestoreState(AState);
  } catch (...) {
    // The state was recomputed once before; failing now would hide the
    // error that brought us here.
  }
  FDesignFile->SetModified(GetModified());
  FPendingChanges |= wcDesign;
}

std::string TDesignWorkspace::EncodeUserSettings() {
  const auto Dict = MakeRef<TSLDictionary>();
  // The layout is the units, then the currency, then an "EnergyCosts" dictionary with one float
  // per factor and currency. DecodeUserSettings reads the same layout back.
  FUnits.WriteToDict(*Dict);
  WriteCurrencyToDict(*Dict, FSettings.GetCurrency());
  const auto Costs = MakeRef<TSLDictionary>();
  for (const TCostFactor Factor : {TCostFactor::cfElectricalEnergy, TCostFactor::cfCompressedAir}) {
    const TEnergyCosts& Values = FSettings.GetCosts(Factor);
    for (std::size_t Index = 0; Index < CurrencyCount; ++Index)
      Costs->SetFloatWithName(CostKey(Factor, static_cast<TCurrency>(Index)), Values[Index]);
  }
  Dict->SetObjWithName(kEnergyCostsKey, Costs.Get());
  return FStorage.EncodeObjectToString(Dict.Get());
}

void TDesignWorkspace::DecodeUserSettings(const std::string& AText) {
  const TRef<TSLDictionary> Dict(
      CheckedCast<TSLDictionary>(FStorage.DecodeStringToObject(AText).Get()));
  // The settings are applied in the order they were written, so the currency is set before the
  // cost values that are keyed by currency.
  FUnits.ReadFromDict(*Dict);
  FSettings.SetCurrency(ReadCurrencyFromDict(*Dict));
  const auto* Costs = CheckedCast<TSLDictionary>(Dict->GetObjWithName(kEnergyCostsKey));
  for (const TCostFactor Factor : {TCostFactor::cfElectricalEnergy, TCostFactor::cfCompressedAir})
    for (std::size_t Index = 0; Index < CurrencyCount; ++Index) {
      const auto Currency = static_cast<TCurrency>(Index);
      FSettings.SetCostFactor(Factor, Currency, Costs->GetFloatWithName(CostKey(Factor, Currency)));
    }
}

// ----------------------------------------------------------- undo, redo --

std::string TDesignWorkspace::GetUndoCaption() const {
  // Returns the caption only when a step exists, so callers get "" rather than a missing step.
  return FHistory.CanUndo() ? FHistory.GetUndoStep().Caption : std::string();
}

std::string TDesignWorkspace::GetRedoCaption() const {
  return FHistory.CanRedo() ? FHistory.GetRedoStep().Caption : std::string();
}

void TDesignWorkspace::Undo() {
  if (FHistory.CanUndo())
    StepHistory(true);
}

void TDesignWorkspace::Redo() {
  if (FHistory.CanRedo())
    StepHistory(false);
}

void TDesignWorkspace::StepHistory(bool ABack) {
  CheckNotEditing();
  // Target and Current point into the stored step. Previous is a fresh snapshot because the live
  // state can differ from the step's, for example in its filters.
  const TUndoHistory::TStep& Step = ABack ? FHistory.GetUndoStep() : FHistory.GetRedoStep();
  const TDesignState& Target = ABack ? Step.Before : Step.After;
  const TDesignState& Current = ABack ? Step.After : Step.Before;
  const TDesignState Previous = CaptureState();
  const bool WasModified = GetModified();
  try {
    // The history moves only after a successful restore. A failure puts back the snapshot taken
    // just before and leaves the undo position unchanged.
    RestoreState(Target);
  } catch (...) {
    RecoverState(Previous);
    Notify();
    throw;
  }
  if (ABack)
    FHistory.StepBack();
  else
    FHistory.StepForward();
  FPendingChanges |= wcUndo;
  if (Target.UserSettings != Current.UserSettings)
    FPendingChanges |= wcUnits | wcSettings;
  // The selection is compared with the state actually left, not with the stored one.
  if (FSelectedSegment != Previous.SelectedSegment)
    FPendingChanges |= wcSelection;
  if (GetModified() != WasModified)
    FPendingChanges |= wcFile;
  FDesignFile->SetModified(GetModified());
  Notify();
}

// ------------------------------------------------------------ selection --

int TDesignWorkspace::GetSegmentRowCount() const {
  const int Count = FFactory.GetSegmentCount();
  // Three segments give four rows, with row 3 being the new-segment row. An empty cycle gives 0
  // rows, so it has no new-segment row.
  return Count > 0 ? Count + 1 : 0;
}

void TDesignWorkspace::ClampSelection() {
  // With no segments the range is -1..-1, so any selection becomes -1. With 3 segments, a value of
  // 7 becomes 3.
  FSelectedSegment = std::clamp(FSelectedSegment, -1, GetSegmentRowCount() - 1);
}

void TDesignWorkspace::SetSelectedSegment(int AIndex) {
  const int Previous = FSelectedSegment;
  FSelectedSegment = AIndex;
  ClampSelection();
  // A request that clamps to the current row, such as 9 while 3 is selected in a three-segment
  // list, tells nothing.
  if (FSelectedSegment == Previous)
    return;
  if (FGlobalValues)
    FGlobalValues->UpdateSelectedSegmentRows();
  FPendingChanges |= wcSelection;
  Notify();
}

// ------------------------------------------------------ segment commands --

void TDesignWorkspace::InsertSegment(int AIndex, const TSegmentData& AData) {
  // The selection is set inside the bracket so that the undo step's After state, and with it redo,
  // restores it.
  Edit(Numbered("Insert Segment", AIndex), [&] {
    FFactory.InsertSegment(AIndex, &AData);
    FSelectedSegment = AIndex;
  });
}

void TDesignWorkspace::EditSegment(int AIndex, const TSegmentData& AData) {
  Edit(Numbered("Edit Segment", AIndex), [&] { FFactory.ModifySegment(AIndex, &AData); });
}

bool TDesignWorkspace::DeleteSegment(int AIndex) {
  // The checks run in order: a row that is not a segment, then the only segment, then the
  // question. The user is asked only when a deletion is possible.
  const int Count = FFactory.GetSegmentCount();
  if (AIndex < 0 || AIndex >= Count)
    return false;
  if (Count == 1) {
    FUser.ShowInformation(kLastSegment);
    return false;
  }
  if (!FUser.AskYesNo(kDeleteSegment, true))
    return false;
  // The selection is not moved here. If the last segment is deleted while its row is selected, the
  // refresh's clamp moves the selection onto the new-segment row.
  Edit(Numbered("Delete Segment", AIndex), [&] { FFactory.DeleteSegment(AIndex); });
  return true;
}

bool TDesignWorkspace::MoveSegmentLeft(int AIndex) {
  // Index 0 cannot move left. Indices at or beyond the count are rows that are not segments.
  if (AIndex < 1 || AIndex >= FFactory.GetSegmentCount())
    return false;
  Edit(Numbered("Move Segment", AIndex) + " Left", [&] {
    FFactory.MoveSegment(AIndex, -1);
    FSelectedSegment = AIndex - 1;
  });
  return true;
}

bool TDesignWorkspace::MoveSegmentRight(int AIndex) {
  // The last segment, at index count-1, cannot move right.
  if (AIndex < 0 || AIndex >= FFactory.GetSegmentCount() - 1)
    return false;
  Edit(Numbered("Move Segment", AIndex) + " Right", [&] {
    FFactory.MoveSegment(AIndex, 1);
    FSelectedSegment = AIndex + 1;
  });
  return true;
}

void TDesignWorkspace::CopySegment(int AIndex) {
  // The clipboard copy lives in the factory, outside the design snapshot, so it records no undo
  // step.
  FFactory.CopySegment(AIndex);
}

bool TDesignWorkspace::CanPasteSegment() const {
  return FFactory.IsCopyDataValid();
}

bool TDesignWorkspace::PasteSegment(int AIndex) {
  // AIndex may equal the count, which appends after the last segment.
  if (!CanPasteSegment() || AIndex < 0 || AIndex > FFactory.GetSegmentCount())
    return false;
  Edit(Numbered("Paste Segment", AIndex), [&] {
    FFactory.PasteSegment(AIndex);
    FSelectedSegment = AIndex;
  });
  return true;
}

// --------------------------------------------------------- other edits --

void TDesignWorkspace::ChooseMotor(const TSystemData& AConfiguration) {
  Edit(EditCaption::ChooseMotor, [&] { ApplyMotorChoice(*FGlobData, AConfiguration); });
}

bool TDesignWorkspace::MotorFilterManagerChoose() {
  // A configuration needs a motor, a drive and a supply. The moving part and the cooling are
  // passed as the finder holds them.
  if (!FFinder || FFinder->GetSelectedMotor() == nullptr ||
      FFinder->GetSelectedDrive() == nullptr || FFinder->GetSelectedSupply() == nullptr)
    return false;
  Edit(EditCaption::ChooseMotor, [&] {
    ApplyMotorChoice(*FGlobData, *FFinder->GetSelectedMotor(), FFinder->GetSelectedMovingPart(),
                     FFinder->GetSelectedCooling(), *FFinder->GetSelectedDrive(),
                     *FFinder->GetSelectedSupply());
  });
  return true;
}

bool TDesignWorkspace::CanToggleAutoCentering() const {
  // Rotary designs have no auto-centering, so the command is refused there.
  return FGlobData->GetMode() == gmodLinear;
}

void TDesignWorkspace::ToggleAutoCentering() {
  if (!CanToggleAutoCentering())
    return;
  Edit(EditCaption::AutoCentering,
       [&] { FGlobData->SetAutoCentering(!FGlobData->GetAutoCentering()); });
}

void TDesignWorkspace::ToggleMeasurementSystem() {
  // The units are part of the user settings snapshot, so this edit sets wcUnits and wcSettings
  // through Edit's comparison.
  Edit(EditCaption::MeasurementSystem, [&] { FUnits.ToggleMeasSettings(); });
}

bool TDesignWorkspace::SetLayoutIndex(int AIndex) {
  const TMotorData* Motor = FGlobData->GetMotorData();
  // The choice is checked against the current motor before the bracket opens. A refused index
  // records no step and recomputes nothing.
  if (Motor == nullptr || Motor->GetLayout(AIndex) == nullptr)
    return false;
  Edit(
      EditCaption::Layout, [&] { FGlobData->GetMotorConfig().LayoutIndex = AIndex; },
      TModifiedMark::Keep);
  return true;
}

bool TDesignWorkspace::SetMovingPart(TMovingPart APart) {
  const TMotorData* Motor = FGlobData->GetMotorData();
  // The moving part is checked the same way, against the current motor's supported parts.
  if (Motor == nullptr || !Motor->IsMovingPartSupported(APart))
    return false;
  Edit(
      EditCaption::MovingPart, [&] { FGlobData->GetMotorConfig().MovingPart = APart; },
      TModifiedMark::Keep);
  return true;
}

// ---------------------------------------------------------------- files --

std::string TDesignWorkspace::GetWindowTitle() const {
  // The application name comes from the catalogue's file info. The mode part follows the current
  // design's mode.
  std::string Title = FCatalog.GetFiles().GetInfo("ApplName") + " " + AppVersion + " - " +
                      (FGlobData->GetMode() == gmodLinear ? "LIN" : "ROT");
  if (!GetFileName().empty())
    Title += " - " + FilePartOfName(GetFileName());
  return Title;
}

void TDesignWorkspace::LoadDesign(const std::function<void()>& ALoad) {
  CheckNotEditing();
  // The snapshot is only for recovery. Successful loads start a new history instead of recording a
  // step.
  const TDesignState Before = CaptureState();
  const std::string FileName = GetFileName();
  try {
    ComputeAfter(ALoad);
  } catch (...) {
    // The reader itself restores what it read over; a design that reads but
    // cannot be computed is put back here.
    RecoverState(Before);
    Notify();
    throw;
  }
  // The new history takes its modified flag from the design file after loading. The caller sends
  // the collected flags.
  FHistory.Clear(FDesignFile->GetModified());
  FPendingChanges |= wcDesign | wcUndo | wcFile | wcSelection;
}

bool TDesignWorkspace::NewDesign(TGlobalMode AMode) {
  CheckNotEditing();
  // The save question is asked before anything is replaced. Answering Cancel leaves the design
  // untouched.
  if (!CheckAndSaveModified())
    return false;
  LoadDesign([&] { FDesignFile->LoadTemplate(AMode, true); });
  Notify();
  return true;
}

TOpenResult TDesignWorkspace::Open(const std::string& AFileName) {
  CheckNotEditing();
  const TOpenedFileKind Kind = TDesignFile::FileKind(AFileName);
  // A component file only adds to the catalogue and does not replace the design, so it skips the
  // save question.
  if (Kind == TOpenedFileKind::ComponentFile) {
    LoadComponentFile(AFileName);
    return TOpenResult::ComponentFileLoaded;
  }
  if (!CheckAndSaveModified())
    return TOpenResult::Cancelled;
  LoadDesignFile(AFileName);
  if (Kind == TOpenedFileKind::TestFile) {
    // The script is written beside the test file: "run.qxt" gives "run.m".
    ExportResults(std::filesystem::path(AFileName).replace_extension(".m").string());
    return TOpenResult::TestFileExported;
  }
  return TOpenResult::DesignOpened;
}

void TDesignWorkspace::LoadDesignFile(const std::string& AFileName) {
  LoadDesign([&] { FDesignFile->LoadFile(AFileName); });
  // The file is recorded only after a successful load, because a failed load throws before
  // reaching this line.
  RememberRecentFile(AFileName);
  Notify();
}

void TDesignWorkspace::LoadComponentFile(const std::string& AFileName) {
  FCatalog.GetFiles().LoadFile(AFileName, false);
  // The catalogue and the finder are set up for the design's current mode. Refresh then sends
  // wcCatalog along with the design change.
  FCatalog.Setup(FGlobData->GetMode());
  if (FFinder)
    FFinder->Setup();
  FPendingChanges |= wcCatalog;
  Refresh();
}

bool TDesignWorkspace::Save() {
  // A design with no file name goes through the save dialog.
  if (GetFileName().empty())
    return SaveAs();
  SaveToFile(GetFileName());
  return true;
}

bool TDesignWorkspace::SaveAs() {
  const std::string FileName = FUser.AskSaveFileName(GetFileName());
  // An empty name from the dialog means the user cancelled.
  if (FileName.empty())
    return false;
  SaveToFile(FileName);
  return true;
}

void TDesignWorkspace::SaveToFile(const std::string& AFileName) {
  CheckNotEditing();
  // If the write throws, the history, the recent files and the observers are left untouched.
  FDesignFile->Save(AFileName);
  FHistory.MarkSaved();
  RememberRecentFile(AFileName);
  FPendingChanges |= wcFile;
  Notify();
}

bool TDesignWorkspace::CheckAndSaveModified() {
  if (!GetModified())
    return true;
  // Yes goes to the save dialog even when the design already has a file name.
  switch (FUser.AskYesNoCancel(kDataChanged)) {
  case IWorkspaceUser::TAnswer::Cancel:
    return false;
  case IWorkspaceUser::TAnswer::No:
    return true;
  case IWorkspaceUser::TAnswer::Yes:
    break;
  }
  return SaveAs();
}

void TDesignWorkspace::ExportResults(const std::string& AScriptFile) const {
  // The export reads the current design and cycle without recomputing them.
  TMatlabDataExport Export(*FGlobData, FFactory);
  Export.Export(AScriptFile);
}

void TDesignWorkspace::RememberRecentFile(const std::string& AFileName) {
  // Only flags the change. The calling command's Notify sends it.
  FSettings.SetRecentFiles(WithRecentFile(FSettings.GetRecentFiles(), AFileName));
  FPendingChanges |= wcSettings;
}

TOpenResult TDesignWorkspace::OpenRecentFile(int AIndex) {
  const std::vector<std::string>& Files = FSettings.GetRecentFiles();
  if (AIndex < 0 || AIndex >= static_cast<int>(Files.size()))
    return TOpenResult::Cancelled;
  // The name is copied because SetRecentFiles below replaces the vector that Files refers to.
  const std::string FileName = Files[static_cast<std::size_t>(AIndex)];
  // A missing entry is dropped and the observers are told before the notice is shown.
  if (!FileExists(FileName)) {
    FSettings.SetRecentFiles(WithoutRecentFile(Files, FileName));
    FPendingChanges |= wcSettings;
    Notify();
    FUser.ShowInformation("File Not Found: " + FileName +
                          "\rIt was removed from the list of recent files.");
    return TOpenResult::Cancelled;
  }
  return Open(FileName);
}

// ------------------------------------------------- start-up and closing --

std::string TDesignWorkspace::ChooseStartupFile(const std::vector<std::string>& AArgs) {
  for (const std::string& Arg : AArgs) {
    // The extension test uses the lower-cased text, but the existence check uses the argument as
    // given.
    const std::string Lower = LowerCase(Arg);
    if ((Lower.find(".qxt") != std::string::npos || Lower.find(".qxc") != std::string::npos) &&
        std::filesystem::is_regular_file(Arg))
      return Arg;
  }
  return {};
}

TStartupResult TDesignWorkspace::RunStartupTask(const std::string& AStartupFile) {
  TStartupResult Result;
  Result.FileName = AStartupFile;
  if (Result.FileName.empty()) {
    const std::string& Previous = FSettings.GetLastFileName();
    // Asking comes last, so the user is asked only about a previous file that still exists.
    if (!Previous.empty() && FileExists(Previous) &&
        FUser.AskYesNo(std::string(kLoadPrevious) + "\r" + Previous, false))
      Result.FileName = Previous;
  }
  if (Result.FileName.empty())
    return Result;
  try {
    // Cancelled leaves the outcome at Nothing. A component file counts as an opened design.
    switch (Open(Result.FileName)) {
    case TOpenResult::Cancelled:
      break;
    case TOpenResult::DesignOpened:
    case TOpenResult::ComponentFileLoaded:
      Result.Outcome = TStartupOutcome::DesignOpened;
      break;
    case TOpenResult::TestFileExported:
      Result.Outcome = TStartupOutcome::TestFileExported;
      break;
    }
  } catch (const std::exception& Error) {
    Result.Outcome = TStartupOutcome::Failed;
    Result.Error = Error.what();
  }
  return Result;
}

std::unique_ptr<TMxTask>
TDesignWorkspace::CreateStartupTask(TMxScheduler& AScheduler, std::string AStartupFile,
                                    std::function<void(const TStartupResult&)> ADone) {
  auto Task = std::make_unique<TMxTask>(AScheduler);
  // The file name and the callback are moved into the closure, which keeps them until the task
  // runs.
  Task->OnExecute = [this, File = std::move(AStartupFile),
                     Done = std::move(ADone)](TMxTask& ATask) {
    // Ended before the work, so a nested message loop (a question box) can
    // never run it twice.
    ATask.Terminate();
    const TStartupResult Result = RunStartupTask(File);
    if (Done)
      Done(Result);
  };
  // The task is started before it is returned, so it runs on the scheduler's next pass. The caller
  // must keep it alive until then.
  Task->Start();
  return Task;
}

bool TDesignWorkspace::Close(const std::optional<TWindowPosition>& AWindowPosition) {
  if (!CheckAndSaveModified())
    return false;
  // The flag is set only once closing is allowed, so a cancelled close leaves the program running
  // normally.
  FShuttingDown = true;
  FSettings.SetLastFileName(GetFileName());
  FSettings.SetWindowPosition(AWindowPosition);
  // Each write has its own error handler. A settings file that fails to save still lets LastData
  // be written, and either failure still lets the program close.
  try {
    FSettings.Save();
  } catch (const std::exception& Error) {
    FUser.ShowError(Error.what());
  }
  try {
    std::filesystem::create_directories(FSettings.GetFolder());
    FDesignFile->SaveLastData(FSettings.GetFolder().string());
  } catch (const std::exception& Error) {
    FUser.ShowError(Error.what());
  }
  return true;
}

} // namespace strovia
