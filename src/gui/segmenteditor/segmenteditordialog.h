#pragma once

#include "analysis/editors/segmenteditormodel.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidgetItem;

namespace Ui {
class TSegmentEditorDialog;
}

namespace strovia {

class TDataPointsDlg;
class TDesignWorkspace;

// The segment editor: a form over TSegmentEditorModel with the law's live
// preview. It edits a copy of one segment's data and never changes the
// design; after OK the caller inserts or replaces the segment with
// GetResult.
//
// Entry point for the main window's segment commands:
//   TSegmentEditorDialog::Execute(this, Workspace, Workspace.GetSelectedSegment(), Adding);
class TSegmentEditorDialog : public QDialog {
  Q_OBJECT
public:
  // Opens the editor on segment ASelectedSegment of the workspace's cycle
  // (AAdding false), or to insert a new segment at that index (AAdding true;
  // the index of the "(Add new Segment)" row appends). On OK the segment is
  // inserted or replaced through the workspace: one undo step "Insert
  // Segment N" or "Edit Segment N" and one refresh; true then. Cancel
  // changes nothing and gives false. A failure is shown in a warning box
  // (and gives false); nothing escapes.
  static bool Execute(QWidget* AParent, TDesignWorkspace& AWorkspace, int ASelectedSegment,
                      bool AAdding);

  // ARegistry is the segment factory's list of curve laws; it and AUnits
  // must outlive the dialog.
  TSegmentEditorDialog(const TConvertDataFactory& AUnits, const std::vector<TCurveType2>& ARegistry,
                       QWidget* AParent = nullptr);
  ~TSegmentEditorDialog() override;

  // The record to edit (MakeSegmentEditorStart), whether it is a new
  // segment, and what the editor shows of the design.
  void SetUp(const TSegmentData& AData, bool AAdding, const TSegmentEditorContext& AContext);
  const TSegmentData& GetResult() const { return FModel.GetResult(); }
  const TSegmentEditorModel& GetModel() const { return FModel; }

  // Replaceable for tests: runs the data points dialog, true on its OK.
  std::function<bool(TDataPointsDlg&)> RunDataPoints;
  // Replaceable for tests: whether Ctrl is held while "Data..." is pressed.
  std::function<bool()> IsCtrlHeld;

  QLineEdit* GetEdit(TSegEditField AField) const;
  // Opens the data points dialog for the positions or, with AExtraForces,
  // the extra force per sample.
  void EditData(bool AExtraForces);
  // The field or box a problem line names gets the focus, on whichever page.
  void FocusProblem(int ARow);

  void done(int AResult) override;

private:
  void ShowModel();
  void PageChanged(int AIndex);

  std::unique_ptr<Ui::TSegmentEditorDialog> FUi;
  const TConvertDataFactory& FUnits;
  TSegmentEditorModel FModel;
  bool FShowing = false;
  int FPage = 0;
  int FSpringImage = -1;
  int FDirectionMode = -1;
};

} // namespace strovia
