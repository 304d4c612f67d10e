// The layout picture archive "resources.zip": the bytes are opened as the zip
// archive, its picture entries are registered by name, and every registered
// picture is inflated and its format recognised. Turning the bytes into
// pixels is the drawing layer's picture decoder, not this reader's.
#include "data/imagereferenceentry.h"
#include "data/layoutdatamanager.h"
#include "data/ziparchive.h"
#include "fuzzsupport.h"
#include "script/error.h"

#include <string>

using namespace strovia;
using namespace strovia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Path = ScratchPath("resources.zip");
  WriteFile(Path, {reinterpret_cast<const char*>(Data), Size});
  const std::unique_ptr<TZipArchive> Archive = TZipArchive::Open(Path);
  if (Archive == nullptr)
    return 0;
  const TImageManager Images;
  TLayoutDataManager Layouts(Images);
  Layouts.LoadResources(*Archive);
  const int64_t Count = Archive->GetEntryCount();
  for (int64_t I = 0; I < Count; ++I) {
    const std::string Name = MatchLayoutImageName(Archive->GetEntryName(I));
    if (Name.empty())
      continue;
    Check(Layouts.HasImage(Name), "a picture entry was not registered", Name);
    try {
      const std::string Bytes = Layouts.LoadImage(Name);
      DetectImageFormat(Bytes);
    } catch (const EStroviaError& E) {
      Check(IsFileError(E.what()), "internal error reading a picture", E.what());
    }
  }
  return 0;
}
