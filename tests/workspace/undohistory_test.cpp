/*
 * Tests TUndoHistory through scripts of edits, undos, redos and saves. It checks that the modified
 * flag follows whether the current position is the saved one, that only the newest MaxSteps steps
 * are kept and that a new edit discards the redo steps.
 */
#include "workspace/undohistory.h"

#include <gtest/gtest.h>
#include <string>

namespace strovia {
namespace {

// Plays a script on a fresh history: 'e' an edit that marks the design
// modified, 'k' one that keeps the flag (layout, moving part), 'u' undo,
// 'r' redo, 's' save. Returns the modified flag after each letter as '1'/'0'.
std::string Play(const std::string& AScript, bool ALoadedModified = false) {
  TUndoHistory History;
  History.Clear(ALoadedModified);
  std::string Flags;
  int Edits = 0;
  for (const char Op : AScript) {
    switch (Op) {
    case 'e':
    case 'k':
      // The fourth field says whether the step modifies the design; only 'e' sets it, so 'k' steps
      // never turn the flag on.
      History.Push({"step " + std::to_string(++Edits), {}, {}, Op == 'e'});
      break;
    case 'u':
      History.StepBack();
      break;
    case 'r':
      History.StepForward();
      break;
    case 's':
      History.MarkSaved();
      break;
    }
    Flags += History.IsModified() ? '1' : '0';
  }
  return Flags;
}

TEST(UndoHistory, ModifiedFollowsTheSavedPosition) {
  struct TCase {
    const char* What;
    const char* Script;
    const char* Flags;
    bool LoadedModified = false;
  };
  // In "esue" the undo returns to before the save, and the edit after it removes the saved
  // position from the history, so the design stays modified.
  const TCase Cases[] = {
      {"edit and undo back to the opened design", "eu", "10"},
      {"redo after undo", "eur", "101"},
      {"save, undo, redo", "esur", "1010"},
      {"undo past the saved design", "eesuu", "11011"},
      {"layout choices never modify", "kkuk", "0000"},
      {"a layout choice after a save", "esk", "100"},
      {"an edit after undoing to before the save drops the saved design", "esue", "1011"},
      {"undone layout choices keep the saved design reachable", "ksuk", "0000"},
      {"a component replaced while loading", "eu", "11", true},
      {"saving a replaced design", "s", "0", true},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Play(Case.Script, Case.LoadedModified), Case.Flags) << Case.What;
}

TEST(UndoHistory, KeepsTheLastHundredSteps) {
  TUndoHistory History;
  History.Clear(false);
  // The save is marked on the empty history, a position that dropping the oldest steps removes, so
  // the design reads as modified even after everything is undone.
  History.MarkSaved();
  // Five steps more than the cap are pushed, so steps 1 to 5 are dropped and, once every kept step
  // is undone, step 6 is the next redo.
  for (int I = 1; I <= TUndoHistory::MaxSteps + 5; ++I)
    History.Push({"step " + std::to_string(I), {}, {}, true});
  EXPECT_EQ(History.GetStepCount(), TUndoHistory::MaxSteps);
  int Undone = 0;
  while (History.CanUndo()) {
    History.StepBack();
    ++Undone;
  }
  EXPECT_EQ(Undone, TUndoHistory::MaxSteps);
  EXPECT_TRUE(History.IsModified()) << "the saved design fell off the history";
  EXPECT_EQ(History.GetRedoStep().Caption, "step 6");
}

TEST(UndoHistory, NewEditsDropTheRedoSteps) {
  TUndoHistory History;
  History.Clear(false);
  History.Push({"a", {}, {}, true});
  History.Push({"b", {}, {}, true});
  History.StepBack();
  ASSERT_TRUE(History.CanRedo());
  History.Push({"c", {}, {}, true});
  EXPECT_FALSE(History.CanRedo());
  EXPECT_EQ(History.GetUndoStep().Caption, "c");
  History.Clear(false);
  EXPECT_FALSE(History.CanUndo());
  EXPECT_FALSE(History.IsModified());
}

} // namespace
} // namespace strovia
