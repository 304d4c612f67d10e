/*
 * Drives the global settings dialog with keys and mouse clicks as a user would, then checks what
 * it writes back to the design. The fixture keeps one dialog per test. Show opens it on the loaded
 * design, optionally at one control, and Type and Pick change fields by key presses. Run queues
 * the actions on a zero-time timer before handing the dialog to RunGlobalSettings, which shows it
 * modally and applies an accepted result to the workspace as one undo step. The cases cover: page
 * and focus on opening, each kind of value changing only its own keys, cancel restoring the
 * catalogue's custom records, refused entries, live figures, rotary captions, accelerators and
 * both motor choosers.
 */
#include "data/elodatamanager.h"
#include "data/globdata.h"
#include "gui/configurations/framedialog.h"
#include "gui/configurations/motorframe.h"
#include "gui/motorselection/motorselectiondialog.h"
#include "gui/settings/globalsettingscommand.h"
#include "gui/settings/globalsettingsdialog.h"
#include "gui/settings/settingsdialogfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace strovia {
namespace {

class GlobalSettingsDialogTest : public testing::Test, public test::TSettingsDialogDesign {
public: // the cases drive the dialog through the fixture
  // Each test starts with a new dialog made from the workspace's catalogue and units.
  void SetUp() override { Dlg = MakeDialog(); }

  std::unique_ptr<TGlobalSettingsDialog> MakeDialog() {
    return std::make_unique<TGlobalSettingsDialog>(W.GetCatalog(), W.GetUnits());
  }

  void Show(int AControl = -1) {
    // AControl -1 opens without a chosen control; the stroke range comes from the fixture.
    Dlg->Open(W.GetGlobData(), StrokeMin(), StrokeMax(), AControl);
    Dlg->show();
    // The wait plus processEvents lets focus and page changes made by Open take effect before the
    // test reads them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
    QCoreApplication::processEvents();
  }

  template <typename T> T* Find(const char* AName) const {
    // A missing child is reported with its object name as a non-fatal failure.
    T* Found = Dlg->findChild<T*>(QString::fromLatin1(AName));
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  QPushButton* OkButton() const {
    return Find<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok);
  }

  // Replaces a field's text by typing.
  void Type(TSettingsField AField, const QString& AText) {
    QLineEdit* Edit = Dlg->GetFieldEdit(AField);
    Edit->setFocus();
    // Select all, then Delete, empties the field first, so the typed text replaces the value
    // instead of being added to it.
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, AText);
  }
  // Picks a list entry with the arrow keys, as a user does on a closed list.
  void Pick(const char* ACombo, const QString& AStartOfText) {
    auto* Combo = Find<QComboBox>(ACombo);
    // MatchStartsWith lets a case name an entry by its first words, such as "Stator".
    const int Target = Combo->findText(AStartOfText, Qt::MatchStartsWith);
    ASSERT_GE(Target, 0) << AStartOfText.toStdString();
    Combo->setFocus();
    // Arrow keys move one entry at a time, so every entry passed is selected once on the way;
    // going from index 1 to index 4 takes three Down presses.
    while (Combo->currentIndex() != Target)
      QTest::keyClick(Combo, Combo->currentIndex() < Target ? Qt::Key_Down : Qt::Key_Up);
  }

  // The command as the main window runs it: the dialog shown modally, AAct
  // done on it, then OK (or Escape); true when the dialog was accepted.
  bool Run(const std::function<void()>& AAct, bool AOk = true,
           std::optional<TSettingsControl> AAt = std::nullopt) {
    // A zero-time single shot fires only once the event loop runs, which is inside the modal loop
    // RunGlobalSettings starts, so AAct finds the dialog shown; the references it captures stay
    // valid because Run waits for that call.
    QTimer::singleShot(0, [&] {
      AAct();
      if (AOk)
        QTest::mouseClick(OkButton(), Qt::LeftButton);
      else
        QTest::keyClick(Dlg.get(), Qt::Key_Escape);
      // A refused OK must not leave the test waiting.
      if (Dlg->isVisible()) {
        ADD_FAILURE() << "the dialog did not close";
        // Rejecting ends the modal loop, so the test fails instead of hanging.
        Dlg->reject();
      }
    });
    // AAt names the control the dialog opens at.
    return RunGlobalSettings(*Dlg, W, AAt);
  }

