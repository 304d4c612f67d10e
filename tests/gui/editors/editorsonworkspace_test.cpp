/*
 * Checks that each design editor opened through the workspace leaves the design untouched on
 * Cancel and, on OK, changes it by exactly one undoable step with one design refresh and one
 * change notice. WhenOpen must be called before a command runs: its zero-delay timer fires inside
 * the dialog's modal loop, applies the command's Touch to the active modal dialog and closes it.
 * Commands lists each editor's launcher, its edits and the undo caption OK should make. Both tests
 * walk that list in order on one shared workspace, so each command sees what the earlier ones
 * changed.
 */
#include "gui/customforce/customforcedialog.h"
#include "gui/editors/dialogtestsupport.h"
#include "gui/levitor/levitorconfigdialog.h"
#include "gui/segmenteditor/segmenteditordialog.h"
#include "workspace/workspacetestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace strovia {
namespace {

// Runs ATouch on the dialog the command opens, then closes it with Enter
// (OK) or Escape (Cancel).
void WhenOpen(std::function<void(QDialog&)> ATouch, bool AOk) {
  // A zero-delay single shot runs only once an event loop spins, which here is the modal loop the
  // command starts, so the dialog is open by then.
  QTimer::singleShot(0, [ATouch = std::move(ATouch), AOk] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // An assertion failure here only returns from this callback, so the dialog is not closed by
    // it.
    ASSERT_NE(Dialog, nullptr);
    ATouch(*Dialog);
    if (AOk)
      Dialog->accept();
    else
      QTest::keyClick(Dialog, Qt::Key_Escape);
  });
}

class EditorsOnWorkspaceTest : public testing::Test {
protected:
  EditorsOnWorkspaceTest() {
    // Only DesignUpdate steps are counted, so Refreshes measures design refreshes and ignores
    // every other refresh step.
    W.Workspace.SetRefreshStepObserver([this](TRefreshStep AStep) {
      if (AStep == TRefreshStep::DesignUpdate)
        ++Refreshes;
    });
  }

  struct TCommand {
    const char* Name;
    std::function<bool(TDesignWorkspace&)> Run;
    std::function<void(QDialog&)> Touch;
    std::string Caption; // of the undo step OK makes
  };

  // Count is read when the list is built, before any command runs; with 3 segments, "append
  // segment" inserts at index 3 and expects the caption "Insert Segment 4".
  std::vector<TCommand> Commands() {
    const int Count = W.Workspace.GetFactory().GetSegmentCount();
    auto TypeDuration = [](QDialog& D) {
      auto& Editor = dynamic_cast<TSegmentEditorDialog&>(D);
      // "321" in the default time unit becomes 0.321 s, which is the value checked after OK.
      test::TypeInto(Editor.GetEdit(sefDuration), QStringLiteral("321"));
    };
    return {
        {"edit segment",
         [](TDesignWorkspace& Ws) { return TSegmentEditorDialog::Execute(nullptr, Ws, 1, false); },
         TypeDuration, "Edit Segment 2"},
        {"insert segment",
         [](TDesignWorkspace& Ws) { return TSegmentEditorDialog::Execute(nullptr, Ws, 0, true); },
         TypeDuration, "Insert Segment 1"},
        {"append segment",
         [Count](TDesignWorkspace& Ws) {
           // Inserting at index Count places the new segment after the last one.
           return TSegmentEditorDialog::Execute(nullptr, Ws, Count, true);
         },
         [](QDialog&) {}, "Insert Segment " + std::to_string(Count + 1)},
        {"levitor",
         [](TDesignWorkspace& Ws) { return TLevitorConfigDialog::ExecuteOnDesign(nullptr, Ws); },
         [](QDialog& D) { D.findChild<QSpinBox*>(QStringLiteral("CountSpin"))->setValue(2); },
         "Levitor"},
        {"custom force",
         [](TDesignWorkspace& Ws) { return TCustomForceDialog::ExecuteOnDesign(nullptr, Ws, 2); },
         [](QDialog& D) {
           auto& Editor = dynamic_cast<TCustomForceDialog&>(D);
           EXPECT_EQ(D.windowTitle(), QStringLiteral("Custom Force #2 Configuration"));
           test::TypeInto(Editor.GetEdit(cffScale), QStringLiteral("250"));
           // Ticking segment mode and then the first list entry marks segment 0 as using this
           // force; the flag check at the end of the OK test depends on this.
           D.findChild<QCheckBox*>(QStringLiteral("SegmentModeBox"))->click();
           D.findChild<QListWidget*>(QStringLiteral("SegmentList"))
               ->item(0)
               ->setCheckState(Qt::Checked);
         },
         "Custom Force #2"},
    };
  }

