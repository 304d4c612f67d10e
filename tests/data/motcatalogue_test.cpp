#include "data/componentcatalog.h"
#include "data/coolinginterface.h"
#include "data/moduledata.h"
#include "data/productstatus.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strovia {
namespace {

// The shipped demo catalogue loaded as the program loads it at start.
class ShippedMotors : public ::testing::Test {
protected:
  void SetUp() override {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    ASSERT_TRUE(Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear));
  }

  std::vector<const TMotorData*> AllMotors() const {
    std::vector<const TMotorData*> Result;
    const TMotDataManager& M = Catalog.GetMotData();
    for (int I = 0; I < M.LinearMotorCount(); ++I) Result.push_back(M.GetLinearMotorAtIndex(I));
    for (int I = 0; I < M.RotMotCount(); ++I) Result.push_back(M.GetRotMotAtIndex(I));
    return Result;
  }

  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
};

TEST_F(ShippedMotors, LoadsEveryKindWithoutNotices) {
  for (const auto& Notice : Catalog.GetFiles().GetNotices()) ADD_FAILURE() << Notice.Text;
  EXPECT_GE(Catalog.GetMotData().LinearMotorCount(), 40);
  EXPECT_GE(Catalog.GetMotData().RotMotCount(), 6);
  EXPECT_EQ(Catalog.GetSupData().GetSupplyCount(), 9);
  EXPECT_GT(Catalog.GetEloData().GetCount(), 5);
  EXPECT_GT(Catalog.GetCabData().GetCount(), 5);
  // Every module became at least one motor, built on a motor of the catalogue.
  const TModuleDataManager& Modules = Catalog.GetFiles().GetModuleData();
  for (int I = 0; I < Modules.GetCount(); ++I) {
    const TModuleData& Module = *Modules.GetModuleAtIndex(I);
    EXPECT_TRUE(Module.IsAddedAsMotor());
    const TMotorData* Motor = Catalog.GetMotData().GetLinearMotor(Module.GetName());
    if (Motor == nullptr) Motor = Catalog.GetMotData().GetRotMot(Module.GetName());
    ASSERT_NE(Motor, nullptr) << Module.GetName();
    EXPECT_TRUE(Motor->IsModule());
    EXPECT_NE(Motor->GetBaseMotor(), nullptr);
  }
}

// Kavrel_Accessories.dat repeats a base motor, adds a drive under its name
// prefix and cables, all in its own user group.
TEST_F(ShippedMotors, AccessoriesFileMergesIntoTheBase) {
  const TDataFileManager& Files = Catalog.GetFiles();
  TUserGroupIndex Accessories = -1;
  for (TUserGroupIndex Group = 0; Group < Files.GetUserGroupCount(); ++Group)
    if (Files.GetUserGroupCaption(Group) == "Accessories") Accessories = Group;
  ASSERT_GT(Accessories, 0);

  // The repeated motor stays the base file's, in the base group only.
  const TMotorData* Repeated = Catalog.GetMotData().GetLinearMotor("KVL25-080S-280");
  ASSERT_NE(Repeated, nullptr);
  EXPECT_TRUE(Repeated->GetUserGroups().Contains(0));
  EXPECT_FALSE(Repeated->GetUserGroups().Contains(Accessories));
  int Copies = 0;
  for (int I = 0; I < Catalog.GetMotData().LinearMotorCount(); ++I)
    Copies += Catalog.GetMotData().GetLinearMotorAtIndex(I)->GetName() == "KVL25-080S-280" ? 1 : 0;
  EXPECT_EQ(Copies, 1);

  EXPECT_EQ(Catalog.GetEloData().GetElectronic("72/32"), nullptr);
  const TElecData* Drive = Catalog.GetEloData().GetElectronic("KDX-72/32");
  ASSERT_NE(Drive, nullptr);
  EXPECT_TRUE(Drive->GetUserGroups().Contains(Accessories));
  for (const char* Name : {"KCR-250", "KCS-075"}) {
    const TCableData* Cable = Catalog.GetCabData().GetCable(Name);
    ASSERT_NE(Cable, nullptr) << Name;
    EXPECT_TRUE(Cable->GetUserGroups().Contains(Accessories)) << Name;
  }
}

