#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace strovia {

// The state an undo step restores: the design as the text of its design
// file, the user settings an edit may change (display units, significant
// digits, measurement system, currency and energy costs) as the text of
// their dictionary, and the selected row of the segment list.
struct TDesignState {
  std::string Design;
  std::string UserSettings;
  int SelectedSegment = -1;

  // The selection is not part of what was edited.
  bool SameContent(const TDesignState& AOther) const {
    return Design == AOther.Design && UserSettings == AOther.UserSettings;
  }
};

// The undo and redo stacks of the workspace, and whether the design differs
// from the one last saved or opened. Pure bookkeeping: the workspace takes
// and restores the states.
//
// The modified flag follows the position in the history: back at the saved
// position the design is unmodified again. Steps that do not mark the
// design modified (the layout and moving-part selectors) never make it
// modified, in either direction.
class TUndoHistory {
public:
  static constexpr int MaxSteps = 100;

  struct TStep {
    std::string Caption;
    TDesignState Before;
    TDesignState After;
    // False for an edit that does not mark the design modified.
    bool Modifies = true;
  };

  // A new history (new design, open, load): no steps; AModified tells
  // whether the loaded design already differs from its file (a component
  // was replaced while reading it).
  void Clear(bool AModified);
  // Records a step done at the current position; the steps that could have
  // been redone are dropped, and the oldest step beyond MaxSteps.
  void Push(TStep AStep);

  bool CanUndo() const { return FPosition > 0; }
  bool CanRedo() const { return FPosition < static_cast<int>(FSteps.size()); }
  // The step Undo restores the Before of, and Redo the After of; fail
  // unless CanUndo / CanRedo.
  const TStep& GetUndoStep() const;
  const TStep& GetRedoStep() const;
  // Moves the position once the workspace has restored the state.
  void StepBack();
  void StepForward();

  // The design at the current position was saved.
  void MarkSaved() { FSavedPosition = FPosition; }
  bool IsModified() const;

  int GetStepCount() const { return static_cast<int>(FSteps.size()); }
  int GetPosition() const { return FPosition; }

private:
  // Whether a step between the two positions marks the design modified.
  bool ModifyingStepBetween(int AFrom, int ATo) const;

  std::deque<TStep> FSteps;
  // Steps before the position are done, the others undone.
  int FPosition = 0;
  // The position whose design equals the saved file; -1 when no position
  // of the history does.
  int FSavedPosition = 0;
};

} // namespace strovia
