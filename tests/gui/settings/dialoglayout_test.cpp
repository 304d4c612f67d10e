/*
 * Shows the global settings, motor selection and measurement settings dialogs on a real display
 * and checks each page against two limits: the dialog must fit the screen's free area, and no
 * visible label, button, combo box or line edit may be narrower than its text needs. ClippedTexts
 * gathers the offending widgets as readable lines. The fixture's Check shows the dialog, lets it
 * settle, compares its frame with the screen and prints the clipped list on failure. The global
 * settings dialog is checked in linear and rotary mode with a refused entry on screen, so its
 * reason label is measured too.
 */
#include "data/convertsettingsedit.h"
#include "data/globdata.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "gui/motorselection/motorselectiondialog.h"
#include "gui/settings/globalsettingsdialog.h"
#include "gui/settings/settingsdialogfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Texts that do not fit their widget, on the visible part of a dialog.
std::vector<std::string> ClippedTexts(const QWidget& ADialog) {
  std::vector<std::string> Clipped;
  for (const QLabel* Label : ADialog.findChildren<QLabel*>()) {
    // Word-wrapping labels grow in height instead of needing their full one-line width, so they
    // are skipped; hidden or empty labels cannot be clipped.
    if (!Label->isVisible() || Label->text().isEmpty() || Label->wordWrap())
      continue;
    // minimumSizeHint is the width the label needs to show its whole text; a label 90 pixels wide
    // with a hint of 104 is reported as "name: text".
    if (Label->width() < Label->minimumSizeHint().width())
      Clipped.push_back(Label->objectName().toStdString() + ": " + Label->text().toStdString());
  }
  for (const QAbstractButton* Button : ADialog.findChildren<QAbstractButton*>()) {
    if (!Button->isVisible() || Button->text().isEmpty())
      continue;
    // A button's sizeHint includes its frame and padding, so a button is measured against that
    // rather than the bare text width.
    if (Button->width() < Button->sizeHint().width())
      Clipped.push_back(Button->objectName().toStdString() + ": " + Button->text().toStdString());
  }
  // The cap at maximumWidth spares a field that is fixed narrower than it asks for; a line edit
  // with hint 150 and maximum 80 passes at width 80.
  for (const QWidget* Field : ADialog.findChildren<QWidget*>()) {
    // Parts of other widgets (a spin box's edit) are sized by their owner.
    if (!Field->isVisible() || Field->objectName().startsWith(QStringLiteral("qt_")) ||
        (qobject_cast<const QComboBox*>(Field) == nullptr &&
         qobject_cast<const QLineEdit*>(Field) == nullptr))
      continue;
    // A list or field narrower than it asks for cuts its text.
    if (Field->width() < std::min(Field->sizeHint().width(), Field->maximumWidth()))
      Clipped.push_back(Field->objectName().toStdString() + " (" + std::to_string(Field->width()) +
                        " < " + std::to_string(Field->sizeHint().width()) + ")");
  }
  return Clipped;
}

// Under a real display (xvfb-run, any QT_SCALE_FACTOR) every page of the
// three dialogs fits the screen and shows its texts in full. With
// STROVIA_SCREENSHOT_DIR set the pages are also saved there as pictures.
class DialogLayoutTest : public testing::Test, public test::TSettingsDialogDesign {
public:
  // Pending events are processed after exposure so layouts have settled before any width is read.
  void Check(QWidget& ADialog, const QString& AName) {
    ADialog.show();
    // ASSERT_TRUE leaves only Check, so the calling test goes on to its next page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
    QCoreApplication::processEvents();
    // availableGeometry leaves out panels and task bars, and frameGeometry includes the title bar,
    // so the whole window must fit the usable area.
    const QRect Screen = ADialog.screen()->availableGeometry();
    EXPECT_LE(ADialog.frameGeometry().width(), Screen.width()) << AName.toStdString();
    EXPECT_LE(ADialog.frameGeometry().height(), Screen.height()) << AName.toStdString();
    const std::vector<std::string> Clipped = ClippedTexts(ADialog);
    EXPECT_TRUE(Clipped.empty()) << AName.toStdString() << ": " << testing::PrintToString(Clipped);
    // An unset or empty variable skips saving; otherwise the page lands as, for example,
    // globalsettings-rotary-load.png.
    const QString Folder = qEnvironmentVariable("STROVIA_SCREENSHOT_DIR");
    if (!Folder.isEmpty())
      ADialog.grab().save(QDir(Folder).filePath(AName + QStringLiteral(".png")));
  }
};

TEST_F(DialogLayoutTest, GlobalSettingsPagesInBothModes) {
  for (const bool Rotary : {false, true}) {
    // A fresh dialog is built after each LoadTemplate, so every mode is measured with its own
    // captions and hidden controls.
    LoadTemplate(Rotary);
    TGlobalSettingsDialog Dlg(W.GetCatalog(), W.GetUnits());
    Dlg.Open(W.GetGlobData(), StrokeMin(), StrokeMax());
    // A refused entry shows its reason beside the field.
    QLineEdit* Ambient = Dlg.GetFieldEdit(sfAmbTemp);
    Ambient->selectAll();
    // 500 is above the ambient temperature's limit, so every page is measured while that reason
    // text is showing.
    QTest::keyClicks(Ambient, QStringLiteral("500"));
    auto* Tabs = Dlg.findChild<QTabWidget*>(QStringLiteral("tabs"));
    // The names follow the tab order and only name the saved pictures.
    const char* Pages[] = {"load", "motor", "custom", "info"};
    for (int Page = 0; Page < Tabs->count(); ++Page) {
      Tabs->setCurrentIndex(Page);
      Check(Dlg, QStringLiteral("globalsettings-%1-%2")
                     .arg(QLatin1String(Rotary ? "rotary" : "linear"), QLatin1String(Pages[Page])));
    }
    // The dialog is closed before the next mode's dialog is built.
    Dlg.reject();
  }
}

TEST_F(DialogLayoutTest, MotorSelection) {
  TMotorSelectionDialog Dlg(W.GetCatalog().GetMotTree(), W.GetCatalog().GetEloData());
  const TGlobData& G = W.GetGlobData();
  // The dialog opens on the design's current cooling, mounting, moving part, friction type and
  // drive data.
  TMotorDesignValues Current{G.GetCoolingType(), G.GetSliderMounting(),
                             G.GetMotorConfig().MovingPart, G.GetMotorConfig().FrictionType,
                             G.GetActEloData()};
  Dlg.Open(W.GetGlobData().GetMotorData(), Current);
  Check(Dlg, QStringLiteral("motorselection"));
}

TEST_F(DialogLayoutTest, MeasurementSettings) {
  // The two pairs are the electrical and compressed air costs, one value per currency.
  TConvertSettingsEdit Edit(W.GetUnits(), TCurrency::currencyEUR, {0.12, 0.16}, {0.025, 0.034});
  TMeasurementSettingsDialog Dlg;
  Dlg.Open(Edit);
  Check(Dlg, QStringLiteral("measurementsettings"));
}

} // namespace
} // namespace strovia
