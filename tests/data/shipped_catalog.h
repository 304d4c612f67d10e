#pragma once

#include "data/componentcatalog.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <gtest/gtest.h>
#include <memory>

namespace strovia::test {

// The shipped demo catalogue, loaded once per test suite as the program
// loads it at start; tests only read its records.
class ShippedCatalogSuite : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FLoaded = std::make_unique<TLoaded>();
    FLoaded->Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(FLoaded->Storage),
                                           true);
    ASSERT_TRUE(FLoaded->Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear));
  }
  static void TearDownTestSuite() { FLoaded.reset(); }

  static const TComponentCatalog& Catalog() { return FLoaded->Catalog; }
  static const TLvtData& Levitor(const std::string& AName) {
    const TLvtData* Lvt = Catalog().GetFiles().GetLvtData().GetLvtData(AName);
    if (Lvt == nullptr)
      throw std::runtime_error("no Levitor " + AName);
    return *Lvt;
  }

private:
  struct TLoaded {
    TStorageManager Storage;
    const TParamManager Params;
    TComponentCatalog Catalog{Params, Storage};
  };
  static inline std::unique_ptr<TLoaded> FLoaded;
};

} // namespace strovia::test
