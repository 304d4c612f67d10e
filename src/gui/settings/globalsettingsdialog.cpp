/*
 * A Qt dialog that edits a design's global settings by mirroring a settings model (FModel) that
 * holds all values, checks and problems. ConnectControls wires every widget so that a user edit
 * goes to the model inside Guarded, which shows any std::exception as a message box, and is
 * followed by Refresh, which rereads the model's view and rewrites every widget. Open must load
 * the model and set FOpen before Refresh does anything; Execute runs the dialog modally and
 * returns what accept took from the model. FRefreshing marks the time when Refresh itself is
 * changing widgets, so handlers whose signals also fire on programmatic changes ignore them.
 * FocusControl switches page and focus through TEditFieldAction and three local adapters;
 * FitToScreen sizes the dialog once on first show, and GrowToContent only enlarges it afterwards.
 */
#include "gui/settings/globalsettingsdialog.h"

#include "analysis/listaction.h"
#include "data/componentcatalog.h"
#include "data/elecdata.h"
#include "data/mottreemanager.h"
#include "drawing/textcodec.h"
#include "gui/configurations/framedialog.h"
#include "gui/configurations/motorframe.h"
#include "gui/motorselection/motorselectiondialog.h"
#include "gui/settings/referenceimage.h"
#include "ui_globalsettingsdialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <exception>
#include <numbers>

