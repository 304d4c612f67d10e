/*
 * Keeps all dialog state in a TLevitorConfigModel and mirrors it in the widgets. Each user action
 * calls one model setter and then ShowModel, which rebuilds every combo, box, edit, problem line
 * and the OK button from the model. While ShowModel writes, FShowing is raised so that handlers
 * for signals that also fire on programmatic changes do not feed the shown values back into the
 * model. In the advanced view, UpdateSchematic draws a sketch from the motor and Levitor layout
 * pictures, which Picture decodes once per name. SetConfig must run before exec, GetConfig reads
 * the edited copy afterwards, and done keeps the dialog open while the model refuses OK.
 */
#include "gui/levitor/levitorconfigdialog.h"

#include "analysis/editors/levitorschematic.h"
#include "data/layoutconfig.h"
#include "data/layoutdata.h"
#include "data/layoutdatamanager.h"
#include "data/lvtautopositioning.h"
#include "data/lvtcharpoint.h"
#include "data/lvtdata.h"
#include "data/motcharpoint.h"
#include "drawing/textcodec.h"
#include "gui/common/editorfieldview.h"
#include "ui_levitorconfigdialog.h"
#include "workspace/designworkspace.h"

#include <QScreen>

namespace strovia {
namespace {

// The option captions with their accelerator.
QString WithAccelerator(const std::string& ACaption, const QString& AWord, int AAt) {
  QString Text = ToQString(ACaption);
  const int Index = Text.indexOf(AWord);
  // The '&' goes AAt characters into the first occurrence of AWord. For example, with "Moving"
  // found at index 4 and AAt 5, it is inserted at index 9, before the 'g'. A caption without AWord
  // is returned with no accelerator.
  if (Index >= 0)
    Text.insert(Index + AAt, QLatin1Char('&'));
  return Text;
}

} // namespace

TLevitorConfigDialog::TLevitorConfigDialog(const TConvertDataFactory& AUnits,
                                           const TLevitorCatalog& ACatalog, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TLevitorConfigDialog>()), FUnits(AUnits),
      FCatalog(ACatalog), FModel(AUnits, *ACatalog.Tree, ACatalog.Default) {
  FUi->setupUi(this);
  // Each item carries its enum value as data, so ShowModel can select it with findData and the
  // handlers read itemData instead of relying on the row. These loops assume each enum range is
  // contiguous from its first to its last constant.
  for (int M = lvtApGravity; M <= lvtApAbsolute; ++M)
    FUi->ModeCombo->addItem(ToQString(GetLvtAutoPositioningCaption(M)), M);
  for (int P = lvcPosMin; P <= lvcNegMax; ++P)
    FUi->LvtRefCombo->addItem(ToQString(GetLvtCharPointCaption(P)), P);
  for (int P = mcpExtMin; P <= mcpExtMax; ++P)
    FUi->MotRefCombo->addItem(ToQString(GetMotCharPointCaption(P)), P);
  FUi->Schematic->SetFitToWidget(true);

  connect(FUi->FamilyCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.ChooseFamily(AIndex);
    ShowModel();
  });
  connect(FUi->TypeCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.ChooseType(AIndex);
    ShowModel();
  });
  // valueChanged also fires when ShowModel calls setValue. The FShowing guard stops that echo from
  // calling SetCount and re-entering ShowModel.
  connect(FUi->CountSpin, &QSpinBox::valueChanged, this, [this](int AValue) {
    if (FShowing)
      return;
    FModel.SetCount(AValue);
    ShowModel();
  });
  connect(FUi->ModeCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.SetPositioningMode(
        static_cast<TLvtAutoPositioning>(FUi->ModeCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  connect(FUi->LvtRefCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.SetLvtCharPoint(static_cast<TLvtCharPoint>(FUi->LvtRefCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  connect(FUi->MotRefCombo, &QComboBox::activated, this, [this](int AIndex) {
    FModel.SetMotCharPoint(static_cast<TMotCharPoint>(FUi->MotRefCombo->itemData(AIndex).toInt()));
    ShowModel();
  });
  // The same box-to-id table appears in ShowModel; the pairs in both places must match for a box
  // to show the state it sets.
  const std::pair<QCheckBox*, TLevitorBox> Boxes[] = {
      {FUi->MassBox, lbAddMovingMass},
      {FUi->FrictionBox, lbAddFriction},
      {FUi->AdvancedBox, lbShowAdvanced},
      {FUi->CompPosInputBox, lbCompPosInput},
      {FUi->StatorInputBox, lbStatorInput},
      {FUi->SliderInputBox, lbSliderInput},
      {FUi->ReversedSliderBox, lbReversedSlider},
      {FUi->NegativeDirectionBox, lbNegativeDirection},
      {FUi->CrossCoupledBox, lbCrossCoupled},
  };
  for (const auto& [Box, Id] : Boxes)
    connect(Box, &QCheckBox::clicked, this, [this, Id = Id](bool AChecked) {
      FModel.SetChecked(Id, AChecked);
      ShowModel();
    });
  for (int F = 0; F < lfCount; ++F) {
    const auto Field = static_cast<TLevitorField>(F);
    QLineEdit* Edit = GetEdit(Field);
    // textEdited fires only for typing, not for setText, so every keystroke reaches the model
    // without a guard.
    connect(Edit, &QLineEdit::textEdited, this, [this, Field](const QString& AText) {
      FModel.EditField(Field, FromQString(AText));
      ShowModel();
    });
    // editingFinished can arrive while ShowModel changes the widgets, for example when focus
    // leaves an edit being disabled, so it is ignored then.
    connect(Edit, &QLineEdit::editingFinished, this, [this, Field] {
      if (FShowing)
        return;
      FModel.LeaveField(Field);
      ShowModel();
    });
  }
  connect(FUi->OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TLevitorConfigDialog::~TLevitorConfigDialog() = default;

QLineEdit* TLevitorConfigDialog::GetEdit(TLevitorField AField) const {
  switch (AField) {
  case lfRefPos:
    return FUi->RefPosEdit;
  case lfPriOffset:
    return FUi->PriOffsetEdit;
  case lfSecOffset:
    return FUi->SecOffsetEdit;
  case lfSysOffset:
    return FUi->SysOffsetEdit;
  case lfCompPos:
    return FUi->CompPosEdit;
  // lfCount only counts the fields; it maps to no edit. Callers loop below it and use the result
  // without a null check.
  case lfCount:
    break;
  }
  return nullptr;
}

void TLevitorConfigDialog::SetConfig(const TLvtConfig& AConfig,
                                     const TLevitorDialogContext& AContext,
                                     const TLayoutConfig* AMotLayoutConfig) {
  FMotLayout = AMotLayoutConfig;
  FModel.SetConfig(AConfig, AContext);
  // Cleared so that the next ShowModel sizes the dialog for this configuration's view.
  FSized = false;
  ShowModel();
}

void TLevitorConfigDialog::ShowModel() {
  FShowing = true;
  // The family and type lists are rebuilt on every call because a model change, such as a new
  // family, can change them; the current index is set only after filling.
  FUi->FamilyCombo->clear();
  for (const TLevitorListEntry& E : FModel.GetFamilies())
    FUi->FamilyCombo->addItem(ToQString(E.Caption));
  FUi->FamilyCombo->setCurrentIndex(FModel.GetFamilyIndex());
  FUi->TypeCombo->clear();
  for (const TLevitorListEntry& E : FModel.GetTypes())
    FUi->TypeCombo->addItem(ToQString(E.Caption));
  FUi->TypeCombo->setCurrentIndex(FModel.GetTypeIndex());
  FUi->TypeCombo->setEnabled(FModel.IsTypeListEnabled());
  FUi->CountSpin->setValue(FModel.GetCount());
  // findData gives -1 when the model's value is not among the items, which leaves the combo with
  // no selection.
  FUi->ModeCombo->setCurrentIndex(FUi->ModeCombo->findData(FModel.GetPositioningMode()));
  FUi->LvtRefCombo->setCurrentIndex(FUi->LvtRefCombo->findData(FModel.GetLvtCharPoint()));
  FUi->LvtRefCombo->setEnabled(FModel.IsLvtCharPointEnabled());
  FUi->MotRefCombo->setCurrentIndex(FUi->MotRefCombo->findData(FModel.GetMotCharPoint()));

  const std::pair<QCheckBox*, TLevitorBox> Boxes[] = {
      {FUi->MassBox, lbAddMovingMass},
      {FUi->FrictionBox, lbAddFriction},
      {FUi->AdvancedBox, lbShowAdvanced},
      {FUi->CompPosInputBox, lbCompPosInput},
      {FUi->StatorInputBox, lbStatorInput},
      {FUi->SliderInputBox, lbSliderInput},
      {FUi->ReversedSliderBox, lbReversedSlider},
      {FUi->NegativeDirectionBox, lbNegativeDirection},
      {FUi->CrossCoupledBox, lbCrossCoupled},
  };
  for (const auto& [Box, Id] : Boxes) {
    Box->setChecked(FModel.IsChecked(Id));
    Box->setEnabled(FModel.IsBoxEnabled(Id));
  }
  // The captions come from the model and may change, so the accelerators are inserted again on
  // each call.
  FUi->MassBox->setText(
      WithAccelerator(FModel.GetBoxCaption(lbAddMovingMass), QStringLiteral("Moving"), 5));
  FUi->FrictionBox->setText(
      WithAccelerator(FModel.GetBoxCaption(lbAddFriction), QStringLiteral("Friction"), 1));
  for (int F = 0; F < lfCount; ++F)
    ShowEditorField(*GetEdit(static_cast<TLevitorField>(F)),
                    FModel.GetField(static_cast<TLevitorField>(F)));

  FUi->ProblemList->clear();
  for (const auto& P : FModel.GetProblems())
    FUi->ProblemList->addItem(ToQString(P.Text));
  // The problem list takes space only while the model reports problems.
  FUi->ProblemList->setVisible(FUi->ProblemList->count() > 0);
  FUi->OkButton->setEnabled(FModel.IsOkEnabled());

  const bool Advanced = FModel.IsAdvancedView();
  FUi->AdvancedPanel->setVisible(Advanced);
  FUi->Schematic->setVisible(Advanced);
  if (Advanced)
    UpdateSchematic();
  // Resizes only on the first show after SetConfig or when the advanced view is toggled, so a size
  // the user chose otherwise stays.
  if (!FSized || Advanced != FLastAdvanced)
    UpdateSizeForView();
  FLastAdvanced = Advanced;
  FShowing = false;
}

void TLevitorConfigDialog::UpdateSizeForView() {
  FSized = true;
  // 860 x 670 and 418 x 310 at 96 dpi, never smaller than the controls need.
  const double Dpi = logicalDpiX() > 0 ? logicalDpiX() / 96.0 : 1.0;
  // At a logical dpi of 144, Dpi is 1.5 and the advanced size becomes 1290 x 1005.
  const QSize Wanted = FModel.IsAdvancedView() ? QSize(860, 670) : QSize(418, 310);
  // Activating the layout first makes minimumSizeHint account for the panels just shown or hidden.
  layout()->activate();
  setMinimumSize(minimumSizeHint());
  resize(QSize(static_cast<int>(Wanted.width() * Dpi), static_cast<int>(Wanted.height() * Dpi))
             .expandedTo(minimumSizeHint()));
}

// An empty name gives a null image and is not cached.
QImage TLevitorConfigDialog::Picture(const std::string& AName, const std::string& ABytes) {
  if (AName.empty())
    return QImage();
  const QString Key = ToQString(AName);
  // The cache is keyed by name alone, so ABytes passed for an already cached name is ignored. A
  // picture that failed to decode is cached as a null image and is not retried.
  const auto Cached = FPictureCache.constFind(Key);
  if (Cached != FPictureCache.constEnd())
    return *Cached;
  std::string Bytes = ABytes;
  // The catalogue's archive is read only when the caller supplies no bytes.
  if (Bytes.empty() && FCatalog.Layouts != nullptr && FCatalog.Layouts->HasImage(AName))
    Bytes = FCatalog.Layouts->LoadImage(AName);
  QImage Image;
  if (!Bytes.empty() && Image.loadFromData(reinterpret_cast<const uchar*>(Bytes.data()),
                                           static_cast<int>(Bytes.size()))) {
    // Layout pictures mark their background in magenta.
    Image = Image.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Image.height(); ++Y) {
      // After the conversion to ARGB32 each pixel is one QRgb. The 0xFFFFFF mask drops alpha, so
      // every magenta pixel becomes fully transparent whatever its alpha.
      auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
      for (int X = 0; X < Image.width(); ++X)
        if ((Line[X] & 0xFFFFFF) == 0xFF00FF)
          Line[X] = qRgba(0, 0, 0, 0);
    }
  }
  FPictureCache.insert(Key, Image);
  return Image;
}

TSchematicPicture TLevitorConfigDialog::PictureInfo(const QImage& AImage, double ARefX,
                                                    double AAxisY) const {
  TSchematicPicture P;
  // A null image leaves P as default-constructed, with Present not set.
  if (AImage.isNull())
    return P;
  P.Present = true;
  P.Width = AImage.width();
  P.Height = AImage.height();
  P.RefX = ARefX;
  P.AxisY = AAxisY;
  return P;
}

void TLevitorConfigDialog::UpdateSchematic() {
  TLevitorSchematicInput In;
  In.MotCharPoint = FModel.GetMotCharPoint();
  In.LvtCharPoint = FModel.GetLvtCharPoint();
  In.MovingPart = FModel.GetMovingPart();
  QMap<int, QImage> Images;
  // Motor pictures are added only when a motor layout configuration with layout data was given;
  // otherwise the motor entries of In stay default and Images has no motor keys.
  if (FMotLayout != nullptr && FMotLayout->GetLayoutData() != nullptr) {
    const TLayoutData& L = *FMotLayout->GetLayoutData();
    const QImage Stator = Picture(FMotLayout->GetPriImageName(), FMotLayout->GetPriImage());
    const QImage Slider = Picture(FMotLayout->GetSecImageName(), FMotLayout->GetSecImage());
    In.MotStator = PictureInfo(Stator, L.GetPriPixRefFront().X, L.GetPriPixVertRef());
    In.MotSlider = PictureInfo(Slider, L.GetSecPixRefFront().X, L.GetSecPixVertRef());
    Images.insert(lsiMotStator, Stator);
    Images.insert(lsiMotSlider, Slider);
  }
  // The Levitor layout is taken from the model's working copy, so the sketch follows the family
  // and type currently chosen.
  const TLvtData* Levitor = FModel.GetWorkingCopy().LvtData;
  if (Levitor != nullptr && Levitor->GetLayout() != nullptr) {
    const TLayoutData& L = *Levitor->GetLayout();
    const QImage Stator = Picture(L.GetPriImageName());
    const QImage Slider = Picture(L.GetSecImageName());
    In.LvtStator = PictureInfo(Stator, L.GetPriPixRefFront().X, L.GetPriPixVertRef());
    In.LvtSlider = PictureInfo(Slider, L.GetSecPixRefFront().X, L.GetSecPixVertRef());
    Images.insert(lsiLvtStator, Stator);
    Images.insert(lsiLvtSlider, Slider);
  }
  FUi->Schematic->SetImages(std::move(Images));
  FUi->Schematic->SetSketch(MakeLevitorSchematic(In));
}

void TLevitorConfigDialog::done(int AResult) {
  if (AResult == QDialog::Accepted) {
    // An edit still being typed in is applied first, as leaving it would.
    for (int F = 0; F < lfCount; ++F) {
      const auto Field = static_cast<TLevitorField>(F);
      if (GetEdit(Field)->hasFocus()) {
        FModel.LeaveField(Field);
        ShowModel();
      }
    }
    // When committing the focused edit makes the configuration invalid, the dialog stays open with
    // the problems shown. Any result other than Accepted passes straight to QDialog::done.
    if (!FModel.IsOkEnabled())
      return;
  }
  QDialog::done(AResult);
}

bool TLevitorConfigDialog::Execute(QWidget* AParent, const TConvertDataFactory& AUnits,
                                   const TLevitorCatalog& ACatalog, TLvtConfig& AConfig,
                                   const TLevitorDialogContext& AContext,
                                   const TLayoutConfig* AMotLayoutConfig) {
  TLevitorConfigDialog Dialog(AUnits, ACatalog, AParent);
  Dialog.SetConfig(AConfig, AContext, AMotLayoutConfig);
  // AConfig is written only after OK; on Cancel it is left untouched.
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  Dialog.GetConfig(AConfig);
  return true;
}

TLevitorCatalog TLevitorConfigDialog::CatalogOf(const TDesignWorkspace& AWorkspace) {
  // The returned catalogue points into the workspace's file manager and is usable only while that
  // manager exists.
  const TDataFileManager& Files = AWorkspace.GetCatalog().GetFiles();
  return {&Files.GetLvtTree(), Files.GetLvtData().GetDefault(), &Files.GetLayoutDataManager()};
}

bool TLevitorConfigDialog::ExecuteOnDesign(QWidget* AParent, TDesignWorkspace& AWorkspace) {
  try {
    TGlobData& Design = AWorkspace.GetGlobData();
    TLevitorConfigDialog Dialog(AWorkspace.GetUnits(), CatalogOf(AWorkspace), AParent);
    Dialog.SetConfig(Design.GetLvtConfig(),
                     MakeLevitorDialogContext(Design, AWorkspace.GetFactory()),
                     &Design.GetLayoutConfig());
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    // The dialog fills a separate TLvtConfig, and the design's configuration is assigned only
    // inside AWorkspace.Edit under the Levitor caption.
    TLvtConfig Result;
    Dialog.GetConfig(Result);
    AWorkspace.Edit(EditCaption::Levitor, [&] { Design.GetLvtConfig().Assign(Result); });
    return true;
  } catch (const std::exception& E) {
    ShowWarningBox(AParent, ToQString(E.what()));
    return false;
  }
}

} // namespace strovia
