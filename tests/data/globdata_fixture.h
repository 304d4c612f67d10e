#pragma once

#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/storagemanager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace strovia::testing {

// The shipped catalogue, loaded once for a test suite (the design only
// borrows its records), and a fresh unit system and design per test.
class GlobDataTest : public ::testing::Test {
protected:
  struct TShared {
    TStorageManager Storage;
    const TParamManager Params;
    TComponentCatalog Catalog{Params, Storage};
  };

  static void SetUpTestSuite() {
    Shared = std::make_unique<TShared>();
    Shared->Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Shared->Storage),
                                          true);
    ASSERT_TRUE(Shared->Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear));
  }
  static void TearDownTestSuite() {
    Shared.reset();
    PurgeAutoReleasePool();
  }

  void SetUp() override { G = std::make_unique<TGlobData>(Catalog(), Units); }

  static const TComponentCatalog& Catalog() { return Shared->Catalog; }
  static TComponentCatalog& MutableCatalog() { return Shared->Catalog; }

  // Motor, drive, supply and cable by name, the motor's default cooling,
  // 25 degC, then Update.
  void Choose(const std::string& AMotor, const std::string& ADrive, const std::string& ASupply,
              const std::string& ACable = "KCM-075", double ACableLength = 0) {
    G->SetMotor(AMotor);
    ASSERT_EQ(G->GetMotName(), AMotor);
    G->SetElectronic(ADrive);
    ASSERT_EQ(G->GetEloName(), ADrive);
    G->SetSupplyType(ASupply);
    G->SetCable(ACable);
    G->SetCableLength(ACableLength);
    G->SetCoolingType(DefaultCoolingType());
    G->SetAmbTemp(25);
    G->Update();
  }

  int32_t DefaultCoolingType() const {
    return G->GetMotorData()
        ->GetCoolingInterface()
        ->GetDefaultCooling()
        ->GetCoolingType()
        ->GetRefId();
  }

  static inline std::unique_ptr<TShared> Shared;
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> G;
};

} // namespace strovia::testing
