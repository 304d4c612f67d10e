/*
 * Tests the design warning list against the shipped linear catalogue. TDesignWarningSource reads
 * the design and calls two getters for the raised flags and for the second motor's heat;
 * TWarningDisplay turns that into the captions of the active messages. The getters capture the
 * fixture, so a test changes Flags or SecondMotorHot and asks Listed again. Listed calls Update
 * every time, so each answer reflects the state at that moment.
 */
#include "analysis/designwarningsource.h"
#include "analysis/warningdisplay.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/parammanager.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strovia {
namespace {

// The message list over a design built on the shipped catalogue.
class DesignWarningSourceTest : public testing::Test {
protected:
  void SetUp() override {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    ASSERT_TRUE(Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear));
    Design = std::make_unique<TGlobData>(Catalog, Units);
    // The lambdas are called again on each update rather than copied once, which is what lets the
    // tests below switch warnings on by assigning to the fields.
    Source = std::make_unique<TDesignWarningSource>(
        *Design, [this] { return Flags; }, [this] { return SecondMotorHot; });
    Display = std::make_unique<TWarningDisplay>(*Source, TSetViewFct());
  }

  // True when a message with exactly this caption is among the active ones after a fresh update.
  bool Listed(const std::string& ACaption) {
    Display->Update();
    const auto& Active = Display->GetActiveConfigs();
    return std::any_of(Active.begin(), Active.end(),
                       [&](const TWarningConfig* C) { return C->GetCaption() == ACaption; });
  }

  // Declared in order of use: Catalog is built from Params and Storage, and members are
  // constructed in declaration order, so moving these lines would hand Catalog unbuilt objects.
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> Design;
  TWarnFlagSet Flags;
  bool SecondMotorHot = false;
  std::unique_ptr<TDesignWarningSource> Source;
  std::unique_ptr<TWarningDisplay> Display;
};

TEST_F(DesignWarningSourceTest, MotorWithIntegratedDriveNeedsThatDrive) {
  Design->SetMotor("KVL37-120SI-360");
  const TElecData* Integrated = Catalog.GetEloData().GetElectronicWithRefId(20);
  ASSERT_NE(Integrated, nullptr);
  const TElecData* Other = Catalog.GetEloData().GetDefaultElectronic();
  // The default electronic must differ from the motor's own drive, or the first check would
  // compare the drive with itself.
  ASSERT_NE(Other->GetRefId(), 20);
  Design->SetElectronic(Other->GetEloName());
  EXPECT_TRUE(Listed("Motor Support"));
  Design->SetElectronic(Integrated->GetEloName());
  EXPECT_FALSE(Listed("Motor Support"));
}

TEST_F(DesignWarningSourceTest, FlagsAndModeComeFromTheirOwners) {
  EXPECT_FALSE(Listed("S - Stroke"));
  Flags = {TWarnFlag::wfStroke};
  EXPECT_TRUE(Listed("S - Stroke"));
  // In rotary mode the stroke message is no longer listed although the flag is still set.
  Design->SetMode(gmodRotary);
  EXPECT_FALSE(Listed("S - Stroke"));

  EXPECT_FALSE(Listed("Thermal Load 2nd Motor"));
  SecondMotorHot = true;
  EXPECT_TRUE(Listed("Thermal Load 2nd Motor"));
}

TEST_F(DesignWarningSourceTest, EmptyGettersReadAsNothingRaised) {
  // Getters left empty count as nothing raised: no flags and no temperature warning.
  const TDesignWarningSource Bare(*Design, {}, {});
  EXPECT_TRUE(Bare.GetTotalWarnFlags().IsEmpty());
  EXPECT_FALSE(Bare.ExtMotorTemperatureWarning());
}

} // namespace
} // namespace strovia
