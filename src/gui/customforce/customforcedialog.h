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

// The custom force dialog: edits one custom force element on a working copy
// (TCustomForceEditModel) with a live graph of its force over position. It
// never changes the element or the segments itself; after OK the caller
// applies the result, e.g. GetModel().ApplyTo(Element, Segments).
//
// Entry point for an element of the design's settings (the global settings
// dialog's copies): Execute below.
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
