/*
 * Checks the motor selection dialog on the linear template design. Opened on the design's motor,
 * it must show that motor's six-level path with no reset checked. Picking another category must
 * then select a motor whose resets all start checked. The test drives the reset-all box and single
 * list entries, reading GetResult after each step to see which of the design's values survive.
 */
#include "data/globdata.h"
#include "gui/motorselection/motorselectiondialog.h"
#include "gui/settings/settingsdialogfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace strovia {
namespace {

class MotorSelectionDialogTest : public testing::Test, public test::TSettingsDialogDesign {
public:
  // Current is filled from the global data in the constructor body, after Dlg has been built. It
  // is the baseline that Open receives and that every GetResult comparison below measures against.
  MotorSelectionDialogTest() {
    const TGlobData& G = W.GetGlobData();
    Current = {G.GetCoolingType(), G.GetSliderMounting(), G.GetMotorConfig().MovingPart,
               G.GetMotorConfig().FrictionType, G.GetActEloData()};
  }
  // Dlg is built from the workspace catalogue's motor tree and Elo data.
  TMotorSelectionDialog Dlg{W.GetCatalog().GetMotTree(), W.GetCatalog().GetEloData()};
  TMotorDesignValues Current;
};

TEST_F(MotorSelectionDialogTest, OpensOnTheDesignsMotorAndResetsOnlyWhatIsChecked) {
  Dlg.Open(W.GetGlobData().GetMotorData(), Current);
  const char* Path[] = {"Linear Motors", "KVL Tubular Motors", "KVL37 (37 mm)",
                        "KVL37-120",     "Standard",           "KVL37-120S-360"};
  // Level 0 is the category combo and level 5 holds the motor name. Streaming Level into the
  // message names the level that failed.
  for (int Level = 0; Level < 6; ++Level)
    EXPECT_EQ(Dlg.GetLevelCombo(Level)->currentText().toStdString(), Path[Level]) << Level;
  auto* All = Dlg.findChild<QCheckBox*>(QStringLiteral("checkResetAll"));
  auto* Resets = Dlg.findChild<QListWidget*>(QStringLiteral("listReset"));
  // Opening checks nothing.
  EXPECT_FALSE(All->isChecked());

  // A hygienic motor: its wipers differ from the design's, and a motor the
  // user picks has every reset checked.
  QComboBox* Category = Dlg.GetLevelCombo(0);
  Category->setFocus();
  // Key_Down moves the focused combo one entry per press, so the selection changes as a user's
  // would. The loop ends on the first Hygienic entry, or after count presses if none is found.
  for (int I = 0;
       I < Category->count() && !Category->currentText().startsWith(QStringLiteral("Hygienic"));
       ++I)
    QTest::keyClick(Category, Qt::Key_Down);
  ASSERT_EQ(Category->currentText(), QStringLiteral("Hygienic Linear Motors"));
  const TMotorData* Chosen = Dlg.GetMotor();
  ASSERT_NE(Chosen, nullptr);
  EXPECT_EQ(Dlg.GetLevelCombo(5)->currentText().toStdString(), Chosen->GetNameWithExtension());
  ASSERT_GT(Resets->count(), 0);
  EXPECT_TRUE(All->isChecked());
  // A friction type that already differs from the design's shows that the checked resets feed into
  // GetResult.
  EXPECT_NE(Dlg.GetResult().FrictionType, Current.FrictionType);

  // Unchecking the box keeps the design's values.
  QTest::keyClick(All, Qt::Key_Space);
  for (int I = 0; I < Resets->count(); ++I)
    EXPECT_EQ(Resets->item(I)->checkState(), Qt::Unchecked);
  const TMotorDesignValues Kept = Dlg.GetResult();
  EXPECT_EQ(Kept.FrictionType, Current.FrictionType);
  EXPECT_EQ(Kept.CoolingType, Current.CoolingType);
  EXPECT_EQ(Kept.Drive, Current.Drive);
  // One entry checked by hand.
  for (int I = 0; I < Resets->count(); ++I)
    if (Resets->item(I)->text().startsWith(QStringLiteral("Friction Type:")))
      Resets->item(I)->setCheckState(Qt::Checked);
  // Only the friction entry now takes the chosen motor's default. Cooling, whose entry stays
  // unchecked, keeps the design's value.
  EXPECT_EQ(Dlg.GetResult().FrictionType, Chosen->DefaultFrictionType());
  EXPECT_EQ(Dlg.GetResult().CoolingType, Current.CoolingType);
  // The box above is checked while any entry is.
  EXPECT_TRUE(All->isChecked());
}

} // namespace
} // namespace strovia