// The module built on a motor with a drive in its housing runs on that drive only.
TEST_F(ShippedMotors, ModuleWithIntegratedDrive) {
  const TModuleData* Module = Catalog.GetFiles().GetModuleData().GetModule("KGM37-120I-200");
  ASSERT_NE(Module, nullptr);
  const TElecData* BuiltIn = Catalog.GetEloData().GetElectronic("KDI-72/14");
  ASSERT_NE(BuiltIn, nullptr);
  EXPECT_EQ(Module->GetIntegratedDriveId(), BuiltIn->GetRefId());
  const TMotorData* Motor = Catalog.GetMotData().GetLinearMotor("KGM37-120I-200");
  ASSERT_NE(Motor, nullptr);
  const std::vector<TElecData*> Drives = Catalog.GetFittingDrives(*Motor, true);
  ASSERT_EQ(Drives.size(), 1u);
  EXPECT_EQ(Drives[0], BuiltIn);
}

TEST_F(ShippedMotors, DerivedValuesArePhysicallyConsistent) {
  for (const TMotorData* Motor : AllMotors()) {
    const TMotorData& M = *Motor;
    const IParamRecord& P = M.GetPar();
    SCOPED_TRACE(M.GetName());
    ASSERT_NE(M.GetCoolingInterface(), nullptr);
    const double Peak = M.CalcForceMaxAt25C();
    const double Rms = M.CalcForceRmsMaxDefault();
    EXPECT_GT(Rms, 0);
    // Peak over continuous force: 3 to 6 for the tubular linear motors,
    // torque motors have less overload reserve.
    EXPECT_GE(Peak / Rms, M.IsLinear() ? 3.0 : 1.5);
    EXPECT_LE(Peak / Rms, 6.0);
    EXPECT_LE(M.CalcCurrentMax(false), P.GetDouble(parPriPhCurMax, 0) + 1e-12);
    EXPECT_LE(M.CalcCurrentMax(true), M.CalcCurrentMax(false) + 1e-12);
    // Hotter magnets are weaker; a hotter winding conducts worse.
    EXPECT_LT(M.CalcMotFactMax(80), M.CalcMotFactMax(25));
    EXPECT_GT(M.CalcCoRes(80), M.CalcCoRes(25));
    // The optimal cooling is at least as good as the default one.
    EXPECT_LE(M.CalcOptimalCooling()->GetThermRes(), M.GetCoolingInterface()->GetDefaultCooling()->GetThermRes());
    EXPECT_GE(M.CalcForceRmsMax(*M.CalcOptimalCooling(), 25, 25, 0), Rms);
    if (M.IsLinear()) {
      EXPECT_TRUE(M.IsSliderMountingSupported(M.GetDefaultSliderMounting()));
      EXPECT_TRUE(M.IsMovingPartSupported(M.DefaultMovingPart()));
      EXPECT_TRUE(M.IsFrictionTypeSupported(M.DefaultFrictionType()));
      const int Mounting = M.GetDefaultSliderMounting();
      EXPECT_GT(M.CalcDefaultShortStroke(), 0.005);
      EXPECT_GE(M.CalcDefaultLongStroke(), M.CalcDefaultShortStroke());
      EXPECT_LE(M.CalcDefaultLongStroke(), 1.5);
      EXPECT_LE(M.CalcLongMin(Mounting), M.CalcShortMin(Mounting));
      EXPECT_GE(M.CalcLongMax(Mounting), M.CalcShortMax(Mounting));
      // Full force across the standard stroke, less but some at the ends of
      // the extended one.
      M.ResetCalcErrors();
      EXPECT_EQ(M.CalcMotFactNorm(M.CalcShortMin(Mounting), Mounting), 1);
      EXPECT_EQ(M.CalcMotFactNorm(M.CalcShortMax(Mounting), Mounting), 1);
      EXPECT_GT(M.CalcMotFactNorm(M.CalcLongMax(Mounting), Mounting), 0.2);
      EXPECT_GT(M.CalcMotFactNorm(M.CalcLongMin(Mounting), Mounting), 0.2);
      EXPECT_FALSE(M.GetCalcErrorStrokeLimit());
    }
  }
}

