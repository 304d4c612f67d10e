// The archive container: the bytes are opened as an archive file, every entry
// is decoded, and an archive whose entries all decode is written again and
// must reopen with the same names and the same objects.
#include "fuzzsupport.h"
#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/slarchive.h"
#include "script/slarchiveentry.h"
#include "script/sldismantle.h"
#include "script/storagemanager.h"

#include <string>
#include <vector>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

// Entry names and their objects in the notation; false when an entry fails.
bool ReadAll(TSLArchive& AArchive, TStorageManager& AStorage, std::vector<std::string>& AEntries) {
  bool AllRead = true;
  for (int I = 0; I < AArchive.GetCount(); ++I) {
    TSLArchiveEntry* Entry = AArchive.EntryAtIndex(I);
    try {
      AEntries.push_back(Entry->GetName() + "\n" + AStorage.EncodeObjectToString(Entry->GetData()));
    } catch (const EStroviaError& E) {
      Check(IsFileError(E.what()), "internal error decoding an entry", E.what());
      AllRead = false;
    }
  }
  return AllRead;
}

void Dismantle(TSLArchive& AArchive) {
  for (int I = 0; I < AArchive.GetCount(); ++I) {
    TSLArchiveEntry* Entry = AArchive.EntryAtIndex(I);
    if (!Entry->IsLazy())
      DismantleObjectTree(Entry->GetData());
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Path = ScratchPath("input.sla");
  WriteFile(Path, {reinterpret_cast<const char*>(Data), Size});
  // A storage manager per input: every entry name registers a storage ID for
  // the life of the manager.
  TStorageManager Storage;
  const TPurgeOnExit Purge;
  std::vector<std::string> Before;
  try {
    auto Archive = TRef<TSLArchive>(TSLArchive::Create(false, Storage, Path));
    const bool AllRead = ReadAll(*Archive, Storage, Before);
    if (AllRead) {
      Archive->Write();
      auto Again = TRef<TSLArchive>(TSLArchive::Create(false, Storage, Path));
      std::vector<std::string> After;
      Check(ReadAll(*Again, Storage, After), "a written archive does not read back");
      Check(After == Before, "a written archive reads back different entries");
      Dismantle(*Again);
    }
    Dismantle(*Archive);
  } catch (const EStroviaError& E) {
    Check(IsFileError(E.what()), "internal error reading an archive", E.what());
  }
  return 0;
}
