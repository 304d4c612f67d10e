#pragma once

#include "analysis/editors/customforceeditmodel.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class TCustomForceDialog;
}

namespace strovia {

class TDataPointsDlg;
class TDesignWorkspace;

// The custom force dialog: edits one custom force element on a working copy
// (TCustomForceEditModel) with a live graph of its force over position. It
// never changes the element or the segments itself; after OK the caller
// applies the result, e.g. GetModel().ApplyTo(Element, Segments).
//
// Entry points: Execute for an element the caller holds (the global
// settings dialog's copies); ExecuteOnDesign for one of the design's own
// two elements.
class TCustomForceDialog : public QDialog {
  Q_OBJECT
public:
  TCustomForceDialog(const TConvertDataFactory& AUnits, QWidget* AParent = nullptr);
  ~TCustomForceDialog() override;

  // The dialog caption, the element to edit, the design mode and the cycle's
  // segments with the element's marks.
  void SetUp(const QString& ACaption, const TCustomForceData& ASource, TGlobalMode AMode,
             std::vector<TCustomForceSegment> ASegments);
  const TCustomForceEditModel& GetModel() const { return FModel; }

  // Shows the dialog modally for ACustomForce; on OK the element takes every
  // setting, is switched on and its marks are set in the segments ASegments
  // reaches (MakeCustomForceSegments gives ASegmentList from the same
  // segments). Returns whether OK was pressed; on Cancel nothing changed.
  static bool Execute(QWidget* AParent, const QString& ACaption, TCustomForceData& ACustomForce,
                      const TConvertDataFactory& AUnits, TGlobalMode AMode,
                      std::vector<TCustomForceSegment> ASegmentList,
                      const TSegmentDataEnumerator& ASegments);

  // The dialog for the design's element 1 or 2, captioned "Custom Force #1
  // Configuration" ("Custom Torque ..." in rotary mode). On OK the element
  // and its segment marks change through the workspace (one undo step
  // "Custom Force #1" or "#2", one refresh) and the result is true; Cancel
  // changes nothing. A failure is shown in a warning box (and gives false).
  static bool ExecuteOnDesign(QWidget* AParent, TDesignWorkspace& AWorkspace, int AElement);

  // Replaceable for tests: runs the data points dialog, true on its OK.
  std::function<bool(TDataPointsDlg&)> RunDataPoints;

  QLineEdit* GetEdit(TCustomForceField AField) const;

  void done(int AResult) override;

private:
  void ShowModel();
  void EditData();

  std::unique_ptr<Ui::TCustomForceDialog> FUi;
  const TConvertDataFactory& FUnits;
  TCustomForceEditModel FModel;
  bool FShowing = false;
};

} // namespace strovia