TEST_F(ShippedMotors, EveryMotorHasFittingDrivesAndItsDefaultDriveFits) {
  for (const TMotorData* Motor : AllMotors()) {
    const TMotorData& M = *Motor;
    SCOPED_TRACE(M.GetName());
    const std::vector<TElecData*> Drives = Catalog.GetFittingDrives(M, true);
    EXPECT_FALSE(Drives.empty());
    const int32_t DefaultId = M.GetPar().GetLongint(parMot_DefaultDriveId, 0);
    const TElecData* Default = Catalog.GetEloData().GetElectronicWithRefId(DefaultId);
    ASSERT_NE(Default, nullptr) << DefaultId;
    EXPECT_TRUE(M.IsDriveSupported(*Default));
    // ...and some catalogue supply (not only a user-editable one) feeds it.
    bool Fed = false;
    for (int I = 0; I < Catalog.GetSupData().GetSupplyCount(); ++I) {
      const TSupplyData& Supply = *Catalog.GetSupData().GetSupplyAtIndex(I);
      Fed |= !Supply.GetIsCustomSupply() && Default->IsSupplySupported(Supply);
    }
    EXPECT_TRUE(Fed);
    // The drive reaches the motor's mechanical speed limit before its output
    // voltage is used up by the back-EMF (line-to-line peak).
    const double BackEmfPerSpeed = M.CalcMotFactMax(25) * 2 / std::sqrt(3.0);
    const double OutputVoltage = Default->GetEloDcLinkVoltDef() * Default->GetEloGainMax();
    EXPECT_GE(OutputVoltage / BackEmfPerSpeed, M.GetPar().GetDouble(parMot_SpeedMechLim, 0)) << Default->GetEloName();
  }
}

TEST_F(ShippedMotors, TreeShowsTheVisibleMotorsOfTheMode) {
  int Linear = 0, Rotary = 0;
  for (const TMotorData* M : AllMotors()) {
    if (M->HasPropFlag(mpfSemifinished)) {
      EXPECT_EQ(M->GetNode(), nullptr);
      continue;
    }
    ASSERT_NE(M->GetNode(), nullptr) << M->GetName();
    EXPECT_EQ(M->GetNode()->GetItem(), M);
    if (M->GetVisible()) ++(M->IsLinear() ? Linear : Rotary);
  }
  EXPECT_EQ(Catalog.GetMotTree().GetRootNode().GetVisibilityCount(), Linear);
  Catalog.GetMotTree().UpdateVisibility(gmodRotary);
  EXPECT_EQ(Catalog.GetMotTree().GetRootNode().GetVisibilityCount(), Rotary);
}

TEST_F(ShippedMotors, DesignNamesAreResolved) {
  // A hidden (deprecated) motor named by a design becomes selectable.
  const TMotorData* Hidden = nullptr;
  for (const TMotorData* M : AllMotors())
    if (M->IsLinear() && !M->GetVisible() && M->GetNode() != nullptr) Hidden = M;
  ASSERT_NE(Hidden, nullptr);
  const int Before = Catalog.GetMotTree().GetRootNode().GetVisibilityCount();
  std::string Name = Hidden->GetName();
  bool Modified = true;
  Catalog.CheckMotor(gmodLinear, Name, Modified);
  EXPECT_FALSE(Modified);
  EXPECT_TRUE(Hidden->GetVisible());
  EXPECT_EQ(Catalog.GetMotTree().GetRootNode().GetVisibilityCount(), Before + 1);
  ASSERT_FALSE(Catalog.GetFiles().GetNotices().empty());
  EXPECT_EQ(Catalog.GetFiles().GetNotices().back().Text,
            "The configuration file contains the deprecated motor " + Name + " (" +
                GetProductStatusCaption(Hidden->GetProductStatus()) + ")");

  // Without an answer to the selection question an unknown name fails.
  std::string Unknown = "No such motor";
  EXPECT_ERROR_MSG(Catalog.CheckMotor(gmodLinear, Unknown, Modified), "Motor '' not found in database.");
  std::string Drive = "No such drive";
  EXPECT_ERROR_MSG(Catalog.CheckElectronic(Drive, Modified), "Electronic unit '' not found in database.");
  Drive = Catalog.GetEloData().GetDefaultElectronic()->GetEloName();
  Catalog.CheckElectronic(Drive, Modified);
  EXPECT_FALSE(Modified);
}

} // namespace
} // namespace strovia
