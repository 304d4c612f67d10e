#pragma once

// The catalogues the selection benchmarks run on: the shipped one, and a
// synthetic one of about 1,300 motors and 100,000 configurations, generated
// once into the build folder with
//   python3 tools/catalog/generate.py --scale 20 --out <build>/synthetic-catalog
// (about ten seconds) when that folder holds no catalogue yet.

#include "data/componentcatalog.h"
#include "data/parammanager.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace strovia::bench {

// A start-up catalogue loaded from AFolder in linear mode, with the storage
// and parameters it needs.
class TLoadedCatalog {
public:
  explicit TLoadedCatalog(const std::string& AFolder) {
    FStorage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(FStorage), true);
    if (!FCatalog.LoadStartupFiles(AFolder, gmodLinear))
      throw std::runtime_error("no catalogue in " + AFolder);
  }
  TComponentCatalog& Get() { return FCatalog; }
  TStorageManager& GetStorage() { return FStorage; }

private:
  TStorageManager FStorage;
  const TParamManager FParams;
  TComponentCatalog FCatalog{FParams, FStorage};
};

inline std::string ShippedCatalogFolder() {
  return STROVIA_SOURCE_DIR "/data/catalog";
}

inline std::string SyntheticCatalogFolder() {
  const std::string Folder = STROVIA_BINARY_DIR "/synthetic-catalog";
  if (!std::filesystem::exists(Folder + "/DEFAULT.DAT")) {
    const std::string Command =
        "python3 " STROVIA_SOURCE_DIR "/tools/catalog/generate.py --scale 20 --out " + Folder;
    if (std::system(Command.c_str()) != 0)
      throw std::runtime_error("could not generate the synthetic catalogue: " + Command);
  }
  return Folder;
}

} // namespace strovia::bench
