// The application settings file "Strovia.ini", possibly left by an older
// version or damaged: loading never fails. A file it refuses changes no
// setting; a file it takes is written again and reads back to the same
// settings.
#include "data/convertdatafactory.h"
#include "exchange/appsettings.h"
#include "fuzzsupport.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"

#include <memory>
#include <string>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

struct TSettings {
  TSettings() {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  }
  ~TSettings() { PurgeAutoReleasePool(); }

  std::string Text() {
    const TPurgeOnExit Purge;
    const auto Root = MakeRef<TSLDictionary>();
    Settings.WriteToDict(*Root);
    return Storage.EncodeObjectToString(Root.Get());
  }

  TStorageManager Storage;
  TConvertDataFactory Units;
  TAppSettings Settings{Units, Storage, ScratchFolder()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Fresh settings per input, so each file is read over the defaults.
  TSettings S;
  WriteFile(S.Settings.GetIniFilePath().string(), {reinterpret_cast<const char*>(Data), Size});
  const std::string Before = S.Text();
  const TAppSettings::TLoadResult Result = S.Settings.Load();
  Check(Result.Found, "the settings file was not found");
  if (!Result.Problem.empty()) {
    Check(S.Text() == Before, "a refused settings file changed the settings", Result.Problem);
    return 0;
  }
  const std::string Loaded = S.Text();
  S.Settings.Save();
  TSettings Again;
  const TAppSettings::TLoadResult Reloaded = Again.Settings.Load();
  Check(Reloaded.Problem.empty(), "saved settings do not load", Reloaded.Problem);
  Check(Again.Text() == Loaded, "saved settings load differently", Loaded);
  return 0;
}