  test::TWorkspaceTest W;
  int Refreshes = 0;
};

TEST_F(EditorsOnWorkspaceTest, CancelLeavesTheDesignAsItWas) {
  for (const TCommand& C : Commands()) {
    SCOPED_TRACE(C.Name);
    const std::string Before = W.DesignText();
    const int Steps = W.Workspace.GetHistory().GetStepCount();
    const std::size_t Notices = W.Observer.Changes.size();
    // Reset for each command so the count covers one command only.
    Refreshes = 0;
    WhenOpen(C.Touch, false);
    // Run returns false when the dialog is cancelled.
    EXPECT_FALSE(C.Run(W.Workspace));
    EXPECT_EQ(W.DesignText(), Before);
    EXPECT_EQ(W.Workspace.GetHistory().GetStepCount(), Steps);
    EXPECT_EQ(Refreshes, 0);
    EXPECT_EQ(W.Observer.Changes.size(), Notices);
    EXPECT_FALSE(W.Workspace.GetModified());
  }
}

TEST_F(EditorsOnWorkspaceTest, OkMakesOneUndoStepAndOneRefresh) {
  for (const TCommand& C : Commands()) {
    SCOPED_TRACE(C.Name);
    const std::string Before = W.DesignText();
    const int Steps = W.Workspace.GetHistory().GetStepCount();
    const std::size_t Notices = W.Observer.Changes.size();
    Refreshes = 0;
    WhenOpen(C.Touch, true);
    EXPECT_TRUE(C.Run(W.Workspace));
    EXPECT_NE(W.DesignText(), Before);
    EXPECT_EQ(W.Workspace.GetHistory().GetStepCount(), Steps + 1);
    EXPECT_EQ(W.Workspace.GetUndoCaption(), C.Caption);
    EXPECT_EQ(Refreshes, 1);
    EXPECT_EQ(W.Observer.Changes.size(), Notices + 1);
    EXPECT_TRUE(W.Workspace.GetModified());
    // The step undoes to exactly the design before.
    W.Workspace.Undo();
    EXPECT_EQ(W.DesignText(), Before);
    // Redo puts the step back, so later commands and the final checks see every dialog's change.
    W.Workspace.Redo();
  }
  // What the dialogs wrote is in the design.
  const TSegmentFactory& F = W.Workspace.GetFactory();
  EXPECT_DOUBLE_EQ(F.GetSegmentData(0).GetDeltaTime(), 0.321); // the inserted one
  // The edit hit index 1, and the later insert at index 0 shifted that segment to index 2.
  EXPECT_DOUBLE_EQ(F.GetSegmentData(2).GetDeltaTime(), 0.321); // the edited one, moved on
  // The Levitor dialog's OK both stores the count of 2 and enables the levitor.
  EXPECT_EQ(W.Workspace.GetGlobData().GetLvtConfig().Count, 2);
  EXPECT_TRUE(W.Workspace.GetGlobData().GetLvtConfig().Enabled);
  const TCustomForceData& Element = W.Workspace.GetGlobData().GetCustomForce2();
  EXPECT_DOUBLE_EQ(Element.GetDataScale(), 2.5);
  EXPECT_TRUE(Element.GetEnabled());
  // Only the flag bit set by the custom force dialog's segment list is checked.
  EXPECT_EQ(F.GetSegmentData(0).GetCustomForceFlags() & 0b100, 0b100);
}

} // namespace
} // namespace strovia