namespace strovia {
namespace {

// TEditFieldAction's view of the dialog: its tab pages and one control.
class TTabPages final : public IPageControl {
public:
  // Holds a reference only, so an instance must not outlive the tab widget; FocusControl keeps it
  // on the stack for a single action.
  explicit TTabPages(QTabWidget& ATabs) : FTabs(ATabs) {}
  int GetPageCount() const override { return FTabs.count(); }
  int GetActivePageIndex() const override { return FTabs.currentIndex(); }
  void SetActivePageIndex(int AIndex) override { FTabs.setCurrentIndex(AIndex); }

private:
  QTabWidget& FTabs;
};

// Hands TEditFieldAction one widget to focus; the tab widget serves as the reference for
// visibility, so a control on a hidden page or hidden by the mode reports that it cannot take
// focus.
class TWidgetFocus final : public IFocusControl {
public:
  TWidgetFocus(QWidget& AWidget, QWidget& APages) : Widget(AWidget), FPages(APages) {}
  // Only on the active page (the others are hidden) and where the mode
  // shows it.
  bool CanFocus() const override { return Widget.isEnabled() && Widget.isVisibleTo(&FPages); }
  // Public so that TFocusTarget can read the chosen widget back after the action.
  QWidget& Widget;

private:
  QWidget& FPages;
};

// Records the control the action wants focused instead of focusing it, so FocusControl can apply
// the focus and select text afterwards; Target stays null when the action never calls
// SetActiveControl.
class TFocusTarget final : public IDialogForm {
public:
  void SetActiveControl(IFocusControl& AControl) override {
    // Relies on the action being given only the TWidgetFocus that FocusControl builds.
    Target = &static_cast<TWidgetFocus&>(AControl).Widget;
  }
  // The caller shows the dialog itself.
  void ShowModal() override {}
  QWidget* Target = nullptr;
};

// wtHint falls out of the switch to the information icon, as does any level outside the three
// cases.
QIcon ProblemIcon(const QStyle& AStyle, TWarningType ALevel) {
  switch (ALevel) {
  case wtError:
    return AStyle.standardIcon(QStyle::SP_MessageBoxCritical);
  case wtWarning:
    return AStyle.standardIcon(QStyle::SP_MessageBoxWarning);
  case wtHint:
    break;
  }
  return AStyle.standardIcon(QStyle::SP_MessageBoxInformation);
}

// The ambient label keeps a keyboard shortcut whatever the cooling calls
// its ambient.
QString AmbientLabel(const std::string& AText) {
  // Only the exact default text gets the fixed "b" shortcut; other texts get the "a" of their last
  // "Temperature" as shortcut.
  const std::string Ambient = "Ambient Temperature:";
  if (AText == Ambient)
    return QStringLiteral("Am&bient Temperature:");
  QString Text = ToQString(AText);
  // Example: "Coolant Temperature:" finds "Temperature" at 8, inserts at 14 and yields "Coolant
  // Temper&ature:"; a text without "Temperature" is returned with no shortcut.
  const qsizetype At = Text.lastIndexOf(QStringLiteral("Temperature"));
  if (At >= 0)
    Text.insert(At + 6, QLatin1Char('&')); // "Temper&ature"
  return Text;
}

// A small picture hint: caption, picture and text of the chosen cooling.
class TPictureHint final : public QFrame {
public:
  // The Qt::ToolTip flag makes the frame a borderless popup window above the dialog; as a child of
  // the dialog it is deleted with it.
  explicit TPictureHint(QWidget* AParent) : QFrame(AParent, Qt::ToolTip) {
    setFrameShape(QFrame::Box);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(FCaption = new QLabel(this));
    Layout->addWidget(FPicture = new QLabel(this));
    Layout->addWidget(FText = new QLabel(this));
    QFont Bold = FCaption->font();
    Bold.setBold(true);
    FCaption->setFont(Bold);
    FText->setWordWrap(true);
    FText->setMaximumWidth(360);
  }
  // An empty text or a null image hides its label, and adjustSize fits the frame to the new
  // content before the caller moves and shows it.
  void Set(const QString& ACaption, const QString& AText, const QImage& AImage) {
    FCaption->setText(ACaption);
    FText->setText(AText);
    FText->setVisible(!AText.isEmpty());
    FPicture->setPixmap(QPixmap::fromImage(AImage));
    FPicture->setVisible(!AImage.isNull());
    adjustSize();
  }

private:
  QLabel* FCaption;
  QLabel* FPicture;
  QLabel* FText;
};

} // namespace

// FFieldEdits and FFieldErrors are indexed by TSettingsField and FLists by TSettingsList;
// ConnectControls and Refresh cast the index back to the enum, so the order of each initializer
// must follow that enum.
TGlobalSettingsDialog::TGlobalSettingsDialog(TComponentCatalog& ACatalog,
                                             const TConvertDataFactory& AUnits, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TGlobalSettingsDialog>()), FCatalog(ACatalog),
      FModel(ACatalog, AUnits) {
  // setupUi must come first: the arrays below and ConnectControls read the widgets it creates.
  FUi->setupUi(this);
  auto& U = *FUi;
  // Entry F is the edit for field F, in enum order.
  FFieldEdits = {
      U.editCurveStart,        U.editLoadMass,     U.editExtForce,       U.editDryFriction,
      U.editViscousFriction,   U.editAngle,        U.editSpring1Pos,     U.editSpring2Pos,
      U.editSpring1Force,      U.editSpring2Force, U.editSpring1Const,   U.editSpring2Const,
      U.editExtPower,          U.editRefPos,       U.editAmbTemp,        U.editCableLength,
      U.editCustomCurrent,     U.editCustomGain,   U.editCustomCapacity, U.editCustomLinkVoltMin,
      U.editCustomLinkVoltMax, U.editExtCapacity,  U.editCustomDcVolt,   U.editCustomAc1Volt,
      U.editCustomAc3Volt};
  // Same order as FFieldEdits, so error label F sits beside edit F.
  FFieldErrors = {
      U.errCurveStart,        U.errLoadMass,     U.errExtForce,       U.errDryFriction,
      U.errViscousFriction,   U.errAngle,        U.errSpring1Pos,     U.errSpring2Pos,
      U.errSpring1Force,      U.errSpring2Force, U.errSpring1Const,   U.errSpring2Const,
      U.errExtPower,          U.errRefPos,       U.errAmbTemp,        U.errCableLength,
      U.errCustomCurrent,     U.errCustomGain,   U.errCustomCapacity, U.errCustomLinkVoltMin,
      U.errCustomLinkVoltMax, U.errExtCapacity,  U.errCustomDcVolt,   U.errCustomAc1Volt,
      U.errCustomAc3Volt};
  // Entry L is the combo box for list L, in enum order.
  FLists = {
      U.comboSpring1Type, U.comboSpring2Type, U.comboFrictionType, U.comboSliderMounting,
      U.comboMovingPart,  U.comboCooling,     U.comboKit,          U.comboDrive,
      U.comboSupply,      U.comboBraking,     U.comboCable,        U.comboCustomDefaultSupply};
  // Hidden until Refresh finds a problem for the field.
  for (QLabel* Error : FFieldErrors)
    Error->hide();
  // Wide enough for a value with the longest unit, no wider.
  const int FieldWidth =
      fontMetrics().horizontalAdvance(QStringLiteral("-000000.000 lbf*in/(deg/s)")) + 12;
  for (QLineEdit* Edit : FFieldEdits)
    Edit->setMaximumWidth(FieldWidth);
  // The drive and cable lists show their long texts in full.
  U.comboDrive->view()->setMinimumWidth(457);
  // AdjustToContents sizes the closed combo to its longest item.
  U.comboDrive->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  U.comboCable->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The filter catches Ctrl+Shift clicks on the two labels (drive export), tooltips on the cooling
  // list (picture hint) and input events on the motor button (modifier keys).
  U.labelDrive->installEventFilter(this);
  U.labelMaxOutputCurrentCaption->installEventFilter(this);
  U.comboCooling->installEventFilter(this);
  U.buttonMotor->installEventFilter(this);
  // Enter is OK wherever the focus is; the other buttons take Space.
  U.buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
  // Connected last, because the lambdas index the arrays filled above.
  ConnectControls();
}

TGlobalSettingsDialog::~TGlobalSettingsDialog() = default;

// An empty editor leaves the Levitor button disabled in Refresh and makes EditLevitor return at
// once.
void TGlobalSettingsDialog::SetLevitorEditor(TLevitorEditor AEditor) {
  FLevitorEditor = std::move(AEditor);
}

// An empty editor disables both custom force buttons and makes EditCustomForce return at once.
void TGlobalSettingsDialog::SetCustomForceEditor(TCustomForceEditor AEditor) {
  FCustomForceEditor = std::move(AEditor);
}

// Only forwards to the model.
void TGlobalSettingsDialog::InvalidateComponentData() {
  FModel.InvalidateComponentData();
}

// Catches std::exception only and reports it under the dialog's title; other exception types pass
// through. Whatever the action changed before throwing stays in place, and every caller refreshes
// afterwards.
void TGlobalSettingsDialog::Guarded(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const std::exception& E) {
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(E.what()));
  }
}

