/*
 * Keeps the undo steps and the saved position: Push drops redoable steps and caps the history at
 * MaxSteps, StepBack and StepForward move the position after checking a step exists, and
 * IsModified compares the saved and current positions through the Modifies flags of the steps
 * between them.
 */
#include "workspace/undohistory.h"

#include "script/error.h"

#include <algorithm>
#include <utility>

namespace strovia {

void TUndoHistory::Clear(bool AModified) {
  FSteps.clear();
  FPosition = 0;
  FSavedPosition = AModified ? -1 : 0;
}

void TUndoHistory::Push(TStep AStep) {
  if (FSavedPosition > FPosition)
    // The saved design is among the steps dropped below; the current one is
    // as good as saved only when no step on the way changed it.
    FSavedPosition = ModifyingStepBetween(FPosition, FSavedPosition) ? -1 : FPosition;
  FSteps.erase(FSteps.begin() + FPosition, FSteps.end());
  FSteps.push_back(std::move(AStep));
  ++FPosition;
  // Dropping the oldest step shifts every position down by one, so a saved 5 becomes 4; a saved 0
  // stays only when that step left the design unmodified.
  if (static_cast<int>(FSteps.size()) > MaxSteps) {
    if (FSavedPosition == 0 && FSteps.front().Modifies)
      FSavedPosition = -1;
    else if (FSavedPosition > 0)
      --FSavedPosition;
    FSteps.pop_front();
    --FPosition;
  }
}

const TUndoHistory::TStep& TUndoHistory::GetUndoStep() const {
  if (!CanUndo())
    RaiseError("Nothing to undo");
  return FSteps[static_cast<std::size_t>(FPosition - 1)];
}

const TUndoHistory::TStep& TUndoHistory::GetRedoStep() const {
  if (!CanRedo())
    RaiseError("Nothing to redo");
  return FSteps[static_cast<std::size_t>(FPosition)];
}

void TUndoHistory::StepBack() {
  // Called only for its check, so stepping past either end raises the error before the position
  // moves.
  GetUndoStep();
  --FPosition;
}

void TUndoHistory::StepForward() {
  GetRedoStep();
  ++FPosition;
}

bool TUndoHistory::IsModified() const {
  return FSavedPosition < 0 || ModifyingStepBetween(FSavedPosition, FPosition);
}

bool TUndoHistory::ModifyingStepBetween(int AFrom, int ATo) const {
  // minmax lets callers give the positions in either order; the half-open range covers exactly the
  // steps between them.
  const auto [Low, High] = std::minmax(AFrom, ATo);
  return std::any_of(FSteps.begin() + Low, FSteps.begin() + High,
                     [](const TStep& AStep) { return AStep.Modifies; });
}

} // namespace strovia
