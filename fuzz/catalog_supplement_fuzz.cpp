// Supplementary component files: the shipped catalogue is loaded once, then
// every input is loaded as one more "Kavrel_*.dat" file and the catalogue's
// trees are set up again, as the program does for a file opened by the user.
// Loaded files add to the catalogue, so it is built afresh now and then to
// keep the runs short and their memory small.
#include "data/componentcatalog.h"
#include "data/globdata.h"
#include "data/parammanager.h"
#include "fuzzsupport.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/storagemanager.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

constexpr int kInputsPerCatalog = 256;

struct TCatalog {
  TCatalog() {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    Catalog.GetFiles().SetNoticeHandler([](const TCatalogNotice&) {});
    Check(Catalog.LoadStartupFiles(CatalogFolder(), gmodLinear), "the shipped catalogue");
  }
  ~TCatalog() { PurgeAutoReleasePool(); }
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static std::unique_ptr<TCatalog> Catalog;
  static int Inputs = 0;
  if (Inputs++ % kInputsPerCatalog == 0) {
    Catalog.reset();
    Catalog = std::make_unique<TCatalog>();
  }
  // A name of its own per input: a file name is loaded only once.
  const std::string Path = ScratchPath("Kavrel_Fuzz" + std::to_string(Inputs) + ".dat");
  WriteFile(Path, {reinterpret_cast<const char*>(Data), Size});
  try {
    Catalog->Catalog.GetFiles().LoadFile(Path, false);
    Catalog->Catalog.Setup(gmodLinear);
  } catch (const EStroviaError& E) {
    Check(IsFileError(E.what()), "internal error loading a component file", E.what());
  }
  std::remove(Path.c_str());
  return 0;
}