void TGlobalSettingsDialog::ConnectControls() {
  auto& U = *FUi;
  // textEdited fires only for user typing, never for Refresh's setText, so displayed values are
  // not fed back into the model.
  for (int F = 0; F < kSettingsFieldCount; ++F)
    connect(FFieldEdits[F], &QLineEdit::textEdited, this, [this, F](const QString& AText) {
      Guarded([&] { FModel.SetFieldText(static_cast<TSettingsField>(F), FromQString(AText)); });
      Refresh();
    });
  // activated fires only on a user choice; RefreshList's setCurrentIndex neither triggers it nor
  // leaks anything else, as signals are blocked there.
  for (int L = 0; L < kSettingsListCount; ++L)
    connect(FLists[L], &QComboBox::activated, this, [this, L](int AIndex) {
      Guarded([&] { FModel.Select(static_cast<TSettingsList>(L), AIndex); });
      Refresh();
    });
  // Each check box paired with the model check it toggles.
  const std::pair<QCheckBox*, TSettingsCheck> Checks[] = {
      {U.checkTolerance, sckSupTolerance},
      {U.checkAddSupCapacitance, sckAddSupCapacitance},
      {U.checkAddMovingMass, sckAddMovingMass},
      {U.checkAddFlangeMass, sckAddFlangeMass},
      {U.checkAddFriction, sckAddFriction},
      {U.checkLevitor, sckLevitorEnabled},
      {U.checkLevitorMass, sckLevitorMass},
      {U.checkLevitorFriction, sckLevitorFriction},
      {U.checkKitMass, sckKitMass},
      {U.checkKitFriction, sckKitFriction},
      {U.checkCustomForce1, sckCustomForce1},
      {U.checkCustomForce2, sckCustomForce2},
      {U.checkCustomThermModel, sckCustomThermModel},
      {U.checkFilterCustomDrive, sckFilterCustomDrive},
      {U.checkFilterCustomDc, sckFilterCustomDc},
      {U.checkFilterCustomAc1, sckFilterCustomAc1},
      {U.checkFilterCustomAc3, sckFilterCustomAc3},
  };
  for (const auto& [Box, Check] : Checks)
    connect(Box, &QCheckBox::clicked, this, [this, Check = Check](bool AChecked) {
      Guarded([&] { FModel.SetCheck(Check, AChecked); });
      Refresh();
    });
  // valueChanged also fires when Refresh calls setValue; without the FRefreshing check, the
  // displayed count would go back to SetNoOfMotors and start another Refresh from inside Refresh.
  connect(U.spinMotorCount, &QSpinBox::valueChanged, this, [this](int AValue) {
    if (FRefreshing)
      return;
    Guarded([&] { FModel.SetNoOfMotors(AValue); });
    Refresh();
  });
  const std::pair<QLineEdit*, TSettingsText> Texts[] = {{U.editInfoTitle, stxInfoTitle},
                                                        {U.editInfoAuthor, stxInfoAuthor},
                                                        {U.editInfoCompany, stxInfoCompany},
                                                        {U.editCustomName, stxCustomDriveName}};
  for (const auto& [Edit, Text] : Texts)
    connect(Edit, &QLineEdit::textEdited, this, [this, Text = Text](const QString& AText) {
      Guarded([&] { FModel.SetText(Text, FromQString(AText)); });
      Refresh();
    });
  // textChanged fires on setPlainText as well, so the check keeps Refresh from writing the text
  // back; this handler calls neither Guarded nor Refresh.
  connect(U.editInfoComments, &QPlainTextEdit::textChanged, this, [this] {
    if (!FRefreshing)
      FModel.SetText(stxInfoComments, FromQString(FUi->editInfoComments->toPlainText()));
  });
  // Angles in radians: 0, +90 degrees (about 1.5708) and -90 degrees.
  const std::pair<QPushButton*, double> Angles[] = {{U.buttonAngle0, 0.0},
                                                    {U.buttonAnglePlus90, std::numbers::pi / 2},
                                                    {U.buttonAngleMinus90, -std::numbers::pi / 2}};
  for (const auto& [Button, Angle] : Angles)
    connect(Button, &QPushButton::clicked, this, [this, Angle = Angle] {
      Guarded([&] { FModel.SetAngle(Angle); });
      Refresh();
      // Focus returns to the angle field with its value selected, ready to be typed over.
      FocusControl(sfAngle);
    });
  // ChooseMotor reads FMotorButtonModifiers, which eventFilter recorded from the events that
  // triggered this click.
  connect(U.buttonMotor, &QPushButton::clicked, this, [this] { ChooseMotor(); });
  connect(U.buttonLevitor, &QPushButton::clicked, this, [this] { EditLevitor(); });
  connect(U.buttonLevitorDelete, &QPushButton::clicked, this, [this] {
    FModel.ClearLevitor();
    Refresh();
  });
  connect(U.buttonCustomForce1, &QPushButton::clicked, this, [this] { EditCustomForce(0); });
  connect(U.buttonCustomForce2, &QPushButton::clicked, this, [this] { EditCustomForce(1); });
  connect(U.buttonCustomForce1Delete, &QPushButton::clicked, this, [this] {
    FModel.ClearCustomForce(0);
    Refresh();
  });
  connect(U.buttonCustomForce2Delete, &QPushButton::clicked, this, [this] {
    FModel.ClearCustomForce(1);
    Refresh();
  });
  // Jumps to the custom drive's name field; FocusControl switches to its page.
  connect(U.buttonDriveEdit, &QPushButton::clicked, this,
          [this] { FocusControl(scCustomDriveName); });
  // Picks the custom voltage field by the selected supply's text, testing three-phase first.
  // Example: "3 x 400 V" goes to the AC3 field, "1-Phase 230 V" to the AC1 field, and no selection
  // (Selected -1, empty text) to the DC field.
  connect(U.buttonSupplyEdit, &QPushButton::clicked, this, [this] {
    // The voltage field of the chosen custom supply's type.
    const int Selected = FModel.GetList(slSupplyType).Selected;
    const std::string Text =
        Selected >= 0 ? FModel.GetList(slSupplyType).Items[static_cast<std::size_t>(Selected)].Text
                      : std::string();
    // rfind with position 0 tests only for a prefix.
    const bool Ac3 = Text.rfind("3 x", 0) == 0 || Text.find("3-Phase") != std::string::npos;
    const bool Ac1 = Text.rfind("1 x", 0) == 0 || Text.find("1-Phase") != std::string::npos;
    FocusControl(Ac3 ? sfCustomAc3Volt : Ac1 ? sfCustomAc1Volt : sfCustomDcVolt);
  });
  // Only after FitToScreen has run and while the dialog is shown; during the first sizing,
  // FitToScreen itself switches pages.
  connect(U.tabs, &QTabWidget::currentChanged, this, [this] {
    if (FSized && isVisible())
      GrowToContent();
  });
  // itemActivated fires on double click or Enter; the item carries the control code that Refresh
  // stored.
  connect(U.listProblems, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* AItem) { ProblemActivated(AItem); });
  // Routed to the overrides, which check the model before closing.
  connect(U.buttonBox, &QDialogButtonBox::accepted, this, &TGlobalSettingsDialog::accept);
  connect(U.buttonBox, &QDialogButtonBox::rejected, this, &TGlobalSettingsDialog::reject);
}

