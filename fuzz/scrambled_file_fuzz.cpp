// The file layer under every catalogue, design and settings file: the bytes
// are read as a file through the storage manager (format detection, the
// scrambled-stream header, unscrambling, decoding), and once more as the
// plain text of a file that is scrambled and read back, which must give the
// same bytes again.
#include "fuzzsupport.h"
#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slcryptfile.h"
#include "script/sldismantle.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <memory>
#include <string>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

struct TStorage {
  TStorage() { Manager.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Manager), true); }
  TStorageManager Manager;
};

std::string ScrambledRoundTrip(const std::string& APath, std::string_view APlain) {
  TSLCryptFile Out;
  Out.AssignFile(APath);
  Out.Rewrite();
  Out.SetCrypt(true);
  Out.InitEncrypter();
  Out.WriteBuffer(APlain.data(), APlain.size());
  Out.SetCrypt(false);
  Out.Close();

  TSLCryptFile In;
  In.AssignFile(APath);
  In.Reset(TStreamAccess::saRead);
  Check(In.DetectFormat() == sfEASCII, "a scrambled file is not detected as scrambled");
  In.SetCrypt(true);
  In.InitDecryptor();
  std::string Back(APlain.size(), '\0');
  Back.resize(In.ReadBuffer(Back.data(), Back.size()));
  Check(In.Eof(), "bytes left after the scrambled text");
  In.Close();
  return Back;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TStorage Storage;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  const std::string Path = ScratchPath("input.dat");
  WriteFile(Path, Bytes);
  try {
    const TPurgeOnExit Purge;
    TSLObject* Root = Storage.Manager.GetObject(Path)->GetData();
    DismantleObjectTree(Root);
  } catch (const EStroviaError& E) {
    Check(IsFileError(E.what()), "internal error reading a file", E.what());
  }
  Check(ScrambledRoundTrip(ScratchPath("scrambled.dat"), Bytes) == Bytes,
        "scrambling and unscrambling changed the text");
  return 0;
}