  std::vector<std::string> ProblemLines() const {
    std::vector<std::string> Lines;
    // The rows are read in list order, so front() is the first problem shown.
    auto* List = Find<QListWidget>("listProblems");
    for (int I = 0; I < List->count(); ++I)
      Lines.push_back(List->item(I)->text().toStdString());
    return Lines;
  }

  std::unique_ptr<TGlobalSettingsDialog> Dlg;
};

TEST_F(GlobalSettingsDialogTest, OpensOnThePageOfTheControlWithItFocused) {
  struct TCase {
    int Control;
    int Page;
  };
  // Each pair is a control and the tab page that must open for it, covering fields and lists on
  // all four pages.
  const TCase Cases[] = {
      {sfLoadMass, stpLoad},        {scSpring2Type, stpLoad},     {sfAmbTemp, stpMotor},
      {scDriveType, stpMotor},      {sfCableLength, stpMotor},    {scCoolingMethod, stpMotor},
      {sfCustomGain, stpCustom},    {sfCustomAc3Volt, stpCustom}, {scInfoTitle, stpInfo},
      {scNumberOfMotors, stpMotor}, {sfCurveStart, stpLoad},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Control);
    Show(C.Control);
    EXPECT_EQ(Find<QTabWidget>("tabs")->currentIndex(), C.Page);
    EXPECT_EQ(QApplication::focusWidget(), Dlg->GetControlWidget(C.Control));
    // A line edit must be visible and have its whole text selected, so typing replaces it.
    if (auto* Edit = qobject_cast<QLineEdit*>(Dlg->GetControlWidget(C.Control))) {
      EXPECT_TRUE(Edit->isVisible());
      EXPECT_EQ(Edit->selectedText(), Edit->text());
    }
    // Each case closes the dialog before the next one reopens it.
    Dlg->reject();
  }
  // A control the design does not show (no Levitor kit for this motor)
  // leaves the page that was open.
  Find<QTabWidget>("tabs")->setCurrentIndex(stpInfo);
  // The Levitor kit control is not shown for this motor, so the tab set to stpInfo just before
  // must stay.
  Show(scLevitorKit);
  EXPECT_EQ(Find<QTabWidget>("tabs")->currentIndex(), stpInfo);
}