// Values from 0 below kSettingsFieldCount are field indices; all others are TSettingsControl
// codes. An unknown code, -1 included, yields nullptr, and callers take that to mean nothing to
// focus or click.
QWidget* TGlobalSettingsDialog::GetControlWidget(int AControl) const {
  if (AControl >= 0 && AControl < kSettingsFieldCount)
    return FFieldEdits[AControl];
  auto& U = *FUi;
  switch (AControl) {
  case scMotorButton:
    return U.buttonMotor;
  case scNumberOfMotors:
    return U.spinMotorCount;
  case scSliderMounting:
    return U.comboSliderMounting;
  case scMovingPart:
    return U.comboMovingPart;
  case scCoolingMethod:
    return U.comboCooling;
  case scLevitorKit:
    return U.comboKit;
  case scDriveType:
    return U.comboDrive;
  case scSupplyType:
    return U.comboSupply;
  case scBrakingMethod:
    return U.comboBraking;
  case scCableType:
    return U.comboCable;
  case scSpring1Type:
    return U.comboSpring1Type;
  case scSpring2Type:
    return U.comboSpring2Type;
  case scAddMovingMass:
    return U.checkAddMovingMass;
  case scFrictionType:
    return U.comboFrictionType;
  case scLevitorCheck:
    return U.checkLevitor;
  case scLevitorButton:
    return U.buttonLevitor;
  case scCustomForce1Button:
    return U.buttonCustomForce1;
  case scCustomForce2Button:
    return U.buttonCustomForce2;
  case scCustomDriveName:
    return U.editCustomName;
  case scCustomDefaultSupply:
    return U.comboCustomDefaultSupply;
  case scInfoTitle:
    return U.editInfoTitle;
  default:
    return nullptr;
  }
}

// --- Opening and closing ------------------------------------------------------

void TGlobalSettingsDialog::Open(const TGlobData& ADesign, double AStrokeMin, double AStrokeMax,
                                 int AControl) {
  // Clears the result and the motor button modifiers from any earlier run of the same dialog.
  FResult.reset();
  FMotorButtonModifiers = {};
  FModel.Load(ADesign, AStrokeMin, AStrokeMax);
  // Must precede Refresh, which returns at once while the dialog is not open.
  FOpen = true;
  Refresh();
  // Kept for showEvent, which selects the field's text or clicks the action button once the window
  // is visible; FocusControl already switches page and focus now, before showing.
  FOpenAt = AControl;
  if (AControl >= 0)
    FocusControl(AControl);
}

// exec blocks until accept or reject; reject clears FResult, so a cancelled run hands back no
// result.
std::unique_ptr<TGlobalSettingsResult> TGlobalSettingsDialog::Execute(const TGlobData& ADesign,
                                                                      double AStrokeMin,
                                                                      double AStrokeMax,
                                                                      int AControl) {
  Open(ADesign, AStrokeMin, AStrokeMax, AControl);
  exec();
  return TakeResult();
}

void TGlobalSettingsDialog::FitToScreen() {
  // The pages scroll, so their hints stay small; the dialog asks for the
  // largest page's whole content, within the screen. A page's widgets count
  // in its hint only once they have been shown, so each page is shown once.
  QTabWidget& Tabs = *FUi->tabs;
  // Remembered so that showing each page in turn leaves the user on the page they had.
  const int Current = Tabs.currentIndex();
  QSize Content;
  for (int Page = 0; Page < Tabs.count(); ++Page) {
    Tabs.setCurrentIndex(Page);
    // Each page must hold a QScrollArea with a content widget; the page is made current before its
    // hint is read, so its widgets count.
    Content =
        Content.expandedTo(Tabs.widget(Page)->findChild<QScrollArea*>()->widget()->sizeHint());
  }
  Tabs.setCurrentIndex(Current);
  for (int Page = 0; Page < Tabs.count(); ++Page) {
    QWidget* PageContent = Tabs.widget(Page)->findChild<QScrollArea*>()->widget();
    // A minimum width equal to the hint makes a page scroll sideways rather than squeeze its
    // controls.
    PageContent->setMinimumWidth(PageContent->sizeHint().width());
  }
  // Around is the space outside the page: tab bar, problem list, buttons. Example: dialog hint
  // 700x600 minus area hint 500x400 gives 200x200; with Content 650x900 the dialog wants 858x1108,
  // and on an available area of 1920x1040 it is bounded to 1904x992, giving 858x992.
  const QSize Around = sizeHint() - Tabs.currentWidget()->findChild<QScrollArea*>()->sizeHint();
  QSize Wanted = Around + Content + QSize(8, 8);
  if (const QScreen* Screen = screen())
    Wanted = Wanted.boundedTo(Screen->availableGeometry().size() - QSize(16, 48));
  resize(Wanted);
}

void TGlobalSettingsDialog::GrowToContent() {
  // A reason beside a field or a longer text may need more room than the
  // dialog was given; it grows (within the screen), never shrinks.
  const auto* Area = FUi->tabs->currentWidget()->findChild<QScrollArea*>();
  // Narrower than its hint the page would squeeze lists and fields; it
  // scrolls sideways instead.
  Area->widget()->setMinimumWidth(Area->widget()->sizeHint().width());
  // Negative parts are clamped to zero, so a page that already fits asks for nothing. Example:
  // content hint 600x800 in a 600x700 viewport gives Need 0x100.
  const QSize Need = (Area->widget()->sizeHint() - Area->viewport()->size()).expandedTo({0, 0});
  if (Need.isNull())
    return;
  // Continuing the example, a dialog of 800x700 wants 800x800 before the screen bound.
  QSize Wanted = size() + Need;
  if (const QScreen* Screen = screen())
    Wanted = Wanted.boundedTo(Screen->availableGeometry().size() - QSize(16, 48));
  if (Wanted != size())
    resize(Wanted.expandedTo(size()));
}

