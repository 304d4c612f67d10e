#include "data/convertsettingsedit.h"
#include "data/globdata.h"
#include "gui/editors/dialogtestsupport.h"
#include "gui/measurement/measurementsettingsdialog.h"
#include "gui/motorselection/motorselectiondialog.h"
#include "gui/settings/globalsettingsdialog.h"
#include "gui/settings/settingsdialogfixture.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace strovia {
namespace {

class KeyboardAccessTest : public testing::Test, public test::TSettingsDialogDesign {
public:
  void Check(QDialog& ADialog, const std::string& AWhere, bool AButtonsByTab = false,
             const std::set<std::string>& AReachedByTab = {}) {
    std::vector<std::string> Missing;
    for (const std::string& Name : test::ControlsWithoutKeyboardAccess(&ADialog, AButtonsByTab))
      if (AReachedByTab.count(Name) == 0)
        Missing.push_back(Name);
    EXPECT_EQ(Missing, std::vector<std::string>{}) << AWhere;
    EXPECT_EQ(test::AcceleratorClashes(&ADialog), std::vector<std::string>{}) << AWhere;
  }

  // Tab from the first of AChain (a control with an accelerator) visits the
  // others in order.
  static void ExpectTabChain(QDialog& ADialog, const std::vector<const char*>& AChain) {
    auto* First = ADialog.findChild<QWidget*>(QString::fromLatin1(AChain.front()));
    ASSERT_NE(First, nullptr) << AChain.front();
    if (!First->isVisible())
      return;
    First->setFocus();
    for (std::size_t I = 1; I < AChain.size(); ++I) {
      // Rotary mode hides the friction type list.
      auto* Next = ADialog.findChild<QWidget*>(QString::fromLatin1(AChain[I]));
      ASSERT_NE(Next, nullptr) << AChain[I];
      if (!Next->isVisible())
        return;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), AChain[I]);
    }
  }
};

// Every field of every page is reached by Tab and by an accelerator of its
// own, or by Tab from the control beside it that has one; no two visible
// controls share an accelerator. Both modes, as the rotary mode hides and
// renames controls. The pages hold more buttons and check boxes than there
// are letters: those are reached by Tab.
TEST_F(KeyboardAccessTest, GlobalSettingsPages) {
  const std::vector<std::vector<const char*>> Chains = {
      {"comboSpring1Type", "editSpring1Pos", "editSpring1Force", "editSpring1Const"},
      {"comboSpring2Type", "editSpring2Pos", "editSpring2Force", "editSpring2Const"},
      {"checkAddFriction", "comboFrictionType"},
      {"editCustomLinkVoltMin", "editCustomLinkVoltMax"},
  };
  std::set<std::string> ReachedByTab;
  for (const auto& Chain : Chains)
    ReachedByTab.insert(Chain.begin() + 1, Chain.end());
  for (const bool Rotary : {false, true}) {
    LoadTemplate(Rotary);
    TGlobalSettingsDialog Dlg(W.GetCatalog(), W.GetUnits());
    // The Levitor and custom force buttons are enabled only with an editor.
    Dlg.SetLevitorEditor([](QWidget*, TLvtConfig&, const TGlobalSettingsModel&) { return false; });
    Dlg.SetCustomForceEditor([](QWidget*, TCustomForceData&, const QString&) { return false; });
    Dlg.Open(W.GetGlobData(), StrokeMin(), StrokeMax());
    Dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dlg));
    Dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg));
    auto* Tabs = Dlg.findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int Page = 0; Page < Tabs->count(); ++Page) {
      Tabs->setCurrentIndex(Page);
      Check(Dlg, (Rotary ? "rotary page " : "linear page ") + std::to_string(Page), true,
            ReachedByTab);
      for (const auto& Chain : Chains)
        ExpectTabChain(Dlg, Chain);
    }
    Dlg.reject();
  }
}

TEST_F(KeyboardAccessTest, MotorSelectionAndMeasurementSettings) {
  TMotorSelectionDialog Motors(W.GetCatalog().GetMotTree(), W.GetCatalog().GetEloData());
  const TGlobData& G = W.GetGlobData();
  Motors.Open(G.GetMotorData(),
              {G.GetCoolingType(), G.GetSliderMounting(), G.GetMotorConfig().MovingPart,
               G.GetMotorConfig().FrictionType, G.GetActEloData()});
  Motors.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Motors));
  Check(Motors, "motor selection");

  TConvertSettingsEdit Edit(W.GetUnits(), TCurrency::currencyEUR, {0.12, 0.16}, {0.025, 0.034});
  TMeasurementSettingsDialog Units;
  Units.Open(Edit);
  Units.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Units));
  Check(Units, "measurement settings");
}

} // namespace
} // namespace strovia
