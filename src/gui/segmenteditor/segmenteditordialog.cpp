/*
 * Presents a TSegmentEditorModel as a two-page form. Most edits, combo choices and check boxes go
 * to the model first, and ShowModel then rewrites the whole form from it, so the form mirrors the
 * model after each change. FShowing marks these programmatic writes so that the comment handler
 * and the page guard ignore them. done lets OK close the dialog only when the model accepts;
 * otherwise it jumps to the first problem. Execute wraps the dialog and hands the result to the
 * workspace.
 */
#include "gui/segmenteditor/segmenteditordialog.h"

#include "drawing/textcodec.h"
#include "gui/common/editorfieldview.h"
#include "gui/customforce/datapointsdialog.h"
#include "ui_segmenteditordialog.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, outside any
// namespace.
static void InitSegmentEditorResources() {
  // Must run before any ":/segmenteditor" SVG path is loaded; the constructor calls it first.
  Q_INIT_RESOURCE(segmenteditor);
}

namespace strovia {
namespace {

// Renders at the device pixel ratio and tags the pixmap with it: a 96 x 48 picture at ratio 2 is
// painted on 192 x 96 pixels but laid out as 96 x 48.
QPixmap SvgPixmap(const QString& APath, const QSize& ASize, qreal ARatio) {
  QSvgRenderer Renderer(APath);
  QPixmap Pixmap(ASize * ARatio);
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  Renderer.render(&P);
  P.end();
  Pixmap.setDevicePixelRatio(ARatio);
  return Pixmap;
}

// The fourth parameter's title with an accelerator on its first letter.
QString Par4Label(const std::string& ATitle) {
  // An empty title gives an empty label. A title starting with "Scale" is replaced wholly by a
  // fixed label whose accelerator is on "%". Any other title gets "&" before its first character.
  if (ATitle.empty())
    return QString();
  if (ATitle.rfind("Scale", 0) == 0)
    return QStringLiteral("Scale [&%]:");
  return QLatin1Char('&') + ToQString(ATitle);
}

} // namespace

TSegmentEditorDialog::TSegmentEditorDialog(const TConvertDataFactory& AUnits,
                                           const std::vector<TCurveType2>& ARegistry,
                                           QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TSegmentEditorDialog>()), FUnits(AUnits),
      FModel(AUnits, ARegistry) {
  InitSegmentEditorResources();
  FUi->setupUi(this);
  for (int I = 0; I < FModel.GetLawCount(); ++I)
    FUi->LawCombo->addItem(ToQString(FModel.GetLawName(I)));
  for (TSpringType T :
       {TSpringType::sptNone, TSpringType::sptNormal, TSpringType::sptLeft, TSpringType::sptRight})
    FUi->SpringTypeCombo->addItem(ToQString(GetSpringTypeCaption(T)), static_cast<int>(T));
  RunDataPoints = [](TDataPointsDlg& ADialog) { return ADialog.exec() == QDialog::Accepted; };
  IsCtrlHeld = [] { return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0; };

  // One handler per field; this relies on the TSegEditField values 0 to sefCount-1 following
  // GetEdit's table.
  for (int F = 0; F < sefCount; ++F) {
    const auto Field = static_cast<TSegEditField>(F);
    connect(GetEdit(Field), &QLineEdit::textEdited, this, [this, Field](const QString& AText) {
      FModel.EditField(Field, FromQString(AText));
      ShowModel();
    });
  }
  connect(FUi->LawCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.ChangeLaw(AIndex);
    ShowModel();
  });
  connect(FUi->SpringTypeCombo, &QComboBox::activated, this, [this](int AIndex) {
    // The item data holds the enum value, so the choice does not depend on the row order set up in
    // the constructor.
    FModel.SetSpringType(static_cast<TSpringType>(FUi->SpringTypeCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  connect(FUi->CustomForce1Box, &QCheckBox::clicked, this, [this](bool AChecked) {
    FModel.SetCustomForceChecked(0, AChecked);
    ShowModel();
  });
  connect(FUi->CustomForce2Box, &QCheckBox::clicked, this, [this](bool AChecked) {
    FModel.SetCustomForceChecked(1, AChecked);
    ShowModel();
  });
  // Name edits go to the model without ShowModel, so typing a caption does not rewrite the form.
  connect(FUi->NameEdit, &QLineEdit::textEdited, this,
          [this](const QString& AText) { FModel.SetCaption(FromQString(AText)); });
  // setPlainText in SetUp also emits textChanged; FShowing filters that out, so loading a segment
  // does not write its comment back.
  connect(FUi->CommentEdit, &QPlainTextEdit::textChanged, this, [this] {
    if (!FShowing)
      FModel.SetComment(FromQString(FUi->CommentEdit->toPlainText()));
  });
  // Holding Ctrl while clicking "Data..." edits the extra force per sample instead of the
  // positions.
  connect(FUi->DataButton, &QPushButton::clicked, this, [this] { EditData(IsCtrlHeld()); });
  connect(FUi->Pages, &QTabWidget::currentChanged, this, &TSegmentEditorDialog::PageChanged);
  connect(FUi->ProblemList, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* AItem) { FocusProblem(FUi->ProblemList->row(AItem)); });
  connect(FUi->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FUi->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TSegmentEditorDialog::~TSegmentEditorDialog() = default;

QLineEdit* TSegmentEditorDialog::GetEdit(TSegEditField AField) const {
  // The order must follow TSegEditField; a field outside 0 to sefCount-1 gives null.
  QLineEdit* const Edits[sefCount] = {
      FUi->DurationEdit,       FUi->StrokeEdit,
      FUi->SpeedEdit,          FUi->AccelerationEdit,
      FUi->DecelerationEdit,   FUi->Par4Edit,
      FUi->MassEdit,           FUi->ForceEdit,
      FUi->DryFrictionEdit,    FUi->ViscousFrictionEdit,
      FUi->SpringPositionEdit, FUi->SpringForceEdit,
      FUi->SpringConstantEdit,
  };
  return AField >= 0 && AField < sefCount ? Edits[AField] : nullptr;
}

void TSegmentEditorDialog::SetUp(const TSegmentData& AData, bool AAdding,
                                 const TSegmentEditorContext& AContext) {
  FModel.Open(AData, AAdding, AContext);
  FShowing = true;
  FUi->NameEdit->setText(ToQString(FModel.GetCaption()));
  FUi->CommentEdit->setPlainText(ToQString(FModel.GetComment()));
  FUi->Pages->setCurrentIndex(0);
  // setCurrentIndex emits no change when page 0 is already current, so FPage is set here directly.
  FPage = 0;
  FShowing = false;
  ShowModel();
  GetEdit(sefDuration)->setFocus();
}

void TSegmentEditorDialog::ShowModel() {
  // The setters below may fire the form's own signals; FShowing keeps PageChanged and the comment
  // handler from treating them as user input.
  FShowing = true;
  setWindowTitle(ToQString(FModel.GetDialogCaption()));
  FUi->LawCombo->setCurrentIndex(FModel.GetLawIndex());
  FUi->DataButton->setVisible(FModel.GetSetup().ShowBt);
  for (int F = 0; F < sefCount; ++F) {
    const auto Field = static_cast<TSegEditField>(F);
    ShowEditorField(*GetEdit(Field), FModel.GetField(Field));
  }
  FUi->StrokeLabel->setText(ToQString(FModel.GetFieldLabel(sefStroke)));
  FUi->Par4Label->setText(Par4Label(FModel.GetSetup().P4Title));
  FUi->Par4Label->setVisible(FModel.GetSetup().ShowP4);
  FUi->MassLabel->setText(ToQString(FModel.GetFieldLabel(sefMass)));
  FUi->ForceLabel->setText(ToQString(FModel.GetFieldLabel(sefForce)));
  FUi->SpringForceLabel->setText(ToQString(FModel.GetFieldLabel(sefSpringForce)));

  FUi->StartTimeLabel->setText(ToQString(FModel.GetStartTimeText()));
  FUi->EndTimeLabel->setText(ToQString(FModel.GetEndTimeText()));
  FUi->StartPositionLabel->setText(ToQString(FModel.GetStartPositionText()));
  FUi->EndPositionLabel->setText(ToQString(FModel.GetEndPositionText()));
  const TSegmentEditorContext& C = FModel.GetContext();
  const QString Global = QStringLiteral("Global: %1");
  FUi->GlobalMassLabel->setText(Global.arg(ToQString(C.LoadMassText)));
  FUi->GlobalForceLabel->setText(Global.arg(ToQString(C.LoadForceText)));
  FUi->GlobalDryFrictionLabel->setText(Global.arg(ToQString(C.LoadDryFrictionText)));
  FUi->GlobalViscousFrictionLabel->setText(Global.arg(ToQString(C.LoadViscousFrictionText)));
  FUi->Spring1Label->setText(QStringLiteral("Spring #1: ") + ToQString(C.Spring1Text));
  FUi->Spring2Label->setText(QStringLiteral("Spring #2: ") + ToQString(C.Spring2Text));
  FUi->SpringTypeCombo->setCurrentIndex(
      FUi->SpringTypeCombo->findData(static_cast<int>(FModel.GetSpringType())));
  QCheckBox* const Boxes[2] = {FUi->CustomForce1Box, FUi->CustomForce2Box};
  for (int K = 0; K < 2; ++K) {
    QString Caption = ToQString(FModel.GetCustomForceCaption(K));
    // Moves the accelerator onto the number, so a caption containing "#2" gets "#&2" and Alt+2
    // toggles the second box.
    Caption.replace(QStringLiteral("#%1").arg(K + 1), QStringLiteral("#&%1").arg(K + 1));
    Boxes[K]->setText(Caption);
    Boxes[K]->setChecked(FModel.IsCustomForceChecked(K));
  }

  const qreal Ratio = devicePixelRatioF();
  // Pictures are rendered again only when the image index or the mode changes. Both caches start
  // at -1, so the first call loads them for any non-negative index or mode.
  if (FModel.GetSpringImageIndex() != FSpringImage) {
    FSpringImage = FModel.GetSpringImageIndex();
    FUi->SpringPicture->setPixmap(
        SvgPixmap(QStringLiteral(":/segmenteditor/pictures/spring%1.svg").arg(FSpringImage),
                  QSize(96, 48), Ratio));
  }
  if (FModel.GetMode() != FDirectionMode) {
    FDirectionMode = FModel.GetMode();
    FUi->DirectionPicture->setPixmap(
        SvgPixmap(FDirectionMode == gmodRotary
                      ? QStringLiteral(":/segmenteditor/pictures/direction_rotary.svg")
                      : QStringLiteral(":/segmenteditor/pictures/direction_linear.svg"),
                  QSize(80, 56), Ratio));
  }
  FUi->Preview->SetPreview(FModel.GetPreview(), FModel.GetMode(), &FUnits);

  FUi->ProblemList->clear();
  for (const TSegEditProblem& P : FModel.GetProblems())
    FUi->ProblemList->addItem(ToQString(P.Text));
  // The OK button follows the model, and done still asks the model to Accept before closing.
  FUi->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(FModel.IsOkEnabled());
  FShowing = false;
}

void TSegmentEditorDialog::PageChanged(int AIndex) {
  // Programmatic page changes are only recorded.
  if (FShowing) {
    FPage = AIndex;
    return;
  }
  // A user switch that the model refuses is undone by restoring FPage under FShowing, so the
  // restore does not re-enter this check.
  if (!FModel.CanSwitchPage()) {
    // Back to the page with the failing edit.
    FShowing = true;
    FUi->Pages->setCurrentIndex(FPage);
    FShowing = false;
    QApplication::beep();
    return;
  }
  FPage = AIndex;
}

void TSegmentEditorDialog::FocusProblem(int ARow) {
  const auto& Problems = FModel.GetProblems();
  if (ARow < 0 || ARow >= static_cast<int>(Problems.size()))
    return;
  const TSegEditProblem& P = Problems[static_cast<std::size_t>(ARow)];
  QWidget* Target = nullptr;
  // A problem names either an edit field (FieldId >= 0) or custom force 0 or 1; any other problem
  // has no target and is ignored.
  if (P.FieldId >= 0)
    Target = GetEdit(static_cast<TSegEditField>(P.FieldId));
  else if (P.CustomForce == 0)
    Target = FUi->CustomForce1Box;
  else if (P.CustomForce == 1)
    Target = FUi->CustomForce2Box;
  if (Target == nullptr)
    return;
  // Widgets inside CurvePage are on page 0; all others are on page 1.
  const int Page = FUi->CurvePage->isAncestorOf(Target) ? 0 : 1;
  // The switch is made under FShowing, so it bypasses CanSwitchPage and can leave a page with a
  // failing edit to reach the problem.
  FShowing = true;
  FUi->Pages->setCurrentIndex(Page);
  FPage = Page;
  FShowing = false;
  Target->setFocus();
}

void TSegmentEditorDialog::EditData(bool AExtraForces) {
  TDataPointsDlg Dialog(FUnits, this);
  // The same flag picks the setup, the data and, on OK, the target in the model.
  Dialog.Setup(FModel.GetDataPointsSetup(AExtraForces));
  Dialog.SetDataPoints(FModel.GetDataPoints(AExtraForces));
  if (AExtraForces)
    Dialog.setWindowTitle(QStringLiteral("Data Points (extra force per sample)"));
  if (!RunDataPoints(Dialog))
    return;
  FModel.SetDataPoints(AExtraForces, Dialog.GetDataPoints());
  ShowModel();
}

void TSegmentEditorDialog::done(int AResult) {
  if (AResult == QDialog::Accepted) {
    // A refused accept keeps the dialog open, shows the refreshed problems and focuses the first
    // one; FocusProblem ignores row 0 when the list is empty.
    if (!FModel.Accept()) {
      ShowModel();
      FocusProblem(0);
      return;
    }
  } else {
    // Any result other than Accepted, including closing the window, goes through Cancel before the
    // dialog closes.
    FModel.Cancel();
  }
  QDialog::done(AResult);
}

bool TSegmentEditorDialog::Execute(QWidget* AParent, TDesignWorkspace& AWorkspace,
                                   int ASelectedSegment, bool AAdding) {
  try {
    const TGlobData& Design = AWorkspace.GetGlobData();
    const TSegmentFactory& Factory = AWorkspace.GetFactory();
    // The result is read from this dialog's model, so it is used below while the dialog is still
    // in scope.
    TSegmentEditorDialog Dialog(AWorkspace.GetUnits(), Factory.GetCurveList(), AParent);
    Dialog.SetUp(MakeSegmentEditorStart(Factory, Design.GetMode(), ASelectedSegment, AAdding),
                 AAdding, MakeSegmentEditorContext(Design, AWorkspace.GetUnits()));
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    if (AAdding)
      AWorkspace.InsertSegment(ASelectedSegment, Dialog.GetResult());
    else
      AWorkspace.EditSegment(ASelectedSegment, Dialog.GetResult());
    return true;
  } catch (const std::exception& E) {
    ShowWarningBox(AParent, ToQString(E.what()));
    return false;
  }
}

} // namespace strovia