void TGlobalSettingsDialog::showEvent(QShowEvent* AEvent) {
  QDialog::showEvent(AEvent);
  // Only the first show sizes the dialog. The zero timer runs FitToScreen after the show has been
  // processed; the focus is saved and restored around it, because FitToScreen switches pages.
  if (!FSized) {
    FSized = true;
    QTimer::singleShot(0, this, [this] {
      QWidget* Focus = focusWidget();
      FitToScreen();
      if (Focus != nullptr)
        Focus->setFocus();
    });
  }
  // Consumed, so a later show does not repeat the selection or the click; -1 yields no widget and
  // both blocks below then do nothing.
  const int At = FOpenAt;
  FOpenAt = -1;
  // The field opened at shows its value selected, ready to be typed over.
  // The window's activation may still move the focus about, so once more
  // when it has settled.
  if (auto* Edit = qobject_cast<QLineEdit*>(GetControlWidget(At)))
    if (focusWidget() == Edit) {
      // Selected now and again on the next event-loop pass, in case activation moved the cursor in
      // between.
      Edit->selectAll();
      QTimer::singleShot(0, Edit, [Edit] {
        if (Edit->hasFocus())
          Edit->selectAll();
      });
    }
  // Opened at a button that opens a dialog: that dialog comes at once.
  if (IsSettingsActionControl(At))
    if (auto* Button = qobject_cast<QPushButton*>(GetControlWidget(At)))
      QTimer::singleShot(0, Button, [this, Button] {
        if (Button->isEnabled() && isVisible() && focusWidget() == Button)
          Button->click();
      });
}

void TGlobalSettingsDialog::accept() {
  // Ignores an accept that arrives while the dialog is not open.
  if (!FOpen)
    return;
  // A problem blocks OK even when Enter came before the button could grey.
  Guarded([&] { FResult = FModel.TakeResult(); });
  // A null result means the model refused to hand over a result; the problems are refreshed and
  // the dialog stays open.
  if (FResult == nullptr) {
    Refresh();
    return;
  }
  // Cleared before closing so that later Refresh calls do nothing.
  FOpen = false;
  QDialog::accept();
}

void TGlobalSettingsDialog::reject() {
  // The model is cancelled only when it was loaded; the result is cleared in every case.
  if (FOpen)
    FModel.Cancel();
  FOpen = false;
  FResult.reset();
  QDialog::reject();
}

// --- Focus ----------------------------------------------------------------------

void TGlobalSettingsDialog::FocusControl(int AControl) {
  // No widget for the code means nothing to focus.
  QWidget* Widget = GetControlWidget(AControl);
  if (Widget == nullptr)
    return;
  TTabPages Pages(*FUi->tabs);
  TWidgetFocus Control(*Widget, *FUi->tabs);
  TFocusTarget Target;
  // The action chooses the page and the control; if it never calls SetActiveControl, Target stays
  // null and focus is left alone.
  TEditFieldAction(&Target, &Pages, &Control).Execute();
  if (Target.Target == nullptr)
    return;
  Target.Target->setFocus(Qt::OtherFocusReason);
  // A field gets its whole value selected so it can be typed over.
  if (auto* Edit = qobject_cast<QLineEdit*>(Target.Target))
    Edit->selectAll();
}

void TGlobalSettingsDialog::ProblemActivated(QListWidgetItem* AItem) {
  // UserRole holds the problem's control code, set in Refresh.
  if (AItem != nullptr)
    FocusControl(AItem->data(Qt::UserRole).toInt());
}

// --- Sub-dialogs ----------------------------------------------------------------

void TGlobalSettingsDialog::ChooseMotor() {
  Guarded([&] {
    // Ctrl held at the last press or release on the button chooses the frame dialog, but only when
    // FMotorFrame is set; otherwise the motor selection dialog opens.
    const bool Frame = (FMotorButtonModifiers & Qt::ControlModifier) != 0;
    if (Frame && FMotorFrame != nullptr) {
      TFrameDialog Host(this);
      FMotorFrame->SetCurrentMotor(FModel.GetMotor());
      if (Host.ShowModalWithFrame(*FMotorFrame) == QDialog::Accepted &&
          FMotorFrame->GetCurrentMotor() != nullptr)
        FModel.ChangeMotor(FMotorFrame->GetCurrentMotor(), true, true, true);
    } else {
      // The tree's visibility is updated for the model's current mode before the selection dialog
      // displays it.
      FCatalog.GetMotTree().UpdateVisibility(FModel.GetMode());
      TMotorSelectionDialog Selection(FCatalog.GetMotTree(), FCatalog.GetEloData(), this);
      if (Selection.Execute(FModel.GetMotor(), FModel.GetMotorDesignValues()) &&
          Selection.GetMotor() != nullptr)
        FModel.ApplyMotorSelection(Selection.GetMotor(), Selection.GetResult());
    }
  });
  // Runs after either path, also after an exception or a cancel.
  Refresh();
}

void TGlobalSettingsDialog::EditLevitor() {
  if (!FLevitorEditor)
    return;
  Guarded([&] {
    // The editor works on a copy; only a true return writes it back, so cancelling leaves the
    // model unchanged.
    TLvtConfig Copy = FModel.GetLevitor();
    if (FLevitorEditor(this, Copy, FModel))
      FModel.SetLevitor(Copy);
  });
  Refresh();
}

void TGlobalSettingsDialog::EditCustomForce(int AIndex) {
  if (!FCustomForceEditor)
    return;
  Guarded([&] {
    // Only a true return from the editor calls CustomForceChanged on the model.
    if (FCustomForceEditor(this, FModel.GetCustomForce(AIndex),
                           ToQString(FModel.GetCustomForceDialogCaption(AIndex))))
      FModel.CustomForceChanged();
  });
  Refresh();
}