TEST_F(GlobalSettingsDialogTest, EachKindOfValueChangesExactlyItsKey) {
  struct TCase {
    const char* What;
    std::function<void(GlobalSettingsDialogTest&)> Act;
    std::set<std::string> Keys;
  };
  // Each case holds an action and the exact set of settings keys it may change; a second key
  // appears only where one value forces another.
  const TCase Cases[] = {
      {"number", [](auto& T) { T.Type(sfLoadMass, QStringLiteral("3.5 kg")); }, {"LoadMass"}},
      {"number in another unit",
       [](auto& T) { T.Type(sfCableLength, QStringLiteral("10 ft")); },
       {"CableLength"}},
      // Auto centering places the stroke anew for the other moving part.
      {"list",
       [](auto& T) { T.Pick("comboMovingPart", QStringLiteral("Stator")); },
       {"MovingPart", "MotRefPos"}},
      {"spring type",
       [](auto& T) { T.Pick("comboSpring1Type", QStringLiteral("Standard")); },
       {"Spring1Type"}},
      // The file also keeps the lowest link voltage, which the tolerance lowers.
      {"check box",
       [](auto& T) {
         // Space toggles a focused check box or presses a button, as a keyboard user would.
         QTest::keyClick(T.template Find<QCheckBox>("checkTolerance"), Qt::Key_Space);
       },
       {"SupTolerance", "ElUnitVoltage"}},
      {"motor count",
       [](auto& T) { QTest::keyClick(T.template Find<QSpinBox>("spinMotorCount"), Qt::Key_Up); },
       {"NoOfDrives"}},
      {"angle button",
       [](auto& T) {
         QTest::keyClick(T.template Find<QPushButton>("buttonAnglePlus90"), Qt::Key_Space);
       },
       {"LoadAngle"}},
      {"text",
       [](auto& T) {
         // The title is typed without clearing it, so the text is added to whatever the title
         // held.
         QTest::keyClicks(T.template Find<QLineEdit>("editInfoTitle"), QStringLiteral("Axis 1"));
       },
       {"InfoTitle"}},
      {"custom drive value",
       [](auto& T) { T.Type(sfCustomCurrent, QStringLiteral("12.5")); },
       {"EloCustomCurrent"}},
      {"custom supply voltage",
       [](auto& T) { T.Type(sfCustomAc3Volt, QStringLiteral("440 V")); },
       {"CustomAc3PhSupVolt"}},
      {"filter flag",
       [](auto& T) {
         QTest::keyClick(T.template Find<QCheckBox>("checkFilterCustomDc"), Qt::Key_Space);
       },
       {"CustomDcSupFilteringEnabled"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // Every case starts from a freshly loaded linear template, so earlier cases leave nothing
    // behind.
    LoadTemplate(false);
    // Four snapshots are taken before the change: the whole design text, the settings keys,
    // everything outside the settings, and the catalogue's custom records.
    const std::string Opened = DesignText();
    const auto Before = SettingsKeys();
    const std::string Rest = EverythingButSettings();
    const TCustomComponentValues Records = CustomRecords();
    // ASSERT stops the case if OK was refused, since the later comparisons would then mean
    // nothing.
    ASSERT_TRUE(Run([&] { C.Act(*this); }));
    // Equality with C.Keys means the change touched those keys and no others.
    EXPECT_EQ(ChangedKeys(Before, SettingsKeys()), C.Keys);
    EXPECT_EQ(EverythingButSettings(), Rest);
    // One step undoes it all, the catalogue's custom records included.
    EXPECT_EQ(W.GetUndoCaption(), "Global Settings");
    W.Undo();
    EXPECT_EQ(DesignText(), Opened);
    EXPECT_EQ(CustomRecords(), Records);
    // Nothing is left to undo, which shows the change was a single step.
    EXPECT_FALSE(W.CanUndo());
  }
}

TEST_F(GlobalSettingsDialogTest, CancelLeavesDesignAndCustomRecordsAsTheyWere) {
  const std::string Before = DesignText();
  const TCustomComponentValues Records = CustomRecords();
  // With AOk false the dialog is left by Escape.
  const bool Accepted = Run(
      [&] {
        Type(sfLoadMass, QStringLiteral("9 kg"));
        Type(sfCustomCurrent, QStringLiteral("12.5"));
        Type(sfCustomLinkVoltMax, QStringLiteral("90"));
        Type(sfCustomDcVolt, QStringLiteral("60"));
        QTest::keyClicks(Find<QLineEdit>("editCustomName"), QStringLiteral(" 2"));
        QTest::keyClick(Find<QCheckBox>("checkFilterCustomDrive"), Qt::Key_Space);
        QTest::keyClick(Find<QCheckBox>("checkCustomThermModel"), Qt::Key_Space);
        Pick("comboCustomDefaultSupply", QStringLiteral("24 V DC"));
        EXPECT_NE(CustomRecords(), Records); // the catalogue follows the typing
      },
      false);
  EXPECT_FALSE(Accepted);
  EXPECT_FALSE(Dlg->isVisible());
  // The catalogue changed while typing, but cancelling puts the custom records back.
  EXPECT_EQ(CustomRecords(), Records);
  EXPECT_EQ(DesignText(), Before);
  EXPECT_FALSE(W.CanUndo());
  // A cancelled dialog neither marks the design modified nor adds an undo step.
  EXPECT_FALSE(W.GetModified());
}

TEST_F(GlobalSettingsDialogTest, RefusedEntryBlocksOkAndNamesItself) {
  Show(sfAmbTemp);
  // 500 is above the 110 C limit shown in the reason text.
  Type(sfAmbTemp, QStringLiteral("500"));
  EXPECT_FALSE(OkButton()->isEnabled());
  ASSERT_FALSE(ProblemLines().empty());
  // A problem line reads as the field's caption followed by the reason in brackets.
  EXPECT_EQ(ProblemLines().front(), "Ambient Temp (value too high)");
  auto* Reason = Find<QLabel>("errAmbTemp");
  EXPECT_TRUE(Reason->isVisible());
  EXPECT_EQ(Reason->text(), QStringLiteral("value too high (at most 110 C)"));
  // Enter does not get past it.
  QTest::keyClick(Dlg->GetFieldEdit(sfAmbTemp), Qt::Key_Return);
  EXPECT_TRUE(Dlg->isVisible());
  // The problem line leads back to its field.
  Find<QTabWidget>("tabs")->setCurrentIndex(stpInfo);
  auto* List = Find<QListWidget>("listProblems");
  // The signal is emitted directly, as a double click or Enter on the row would.
  emit List->itemActivated(List->item(0));
  // The problem row switches back to the motor page and puts focus in the field.
  EXPECT_EQ(Find<QTabWidget>("tabs")->currentIndex(), stpMotor);
  EXPECT_EQ(QApplication::focusWidget(), Dlg->GetFieldEdit(sfAmbTemp));

  // 77 F is converted on entry: (77 - 32) × 5 / 9 = 25 C, which lies within the limit.
  Type(sfAmbTemp, QStringLiteral("77 F"));
  EXPECT_TRUE(OkButton()->isEnabled());
  EXPECT_FALSE(Reason->isVisible());
  // With no problem left, Enter accepts the dialog.
  QTest::keyClick(Dlg->GetFieldEdit(sfAmbTemp), Qt::Key_Return);
  EXPECT_FALSE(Dlg->isVisible());
  auto Result = Dlg->TakeResult();
  ASSERT_NE(Result, nullptr);
  // The result keeps the value converted to C, so 77 F arrives as 25.
  EXPECT_NEAR(Result->Values[sfAmbTemp], 25.0, 1e-12);
}

TEST_F(GlobalSettingsDialogTest, LiveFiguresFollowTyping) {
  Show();
  auto* Force = Find<QLabel>("labelMaxForce");
  auto* Power = Find<QLabel>("labelMaxElecPower");
  const QString OneMotor = Force->text();
  const QString OnePower = Power->text();
  // Up raises the motor count by one, which must change the force and power figures at once.
  QTest::keyClick(Find<QSpinBox>("spinMotorCount"), Qt::Key_Up);
  EXPECT_NE(Force->text(), OneMotor);
  EXPECT_NE(Power->text(), OnePower);
  // The tolerance lowers the link voltage the figures use.
  const QString Link = Find<QLabel>("labelLinkVoltage")->text();
  // The figures are checked against the label text, so they must be refreshed while the dialog is
  // open.
  QTest::keyClick(Find<QCheckBox>("checkTolerance"), Qt::Key_Space);
  EXPECT_NE(Find<QLabel>("labelLinkVoltage")->text(), Link);
  Dlg->reject();
}

TEST_F(GlobalSettingsDialogTest, UnsupportedEntriesAreRedAndStruckOut) {
  Show();
  auto* Drives = Find<QComboBox>("comboDrive");
  const int Unsupported = Drives->findText(QStringLiteral("KD400-10"), Qt::MatchStartsWith);
  const int Supported = Drives->findText(QStringLiteral("KD72-15"), Qt::MatchStartsWith);
  ASSERT_GE(Unsupported, 0);
  // Entries the design cannot use get a dark red text colour and a struck-out font; supported
  // entries carry no colour data at all.
  EXPECT_EQ(Drives->itemData(Unsupported, Qt::ForegroundRole).value<QColor>(), QColor(0xc0, 0, 0));
  EXPECT_TRUE(Drives->itemData(Unsupported, Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_FALSE(Drives->itemData(Supported, Qt::ForegroundRole).isValid());
  auto* Braking = Find<QComboBox>("comboBraking");
  // The check reads the braking list by index, so the order of its entries matters.
  EXPECT_TRUE(Braking->itemData(2, Qt::FontRole).value<QFont>().strikeOut()); // "Motor Winding"
  Dlg->reject();
}

TEST_F(GlobalSettingsDialogTest, RotaryDesignShowsRotaryCaptions) {
  LoadTemplate(true);
  Show();
  // The & marks the accelerator letter, which stays with the rotary wording.
  EXPECT_EQ(Find<QLabel>("labelLoadMass")->text(), QStringLiteral("Moment of &Inertia:"));
  EXPECT_EQ(Find<QLabel>("labelExtForce")->text(), QStringLiteral("&External Torque:"));
  EXPECT_EQ(Find<QLabel>("labelSpringForceHeader")->text(), QStringLiteral("Ref. Torque:"));
  EXPECT_EQ(Find<QLabel>("labelMaxForceCaption")->text(), QStringLiteral("Max. Torque:"));
  EXPECT_EQ(Find<QLabel>("labelMaxRmsForceCaption")->text(),
            QStringLiteral("Max. RMS Stall Torque:"));
  EXPECT_EQ(Find<QCheckBox>("checkCustomForce1")->text(), QStringLiteral("Custom Torque #&1:"));
  EXPECT_EQ(Find<QLabel>("mdSliderMassCaption")->text(), QStringLiteral("Rotor Inertia:"));
  // Angle, slider mounting, moving part and Levitor are hidden in rotary mode, and the motor count
  // cannot be changed.
  EXPECT_FALSE(Dlg->GetFieldEdit(sfAngle)->isVisible());
  EXPECT_FALSE(Find<QComboBox>("comboSliderMounting")->isVisible());
  EXPECT_FALSE(Find<QComboBox>("comboMovingPart")->isVisible());
  EXPECT_FALSE(Find<QCheckBox>("checkLevitor")->isVisible());
  EXPECT_FALSE(Find<QSpinBox>("spinMotorCount")->isEnabled());
  Type(sfExtForce, QStringLiteral("x"));
  // Problem lines use the rotary caption too.
  EXPECT_EQ(ProblemLines().front(), "External Torque (invalid value)");
  Dlg->reject();
}

TEST_F(GlobalSettingsDialogTest, KeyboardReachesTheFieldsByTheirAccelerators) {
  Show();
  // Alt shortcuts reach only the active window, so the dialog is activated and the test waits for
  // it.
  Dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
  struct TCase {
    Qt::Key Key;
    int Control;
  };
  // Page shortcuts first, then a field's accelerator on that page.
  QTest::keyClick(Dlg.get(), Qt::Key_M, Qt::AltModifier);
  // Alt+M switches to the motor page; the field accelerators below only reach controls on the
  // visible page.
  EXPECT_EQ(Find<QTabWidget>("tabs")->currentIndex(), stpMotor);
  for (const TCase& C : {TCase{Qt::Key_B, sfAmbTemp}, TCase{Qt::Key_H, sfCableLength},
                         TCase{Qt::Key_E, scDriveType}, TCase{Qt::Key_N, scNumberOfMotors}}) {
    // Each key goes to whatever has focus now, as a user's key press would.
    QTest::keyClick(QApplication::focusWidget(), C.Key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Dlg->GetControlWidget(C.Control)) << C.Key;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(Find<QTabWidget>("tabs")->currentIndex(), stpLoad);
  // Alt+A focuses the load mass field once Alt+L has switched to the load page.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), Dlg->GetFieldEdit(sfLoadMass));
  // Tab walks the load values top down.
  QWidget* Expected[] = {Dlg->GetFieldEdit(sfExtForce), Dlg->GetFieldEdit(sfAngle)};
  for (QWidget* Next : Expected) {
    // Tab from load mass must reach external force and then angle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Next);
  }
  Dlg->reject();
}

TEST_F(GlobalSettingsDialogTest, MotorButtonChoosesThroughTheMotorSelection) {
  bool Seen = false;
  QString Chosen;
  // The timer is queued before Space, so it fires inside the motor selection's own modal loop.
  const auto ChooseNextType = [&] {
    QTimer::singleShot(0, [&] {
      // Any other modal window is left alone, and Seen stays false.
      auto* Selection = qobject_cast<TMotorSelectionDialog*>(QApplication::activeModalWidget());
      if (Selection == nullptr)
        return;
      Seen = true;
      EXPECT_EQ(Selection->windowTitle(), QStringLiteral("Motor Selection"));
      // The combo at level 5 must start on the design's motor; Down picks the next entry.
      QComboBox* Type = Selection->GetLevelCombo(5);
      EXPECT_EQ(Type->currentText(), QStringLiteral("KVL37-120S-360"));
      QTest::keyClick(Type, Qt::Key_Down);
      Selection->accept();
    });
    QTest::keyClick(Find<QPushButton>("buttonMotor"), Qt::Key_Space);
    // After the selection closes, the button shows the motor that was chosen.
    Chosen = Find<QPushButton>("buttonMotor")->text();
  };
  ASSERT_TRUE(Run(ChooseNextType));
  ASSERT_TRUE(Seen);
  EXPECT_NE(Chosen, QStringLiteral("KVL37-120S-360"));
  // After OK, the design's motor name equals the chosen button text.
  EXPECT_EQ(QString::fromStdString(W.GetGlobData().GetMotName()), Chosen);
}

// With Ctrl the motor button shows the main window's motor list frame; its
// motor comes with that motor's mounting, cooling and drive defaults.
TEST_F(GlobalSettingsDialogTest, CtrlMotorButtonChoosesInTheMotorListFrame) {
  // Owner stands in for the main window as the frame's usual parent.
  QWidget Owner;
  TMotorFrame Frame(W.GetUnits(), TUserGroupTexts::Of(W.GetCatalog().GetFiles()), &Owner);
  Frame.Init(W.GetCatalog().GetMotData());
  Frame.Update(gmodLinear);
  Dlg->SetMotorFrame(&Frame);
  const TMotorData* Wanted = W.GetCatalog().GetMotData().GetLinearMotor("KVL25-080S-240");
  ASSERT_NE(Wanted, nullptr);
  bool Hosted = false;
  ASSERT_TRUE(Run([&] {
    QTimer::singleShot(0, [&] {
      auto* Host = qobject_cast<TFrameDialog*>(QApplication::activeModalWidget());
      if (Host == nullptr)
        return;
      // Hosted records whether the frame opened preset to the dialog's motor.
      Hosted = Frame.GetCurrentMotor() == W.GetGlobData().GetMotorData();
      Frame.SetCurrentMotor(Wanted);
      // CloseHost with true accepts the host dialog.
      TFrameDialog::CloseHost(Frame, true);
    });
    // Ctrl with the click selects the motor list frame instead of the motor selection.
    QTest::mouseClick(Find<QPushButton>("buttonMotor"), Qt::LeftButton, Qt::ControlModifier);
  }));
  EXPECT_TRUE(Hosted); // preset to the dialog's motor
  EXPECT_EQ(W.GetGlobData().GetMotorData(), Wanted);
  // After closing, the frame goes back under its owner.
  EXPECT_EQ(Frame.parentWidget(), &Owner); // handed back
}

// Opened at the motor button (a row of the global values list), the motor
// selection comes at once.
TEST_F(GlobalSettingsDialogTest, OpenedAtTheMotorButtonChoosesAtOnce) {
  bool Seen = false;
  QTimer Watch;
  int Ticks = 0;
  // The timer polls every 10 ms, because the selection dialog opens on its own without any action
  // from the test.
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    QWidget* Modal = QApplication::activeModalWidget();
    if (auto* Selection = qobject_cast<TMotorSelectionDialog*>(Modal)) {
      Seen = true;
      Selection->reject();
    } else if (Modal == Dlg.get() && (Seen || ++Ticks > 100)) {
      Dlg->reject();
    }
  });
  Watch.start(10);
  // Rejecting the dialog makes the command report false.
  EXPECT_EQ(RunGlobalSettings(*Dlg, W, TSettingsControl::MotorButton), false);
  EXPECT_TRUE(Seen);
}

} // namespace
} // namespace strovia
