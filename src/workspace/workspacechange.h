#pragma once

namespace strovia {

// What changed in the workspace, as flags of one notification. A view
// redraws only what the flags name.
enum TWorkspaceChange : unsigned {
  // The design was recomputed: every result, list and diagram may differ.
  wcDesign = 1u << 0,
  // The selected row of the segment list.
  wcSelection = 1u << 1,
  // Display units, significant digits or the measurement system.
  wcUnits = 1u << 2,
  // Linear/rotary: tabs, captions and rows per mode.
  wcMode = 1u << 3,
  // The file name or the modified flag (the window title).
  wcFile = 1u << 4,
  // Whether undo and redo are possible, and their captions.
  wcUndo = 1u << 5,
  // A component file was added to the catalogue (component lists, motor tree).
  wcCatalog = 1u << 6,
  // Application settings other than the units: currency, energy costs,
  // recently used files.
  wcSettings = 1u << 7,
};

// A set of TWorkspaceChange flags.
using TWorkspaceChanges = unsigned;

inline constexpr TWorkspaceChanges wcAll =
    wcDesign | wcSelection | wcUnits | wcMode | wcFile | wcUndo | wcCatalog | wcSettings;

// Told after every change of the workspace, once per command, after the
// design was recomputed. Observers must not throw; they may start new edits.
class IWorkspaceObserver {
public:
  virtual ~IWorkspaceObserver() = default;
  virtual void WorkspaceChanged(TWorkspaceChanges AChanges) = 0;
};

} // namespace strovia