void TGlobalSettingsDialog::ExportDrive() {
  // Export needs both a selected drive and a drive in the model's motor design values.
  const int Selected = FModel.GetList(slDriveType).Selected;
  const TElecData* Drive = FModel.GetMotorDesignValues().Drive;
  if (Drive == nullptr || Selected < 0)
    return;
  const QString Name = ToQString(Drive->GetEloName());
  // The default file name is the drive's name plus ".dat"; an empty name back means the user
  // cancelled.
  const QString File = QFileDialog::getSaveFileName(this, QStringLiteral("Export Drive"),
                                                    Name + QStringLiteral(".dat"),
                                                    QStringLiteral("Component File (*.dat)"));
  if (File.isEmpty())
    return;
  Guarded([&] { FCatalog.GetFiles().ExportEloData(Drive->GetEloName(), "", FromQString(File)); });
}

bool TGlobalSettingsDialog::eventFilter(QObject* AObject, QEvent* AEvent) {
  auto& U = *FUi;
  if ((AObject == U.labelDrive || AObject == U.labelMaxOutputCurrentCaption) &&
      AEvent->type() == QEvent::MouseButtonPress) {
    const auto* Press = static_cast<QMouseEvent*>(AEvent);
    const Qt::KeyboardModifiers Both = Qt::ControlModifier | Qt::ShiftModifier;
    // Ctrl and Shift must both be held, other modifiers are allowed; the press is consumed so the
    // label does nothing else with it.
    if (Press->button() == Qt::LeftButton && (Press->modifiers() & Both) == Both) {
      ExportDrive();
      return true;
    }
  }
  // Which keys were held when the motor button went off.
  if (AObject == U.buttonMotor &&
      (AEvent->type() == QEvent::MouseButtonRelease || AEvent->type() == QEvent::KeyRelease ||
       AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::KeyPress))
    FMotorButtonModifiers = static_cast<QInputEvent*>(AEvent)->modifiers();
  // Replaces the list's normal tooltip with a picture hint built once on first use and reused
  // after. It appears 12 pixels right and 16 pixels below the cursor and hides after 6 seconds or
  // when the mouse leaves; returning true suppresses the standard tooltip.
  if (AObject == U.comboCooling && AEvent->type() == QEvent::ToolTip) {
    const TGlobalSettingsView& V = FModel.GetView();
    if (FCoolingHint == nullptr)
      FCoolingHint = new TPictureHint(this);
    auto* Hint = static_cast<TPictureHint*>(FCoolingHint);
    Hint->Set(ToQString(V.CoolingHintCaption), ToQString(V.CoolingHintText),
              ReferenceImage(V.CoolingHintImage));
    Hint->move(static_cast<QHelpEvent*>(AEvent)->globalPos() + QPoint(12, 16));
    Hint->show();
    QTimer::singleShot(6000, Hint, &QWidget::hide);
    return true;
  }
  if (AObject == U.comboCooling && AEvent->type() == QEvent::Leave && FCoolingHint != nullptr)
    FCoolingHint->hide();
  return QDialog::eventFilter(AObject, AEvent);
}

// --- Showing the model ----------------------------------------------------------

void TGlobalSettingsDialog::RefreshList(QComboBox* ACombo, const TSettingsChoiceList& AList) {
  // Signals are blocked, so clearing, adding and selecting here never reach the handlers.
  const QSignalBlocker Block(ACombo);
  bool Same = ACombo->count() == static_cast<int>(AList.Items.size());
  for (int I = 0; Same && I < ACombo->count(); ++I)
    Same = ACombo->itemText(I) == ToQString(AList.Items[static_cast<std::size_t>(I)].Text);
  // Items are rebuilt only when the count or any text differs; otherwise the existing items stay.
  if (!Same) {
    ACombo->clear();
    for (const TSettingsChoice& Item : AList.Items)
      ACombo->addItem(ToQString(Item.Text));
  }
  const QColor Red(0xc0, 0, 0);
  for (int I = 0; I < ACombo->count(); ++I) {
    // Items is indexed by combo row; after the rebuild above, the counts match.
    const bool Unsupported = AList.Items[static_cast<std::size_t>(I)].Unsupported;
    QFont Font = ACombo->font();
    Font.setStrikeOut(Unsupported);
    ACombo->setItemData(I, Unsupported ? QVariant(Red) : QVariant(), Qt::ForegroundRole);
    ACombo->setItemData(I, Unsupported ? QVariant(Font) : QVariant(), Qt::FontRole);
    ACombo->setItemData(I, Unsupported ? QStringLiteral("Not supported") : QVariant(),
                        Qt::ToolTipRole);
  }
  // A Selected of -1 leaves the combo with no current item.
  ACombo->setCurrentIndex(AList.Selected);
  const bool Unsupported =
      AList.Selected >= 0 && AList.Items[static_cast<std::size_t>(AList.Selected)].Unsupported;
  // The palette is reset from the application palette on every call, so the red goes away once a
  // supported item is selected.
  QPalette Palette = QApplication::palette(ACombo);
  if (Unsupported) {
    Palette.setColor(QPalette::Text, Red);
    Palette.setColor(QPalette::ButtonText, Red);
  }
  ACombo->setPalette(Palette);
  ACombo->setVisible(AList.Visible);
  ACombo->setEnabled(AList.Enabled);
}

void TGlobalSettingsDialog::RefreshCheck(QCheckBox* ABox, TSettingsCheck ACheck) {
  // setChecked does not emit clicked, so nothing reaches the model.
  ABox->setChecked(FModel.GetCheck(ACheck));
}

