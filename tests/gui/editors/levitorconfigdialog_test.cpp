/*
 * Exercises the levitor configuration dialog against the shipped component catalogue, which the
 * suite loads once through a file storage plugin and shares across its tests. Catalog builds the
 * catalogue view the dialog reads from those files, and Context supplies fixed motor geometry.
 * ChooseMode drives the mode combo the way a user would. The tests cover typed offsets in manual
 * mode with OK, Execute copying back only on accept, and keyboard access and clipped text.
 */
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/lvtdatamanager.h"
#include "data/parammanager.h"
#include "gui/editors/dialogtestsupport.h"
#include "gui/levitor/levitorconfigdialog.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <numbers>

namespace strovia {
namespace {

// The shipped catalogue, loaded once for these tests.
struct TCatalogue {
  TCatalogue() {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    // STROVIA_SOURCE_DIR is joined to the literal at compile time. A failed load is caught by
    // SetUp, which stops every test in the suite.
    Loaded = Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear);
  }
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
  bool Loaded = false;
};

class LevitorConfigDialogTest : public testing::Test {
protected:
  // Built once per suite and released in TearDownTestSuite, so every test shares the same loaded
  // files.
  static void SetUpTestSuite() { Shipped = std::make_unique<TCatalogue>(); }
  static void TearDownTestSuite() { Shipped.reset(); }

  // Stops the test before its body when the catalogue did not load.
  void SetUp() override { ASSERT_TRUE(Shipped->Loaded); }

  static TLevitorCatalog Catalog() {
    const TDataFileManager& Files = Shipped->Catalog.GetFiles();
    // The pointers refer into Shipped's file manager, so a TLevitorCatalog is valid only while
    // Shipped exists.
    return {&Files.GetLvtTree(), Files.GetLvtData().GetDefault(), &Files.GetLayoutDataManager()};
  }
  static TLevitorDialogContext Context() {
    TLevitorDialogContext C;
    C.MotZeroPos = 0.01;
    C.MinStroke = 0.1;
    C.MaxStroke = 0.3;
    // The mounting angle is -pi/2 radians.
    C.MountingAngle = -std::numbers::pi / 2;
    C.MotCharCenter = 0.2;
    // StdMin maps to -0.03, StdMax to 0.03, and every other point to 0.
    C.GetMotCharPointOffset = [](TMotCharPoint P) {
      return P == mcpStdMin ? -0.03 : P == mcpStdMax ? 0.03 : 0.0;
    };
    return C;
  }
  static void ChooseMode(QDialog* ADialog, TLvtAutoPositioning AMode) {
    auto* Combo = ADialog->findChild<QComboBox*>(QStringLiteral("ModeCombo"));
    const int Index = Combo->findData(AMode);
    Combo->setCurrentIndex(Index);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so the
    // test emits it to reach the dialog's handler.
    emit Combo->activated(Index);
  }

