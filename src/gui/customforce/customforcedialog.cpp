/*
 * Wires the custom force dialog's widgets to a TCustomForceEditModel. Every user action (typing,
 * leaving an edit, choosing a range extension, toggling segment mode or a segment mark, editing
 * the data points) goes to the model, and ShowModel then copies the model's whole state back into
 * the widgets. FShowing is set while the dialog writes to its own widgets, so the signals those
 * writes raise are not fed back into the model. OK passes through done, which first applies an
 * edit that still has focus and keeps the dialog open while the model does not enable OK. The
 * static Execute and ExecuteOnDesign run the dialog modally and apply the model to the element
 * only after acceptance.
 */
#include "gui/customforce/customforcedialog.h"

#include "data/rangeextension.h"
#include "drawing/textcodec.h"
#include "gui/common/editorfieldview.h"
#include "gui/customforce/datapointsdialog.h"
#include "ui_customforcedialog.h"
#include "workspace/designworkspace.h"

#include <QPushButton>

namespace strovia {

TCustomForceDialog::TCustomForceDialog(const TConvertDataFactory& AUnits, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TCustomForceDialog>()), FUnits(AUnits),
      FModel(AUnits) {
  FUi->setupUi(this);
  // Each combo holds the two extensions in the order zero, constant, with the enum value as item
  // data; ShowModel relies on this order when it maps rxtConst to index 1 and anything else to
  // index 0.
  for (QComboBox* Combo : {FUi->LeftCombo, FUi->RightCombo})
    for (int E : {rxtZero, rxtConst})
      Combo->addItem(ToQString(GetRangeExtensionCaption(E)), E);
  // The default runs the data points dialog modally and reports its OK; tests can swap it so
  // EditData runs without a real modal loop.
  RunDataPoints = [](TDataPointsDlg& ADialog) { return ADialog.exec() == QDialog::Accepted; };

  // The fields are visited by casting 0 up to cffCount - 1 to the enum, so GetEdit must give an
  // edit for every one of these values.
  for (int F = 0; F < cffCount; ++F) {
    const auto Field = static_cast<TCustomForceField>(F);
    QLineEdit* Edit = GetEdit(Field);
    // textEdited fires on user typing but not on setText, so each keystroke updates the model and
    // the rest of the dialog without ShowModel's writes looping back here.
    connect(Edit, &QLineEdit::textEdited, this, [this, Field](const QString& AText) {
      FModel.EditField(Field, FromQString(AText));
      ShowModel();
    });
    connect(Edit, &QLineEdit::editingFinished, this, [this, Field] {
      // Signals raised while the dialog is showing the model are dropped, so only a leave by the
      // user reaches LeaveField.
      if (FShowing)
        return;
      FModel.LeaveField(Field);
      ShowModel();
    });
  }
  // activated fires on a user choice only, so ShowModel's setCurrentIndex does not come back here;
  // the item data, not the row, becomes the extension.
  connect(FUi->LeftCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.SetExtendRangeLeft(
        static_cast<TRangeExtension>(FUi->LeftCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  connect(FUi->RightCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.SetExtendRangeRight(
        static_cast<TRangeExtension>(FUi->RightCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  connect(FUi->SegmentModeBox, &QCheckBox::clicked, this, [this](bool AChecked) {
    FModel.SetSegmentMode(AChecked);
    ShowModel();
  });
  // itemChanged also fires for the setCheckState calls made in SetUp, hence the FShowing guard;
  // the row number is used as the segment index.
  connect(FUi->SegmentList, &QListWidget::itemChanged, this, [this](QListWidgetItem* AItem) {
    if (FShowing)
      return;
    FModel.SetSegmentMarked(FUi->SegmentList->row(AItem), AItem->checkState() == Qt::Checked);
  });
  connect(FUi->EditButton, &QPushButton::clicked, this, &TCustomForceDialog::EditData);
  connect(FUi->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FUi->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TCustomForceDialog::~TCustomForceDialog() = default;

// Maps each field to its line edit; cffCount, which is no real field, gives null.
QLineEdit* TCustomForceDialog::GetEdit(TCustomForceField AField) const {
  switch (AField) {
  case cffScale:
    return FUi->ScaleEdit;
  case cffOffset:
    return FUi->OffsetEdit;
  case cffRange:
    return FUi->RangeEdit;
  case cffPosition:
    return FUi->PositionEdit;
  case cffCount:
    break;
  }
  return nullptr;
}

// Opens the model on ASource, then fills the segment list once in the model's segment order, so a
// list row equals the segment index that SetSegmentMarked receives.
void TCustomForceDialog::SetUp(const QString& ACaption, const TCustomForceData& ASource,
                               TGlobalMode AMode, std::vector<TCustomForceSegment> ASegments) {
  setWindowTitle(ACaption);
  FModel.Open(ASource, AMode, std::move(ASegments));
  // Set around the fill because each setCheckState raises itemChanged, which must not reach the
  // model.
  FShowing = true;
  FUi->SegmentList->clear();
  for (const TCustomForceSegment& S : FModel.GetSegments()) {
    auto* Item = new QListWidgetItem(ToQString(S.Caption), FUi->SegmentList);
    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    Item->setCheckState(S.Marked ? Qt::Checked : Qt::Unchecked);
  }
  FShowing = false;
  ShowModel();
}

// Rewrites every widget from the model, rebuilding the problem list each time; FShowing keeps the
// handlers from treating these writes as user input.
void TCustomForceDialog::ShowModel() {
  FShowing = true;
  for (int F = 0; F < cffCount; ++F) {
    const auto Field = static_cast<TCustomForceField>(F);
    ShowEditorField(*GetEdit(Field), FModel.GetField(Field));
  }
  const TCustomForceData& Work = FModel.GetWorkingCopy();
  FUi->LeftCombo->setCurrentIndex(Work.GetExtendRangeLeft() == rxtConst ? 1 : 0);
  FUi->RightCombo->setCurrentIndex(Work.GetExtendRangeRight() == rxtConst ? 1 : 0);
  FUi->SegmentModeBox->setChecked(FModel.GetSegmentMode());
  FUi->SegmentList->setEnabled(FModel.IsSegmentListEnabled());
  FUi->DataLabel->setText(ToQString(FModel.GetDataLabel()));
  FUi->MessageLabel->setText(ToQString(FModel.GetMessageText()));
  FUi->GraphPanel->SetElement(&Work, FModel.GetForceCaption());
  // The stack shows either the graph or the model's message text, as the model decides.
  FUi->GraphStack->setCurrentWidget(FModel.IsGraphShown()
                                        ? static_cast<QWidget*>(FUi->GraphPanel)
                                        : static_cast<QWidget*>(FUi->MessageLabel));
  FUi->ProblemList->clear();
  for (const auto& P : FModel.GetProblems())
    FUi->ProblemList->addItem(ToQString(P.Text));
  // The problem list takes room only when it has entries.
  FUi->ProblemList->setVisible(FUi->ProblemList->count() > 0);
  // OK follows the model; done asks the model again, since leaving a focused field can change the
  // answer.
  FUi->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(FModel.IsOkEnabled());
  FShowing = false;
}

// Works on the model's current points; a cancel returns before the model changes, and on OK the
// whole check result, including positions of a two-column text, is handed over.
void TCustomForceDialog::EditData() {
  TDataPointsDlg Dialog(FUnits, this);
  Dialog.Setup(FModel.GetDataPointsSetup());
  Dialog.SetDataPoints(FModel.GetDataPoints());
  if (!RunDataPoints(Dialog))
    return;
  FModel.SetDataPoints(Dialog.GetChecked());
  ShowModel();
}

// Only acceptance is checked, so Cancel closes at once; if the model still refuses OK after the
// focused field is left, the dialog stays open showing the refreshed problems.
void TCustomForceDialog::done(int AResult) {
  if (AResult == QDialog::Accepted) {
    // An edit still being typed in is applied first, as leaving it would.
    for (int F = 0; F < cffCount; ++F) {
      const auto Field = static_cast<TCustomForceField>(F);
      if (GetEdit(Field)->hasFocus()) {
        FModel.LeaveField(Field);
        ShowModel();
      }
    }
    if (!FModel.IsOkEnabled())
      return;
  }
  QDialog::done(AResult);
}

// The model is applied to ACustomForce and, through ASegments, to the segments only after OK, so a
// cancelled or closed dialog leaves both untouched.
bool TCustomForceDialog::Execute(QWidget* AParent, const QString& ACaption,
                                 TCustomForceData& ACustomForce, const TConvertDataFactory& AUnits,
                                 TGlobalMode AMode, std::vector<TCustomForceSegment> ASegmentList,
                                 const TSegmentDataEnumerator& ASegments) {
  TCustomForceDialog Dialog(AUnits, AParent);
  Dialog.SetUp(ACaption, ACustomForce, AMode, std::move(ASegmentList));
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  Dialog.GetModel().ApplyTo(ACustomForce, ASegments);
  return true;
}

// Any element number other than 2 selects element 1. The element is written only inside
// AWorkspace.Edit, after OK. An exception from setup, the dialog or the edit becomes a warning box
// and false.
bool TCustomForceDialog::ExecuteOnDesign(QWidget* AParent, TDesignWorkspace& AWorkspace,
                                         int AElement) {
  try {
    TGlobData& Design = AWorkspace.GetGlobData();
    TSegmentFactory& Factory = AWorkspace.GetFactory();
    TCustomForceData& Element = AElement == 2 ? Design.GetCustomForce2() : Design.GetCustomForce1();
    const int Number = AElement == 2 ? 2 : 1;
    const QString Caption = QStringLiteral("Custom %1 #%2 Configuration")
                                .arg(Design.GetMode() == gmodRotary ? QStringLiteral("Torque")
                                                                    : QStringLiteral("Force"))
                                .arg(Number);
    TCustomForceDialog Dialog(AWorkspace.GetUnits(), AParent);
    Dialog.SetUp(Caption, Element, Design.GetMode(),
                 MakeCustomForceSegments(Factory, Design, Element.GetSegmentFlagIndex()));
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    AWorkspace.Edit(Number == 2 ? EditCaption::CustomForce2 : EditCaption::CustomForce1, [&] {
      Dialog.GetModel().ApplyTo(Element, Factory.GetSegmentDataEnumerator());
    });
    return true;
  } catch (const std::exception& E) {
    ShowWarningBox(AParent, ToQString(E.what()));
    return false;
  }
}

} // namespace strovia