void TGlobalSettingsDialog::Refresh() {
  if (!FOpen)
    return;
  // Set for the whole pass so that the spin box and comment handlers ignore the changes made
  // below.
  FRefreshing = true;
  auto& U = *FUi;
  const TGlobalSettingsView& V = FModel.GetView();
  const auto Set = [](QLabel* ALabel, const std::string& AText) {
    ALabel->setText(ToQString(AText));
  };

  // Fields: the text the program set, what the mode shows, what is refused.
  for (int F = 0; F < kSettingsFieldCount; ++F) {
    QLineEdit* Edit = FFieldEdits[F];
    const QString Text = ToQString(FModel.GetFieldText(static_cast<TSettingsField>(F)));
    // Written only when different, because setText moves the cursor to the end and clears undo,
    // which would disturb a field being typed in.
    if (Edit->text() != Text)
      Edit->setText(Text);
    const TSettingsFieldState& State = V.Fields[static_cast<std::size_t>(F)];
    Edit->setVisible(State.Visible);
    Edit->setEnabled(State.Enabled);
    QLabel* Error = FFieldErrors[F];
    Error->setText(ToQString(State.Problem));
    // Shown only for a visible field with a problem; the same text becomes the field's tooltip.
    Error->setVisible(State.Visible && !State.Problem.empty());
    Edit->setToolTip(ToQString(State.Problem));
  }
  for (int L = 0; L < kSettingsListCount; ++L)
    RefreshList(FLists[L], FModel.GetList(static_cast<TSettingsList>(L)));

  // Load page.
  U.labelLoadMass->setText(ToQString(V.LoadLabel));
  U.labelExtForce->setText(ToQString(V.ForceLabel));
  Set(U.labelSpringForceHeader, V.SpringForceHeader);
  for (QWidget* W : std::initializer_list<QWidget*>{U.labelAngle, U.buttonAngle0,
                                                    U.buttonAnglePlus90, U.buttonAngleMinus90})
    W->setVisible(V.AngleRowVisible);
  const std::pair<QCheckBox*, const TSettingsOptionRow*> Rows[] = {
      {U.checkAddMovingMass, &V.MovingMassRow}, {U.checkAddFlangeMass, &V.FlangeMassRow},
      {U.checkLevitorMass, &V.LevitorMassRow},  {U.checkLevitorFriction, &V.LevitorFrictionRow},
      {U.checkKitMass, &V.KitMassRow},          {U.checkKitFriction, &V.KitFrictionRow}};
  for (const auto& [Box, Row] : Rows) {
    Box->setText(ToQString(Row->Text));
    Box->setVisible(Row->Visible);
  }
  Set(U.labelSystemFriction, V.SystemFrictionRow.Text);
  RefreshCheck(U.checkAddMovingMass, sckAddMovingMass);
  RefreshCheck(U.checkAddFlangeMass, sckAddFlangeMass);
  RefreshCheck(U.checkAddFriction, sckAddFriction);
  RefreshCheck(U.checkLevitorMass, sckLevitorMass);
  RefreshCheck(U.checkLevitorFriction, sckLevitorFriction);
  RefreshCheck(U.checkKitMass, sckKitMass);
  RefreshCheck(U.checkKitFriction, sckKitFriction);
  for (QWidget* W :
       std::initializer_list<QWidget*>{U.checkLevitor, U.buttonLevitor, U.buttonLevitorDelete})
    W->setVisible(V.LevitorRowVisible);
  RefreshCheck(U.checkLevitor, sckLevitorEnabled);
  U.checkLevitor->setEnabled(V.LevitorCheckEnabled);
  U.buttonLevitor->setText(ToQString(V.LevitorButton));
  // Enabled only when an editor was set, regardless of the view.
  U.buttonLevitor->setEnabled(static_cast<bool>(FLevitorEditor));
  U.buttonLevitorDelete->setEnabled(V.LevitorDeleteEnabled);
  QCheckBox* ForceChecks[] = {U.checkCustomForce1, U.checkCustomForce2};
  QPushButton* ForceButtons[] = {U.buttonCustomForce1, U.buttonCustomForce2};
  QPushButton* ForceDeletes[] = {U.buttonCustomForce1Delete, U.buttonCustomForce2Delete};
  for (std::size_t I = 0; I < 2; ++I) {
    QString Caption = ToQString(V.CustomForceCheck[I]);
    // Puts "&" after each '#', so the character that follows becomes the shortcut: "Custom Force
    // #1" becomes "Custom Force #&1", reached with Alt+1.
    Caption.replace(QLatin1Char('#'), QStringLiteral("#&"));
    ForceChecks[I]->setText(Caption);
    ForceChecks[I]->setEnabled(V.CustomForceEnabled[I]);
    RefreshCheck(ForceChecks[I], I == 0 ? sckCustomForce1 : sckCustomForce2);
    ForceButtons[I]->setText(ToQString(V.CustomForceButton[I]));
    ForceButtons[I]->setEnabled(static_cast<bool>(FCustomForceEditor));
    ForceDeletes[I]->setEnabled(V.CustomForceEnabled[I]);
  }
  U.labelExtPower->setVisible(V.ExtPowerVisible);
  U.labelExtPowerMax->setVisible(V.ExtPowerVisible);
  Set(U.labelExtPowerMax, V.ExtPowerMax);
  // The problem text takes the tooltip's place when there is one; otherwise the tooltip shows the
  // hint.
  U.editExtPower->setToolTip(ToQString(
      V.Fields[sfExtPower].Problem.empty() ? V.ExtPowerHint : V.Fields[sfExtPower].Problem));
  U.pictureSpring1->SetSpring(V.SpringPictureType[0], V.SpringPictureForceSign[0]);
  U.pictureSpring2->SetSpring(V.SpringPictureType[1], V.SpringPictureForceSign[1]);
  // Updated when there is a new image or an old one to clear; skipped when neither exists.
  if (V.DirectionImage != nullptr || !U.directionPicture->GetImage().isNull())
    U.directionPicture->SetPicture(ReferenceImage(V.DirectionImage), V.DirectionAngle);

  // Motor page.
  U.buttonMotor->setText(ToQString(V.MotorButton));
  // setValue emits valueChanged, which the FRefreshing flag keeps from reaching the model.
  U.spinMotorCount->setValue(FModel.GetNoOfMotors());
  U.spinMotorCount->setEnabled(V.MotorCountEditable);
  U.labelSliderMounting->setVisible(V.SliderMountingVisible);
  U.labelMovingPart->setVisible(V.MovingPartVisible);
  U.labelAmbTemp->setText(AmbientLabel(V.AmbientLabel));
  Set(U.labelTempRange, V.TemperatureRange);
  U.labelKit->setVisible(FModel.GetList(slLevitorKit).Visible);
  U.labelRefPos->setVisible(V.RefPosLabelVisible);
  // Only the exact default text gets the fixed "f" shortcut.
  U.labelRefPos->setText(V.RefPosLabel == "Reference Position:"
                             ? QStringLiteral("Re&ference Position:")
                             : ToQString(V.RefPosLabel));
  QLabel* DataCaptions[] = {
      U.mdStatorTypeCaption,     U.mdSliderTypeCaption,     U.mdGuideTypeCaption,
      U.mdMotorVariantCaption,   U.mdProductStatusCaption,  U.mdUserGroupCaption,
      U.mdStandardStrokeCaption, U.mdExtendedStrokeCaption, U.mdSliderMassCaption,
      U.mdStatorMassCaption,     U.mdMaxForceCaption,       U.mdMaxCurrentCaption,
      U.mdForceConstantCaption,  U.mdResistanceCaption};
  QLabel* DataValues[] = {U.mdStatorTypeValue,     U.mdSliderTypeValue,     U.mdGuideTypeValue,
                          U.mdMotorVariantValue,   U.mdProductStatusValue,  U.mdUserGroupValue,
                          U.mdStandardStrokeValue, U.mdExtendedStrokeValue, U.mdSliderMassValue,
                          U.mdStatorMassValue,     U.mdMaxForceValue,       U.mdMaxCurrentValue,
                          U.mdForceConstantValue,  U.mdResistanceValue};
  // Bounded by the view's list, while the arrays hold 14 labels each, so MotorData must not hold
  // more than 14 entries.
  for (std::size_t I = 0; I < V.MotorData.size(); ++I) {
    Set(DataCaptions[I], V.MotorData[I].Caption);
    Set(DataValues[I], V.MotorData[I].Value);
    DataCaptions[I]->setVisible(V.MotorData[I].Visible);
    DataValues[I]->setVisible(V.MotorData[I].Visible);
  }
  Set(U.labelIntegratedDrive, V.IntegratedDriveText);
  U.labelIntegratedDrive->setVisible(!V.IntegratedDriveText.empty());
  U.buttonDriveEdit->setVisible(V.DriveEditVisible);
  U.buttonSupplyEdit->setVisible(V.SupplyEditVisible);
  Set(U.labelMaxOutputCurrent, V.MaxOutputCurrent);
  U.editNominalVoltage->setText(ToQString(V.NominalSupplyVoltage));
  Set(U.labelSupplyRange, V.SupplyVoltageRange);
  Set(U.labelLinkVoltage, V.LinkVoltage);
  RefreshCheck(U.checkTolerance, sckSupTolerance);
  RefreshCheck(U.checkAddSupCapacitance, sckAddSupCapacitance);
  U.checkAddSupCapacitance->setText(ToQString(V.AddSupCapacitanceCaption));
  Set(U.labelCableRes, V.CableResistance);
  Set(U.labelMaxCableLength, V.CableMaxLength);
  Set(U.labelMaxForceCaption, V.MaxForceLabel);
  Set(U.labelMaxRmsForceCaption, V.RmsForceLabel);
  Set(U.labelMaxForce, V.MaxForce);
  Set(U.labelMaxSpeed, V.MaxSpeed);
  Set(U.labelMaxElecPower, V.MaxElecPower);
  Set(U.labelMaxRmsForce, V.MaxRmsForce);

  // Custom page.
  if (U.editCustomName->text() != ToQString(FModel.GetText(stxCustomDriveName)))
    U.editCustomName->setText(ToQString(FModel.GetText(stxCustomDriveName)));
  RefreshCheck(U.checkCustomThermModel, sckCustomThermModel);
  RefreshCheck(U.checkFilterCustomDrive, sckFilterCustomDrive);
  RefreshCheck(U.checkFilterCustomDc, sckFilterCustomDc);
  RefreshCheck(U.checkFilterCustomAc1, sckFilterCustomAc1);
  RefreshCheck(U.checkFilterCustomAc3, sckFilterCustomAc3);
  Set(U.labelCustomDcLink, V.CustomSupplyLinkVoltage[0]);
  Set(U.labelCustomAc1Link, V.CustomSupplyLinkVoltage[1]);
  Set(U.labelCustomAc3Link, V.CustomSupplyLinkVoltage[2]);

  // Info page.
  const std::pair<QLineEdit*, TSettingsText> Texts[] = {{U.editInfoTitle, stxInfoTitle},
                                                        {U.editInfoAuthor, stxInfoAuthor},
                                                        {U.editInfoCompany, stxInfoCompany}};
  for (const auto& [Edit, Text] : Texts)
    if (Edit->text() != ToQString(FModel.GetText(Text)))
      Edit->setText(ToQString(FModel.GetText(Text)));
  const QString Comments = ToQString(FModel.GetText(stxInfoComments));
  if (U.editInfoComments->toPlainText() != Comments)
    U.editInfoComments->setPlainText(Comments);

  // Problems and OK.
  U.listProblems->clear();
  for (const TSettingsProblemEntry& P : V.Problems) {
    auto* Item =
        new QListWidgetItem(ProblemIcon(*style(), P.Level), ToQString(P.Text), U.listProblems);
    Item->setData(Qt::UserRole, P.Control);
  }
  // Follows the view, but accept still asks the model, since Enter may arrive before the button is
  // greyed.
  U.buttonBox->button(QDialogButtonBox::Ok)->setEnabled(V.OkEnabled);
  FRefreshing = false;
  // Text changed above may need more room than the dialog has.
  if (FSized && isVisible())
    GrowToContent();
}

} // namespace strovia