  static inline std::unique_ptr<TCatalogue> Shipped;
  TConvertDataFactory Units;
};

TEST_F(LevitorConfigDialogTest, ManualModeTakesTypedOffsetsAndOkEnablesTheCopy) {
  TLevitorConfigDialog Dialog(Units, Catalog());
  TLvtConfig Config;
  Dialog.SetConfig(Config, Context(), nullptr);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  Dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  auto* Advanced = Dialog.findChild<QWidget*>(QStringLiteral("AdvancedPanel"));
  // With a default configuration the advanced panel and the offset edit stay hidden.
  EXPECT_FALSE(Advanced->isVisible());
  EXPECT_FALSE(Dialog.GetEdit(lfSysOffset)->isVisible());
  test::SaveScreenshot(&Dialog, QStringLiteral("levitor-simple"));

  ChooseMode(&Dialog, lvtApManual);
  EXPECT_TRUE(Advanced->isVisible());
  EXPECT_TRUE(Dialog.GetEdit(lfSysOffset)->isEnabled());
  EXPECT_FALSE(Dialog.GetEdit(lfRefPos)->isEnabled());
  test::TypeInto(Dialog.GetEdit(lfSysOffset), QStringLiteral("5"));
  QTest::keyClick(Dialog.GetEdit(lfSysOffset), Qt::Key_Tab);
  // The element position follows from the offset: MC + a + offset.
  EXPECT_EQ(Dialog.GetEdit(lfRefPos)->text(),
            QString::fromStdString(Units.ToDefaultStr(uidLength, 0.2 + 0.005)));

  // Text that does not parse disables OK.
  test::TypeInto(Dialog.GetEdit(lfSysOffset), QStringLiteral("five"));
  EXPECT_FALSE(Dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->isEnabled());
  test::TypeInto(Dialog.GetEdit(lfSysOffset), QStringLiteral("7"));
  // Return triggers the default button, which accepts the dialog.
  QTest::keyClick(Dialog.GetEdit(lfSysOffset), Qt::Key_Return);
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  TLvtConfig Result;
  Dialog.GetConfig(Result);
  EXPECT_TRUE(Result.Enabled);
  EXPECT_EQ(Result.AutoPositioning, lvtApManual);
  // The typed "7" in the default length unit is 0.007 m, and RefPos is 0.2 + 0.007 = 0.207.
  EXPECT_DOUBLE_EQ(Result.SysOffset, 0.007);
  EXPECT_DOUBLE_EQ(Result.RefPos, 0.207);
  EXPECT_EQ(Config.LvtData, nullptr); // the caller's configuration is untouched
}

TEST_F(LevitorConfigDialogTest, ExecuteLeavesTheConfigurationAloneOnCancel) {
  TLvtConfig Config;
  // The configuration starts disabled, with count 2 and negative positioning, so the Cancel checks
  // can see whether anything was written back.
  Config.LvtData = Catalog().Default;
  Config.Count = 2;
  Config.AutoPositioning = lvtApNegative;
  // Fires inside Execute's modal loop, changes the mode and count, then cancels.
  QTimer::singleShot(0, [] {
    auto* D = qobject_cast<TLevitorConfigDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    ChooseMode(D, lvtApAbsolute);
    D->findChild<QSpinBox*>(QStringLiteral("CountSpin"))->setValue(4);
    QTest::keyClick(D, Qt::Key_Escape);
  });
  // On Cancel, Execute returns false and leaves Count, AutoPositioning and Enabled as they were,
  // although the dialog had changed them.
  EXPECT_FALSE(
      TLevitorConfigDialog::Execute(nullptr, Units, Catalog(), Config, Context(), nullptr));
  EXPECT_EQ(Config.Count, 2);
  EXPECT_EQ(Config.AutoPositioning, lvtApNegative);
  EXPECT_FALSE(Config.Enabled);

  QTimer::singleShot(0, [] {
    auto* D = qobject_cast<TLevitorConfigDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    D->findChild<QSpinBox*>(QStringLiteral("CountSpin"))->setValue(3);
    D->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  // OK writes back the new count and also sets Enabled.
  EXPECT_TRUE(TLevitorConfigDialog::Execute(nullptr, Units, Catalog(), Config, Context(), nullptr));
  EXPECT_EQ(Config.Count, 3);
  EXPECT_TRUE(Config.Enabled);
}

TEST_F(LevitorConfigDialogTest, EveryControlHasKeyboardAccessAndNoTextIsClipped) {
  TLevitorConfigDialog Dialog(Units, Catalog());
  TLvtConfig Config;
  // Absolute positioning with component position input is the state saved as the
  // "levitor-advanced" screenshot.
  Config.AutoPositioning = lvtApAbsolute;
  Config.CompPosInput = true;
  Dialog.SetConfig(Config, Context(), nullptr);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  Dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  // An empty list means every control passed the check.
  EXPECT_EQ(test::ControlsWithoutKeyboardAccess(&Dialog), std::vector<std::string>{});
  EXPECT_EQ(test::ClippedTexts(&Dialog), std::vector<std::string>{});
  test::SaveScreenshot(&Dialog, QStringLiteral("levitor-advanced"));
}

} // namespace
} // namespace strovia
