#include "script/slarchive.h"

#include "script/error.h"
#include "script/slarchiveentry.h"
#include "script/slcryptfile.h"
#include "script/sldictionary.h"
#include "script/storagepaths.h"

#include <cstdio>
#include <unistd.h>

namespace strovia {

namespace {

// Name with its extension (from the last "." of the file part) replaced by
// NewExt; a name without extension gets NewExt appended.
std::string ChangeFileExt(const std::string& Name, const std::string& NewExt) {
  const auto Slash = Name.rfind('/');
  const auto Dot = Name.rfind('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
    return Name + NewExt;
  return Name.substr(0, Dot) + NewExt;
}

} // namespace

TSLArchive::TSLArchive(TStorageManager& Storage, const std::string& Name, TStreamAccess Access,
                       bool Debug)
    : FStorage(Storage), FInStreamName(Name), FEntries(MakeRef<TSLDictionary>()), FAccess(Access),
      FDebug(Debug) {
  if (Name.empty())
    RaiseError("Tried to open archive with empty filename");
  FArchiveFileExists = FileExists(Name);
  if (FArchiveFileExists)
    ReadEntries();
}

TSLArchive::~TSLArchive() {
  for (int I = 0; I < GetCount(); ++I)
    EntryAtIndex(I)->DetachFromOwner();
  CloseInStream();
  if (FOnDestroy) {
    try {
      FOnDestroy(*this);
    } catch (...) {
      // A destructor cannot report; the manager only fails for an archive it
      // never knew, which cannot happen through GetArchive.
    }
  }
}

void TSLArchive::ReadEntries() {
  try {
    FInStream = MakeRef<TSLCryptFile>();
    FInStream->AssignFile(FInStreamName);
    FInStream->Reset(TStreamAccess::saRead);
    while (!FInStream->Eof()) {
      auto Entry = MakeRef<TSLArchiveEntry>(*this, *FInStream);
      FEntries->AddObject(Entry->GetName(), Entry.Get());
      // ReadHeader has checked that Size stays inside the file.
      if (!FInStream->Eof())
        FInStream->Seek(Entry->GetPosition() + static_cast<int64_t>(Entry->GetSize()));
    }
  } catch (...) {
    for (int I = 0; I < GetCount(); ++I)
      EntryAtIndex(I)->DetachFromOwner();
    FEntries->Clear();
    CloseInStream();
    throw;
  }
}

void TSLArchive::CloseInStream() noexcept {
  if (FInStream) {
    try {
      FInStream->Close();
    } catch (...) {
      // Closing a file opened for reading has nothing left to report.
    }
  }
  FInStream.Reset();
}

int TSLArchive::GetCount() const { return FEntries->GetCount(); }

TSLArchiveEntry* TSLArchive::EntryAtIndex(int Index) const {
  return static_cast<TSLArchiveEntry*>(FEntries->GetObjAtIndex(Index));
}

TSLArchiveEntry* TSLArchive::EntryWithName(const std::string& Name) const {
  return static_cast<TSLArchiveEntry*>(FEntries->GetObjWithName(Name));
}

bool TSLArchive::NameExists(const std::string& Name) const { return FEntries->NameExists(Name); }

int TSLArchive::IndexOfEntry(const std::string& Name) const { return FEntries->IndexOfName(Name); }

void TSLArchive::AddEntry(TSLArchiveEntry* Entry) { FEntries->AddObject(Entry->GetName(), Entry); }

void TSLArchive::RemoveEntryAtIndex(int Index) {
  RemoveEntryWithName(FEntries->NameAtIndex(Index));
}

void TSLArchive::RemoveEntryWithName(const std::string& Name) { FEntries->RemoveObject(Name); }

void TSLArchive::Clear() { FEntries->Clear(); }

std::string TSLArchive::EntryPathPrefix() const { return ChangeFileExt(FInStreamName, ""); }

void TSLArchive::Write() {
  FOutStreamName = FArchiveFileExists ? ChangeFileExt(FInStreamName, ".tmp") : FInStreamName;
  if (FOutStreamName.empty())
    RaiseError("Tried to open archive with empty filename");

  auto Out = MakeRef<TSLCryptFile>();
  Out->AssignFile(FOutStreamName);
  Out->Rewrite();
  try {
    // Lazy entries still read from the old file, so they are decoded first.
    for (int I = 0; I < GetCount(); ++I)
      EntryAtIndex(I)->GetData();
    for (int I = 0; I < GetCount(); ++I)
      EntryAtIndex(I)->WriteTo(*Out);
    CloseInStream();
    Out->Close();
  } catch (...) {
    // The new content never replaces anything: the archive stays as it was.
    Out->DiscardRewrite();
    throw;
  }
  if (FOutStreamName != FInStreamName)
    ReplaceArchiveFile(FOutStreamName);
  FArchiveFileExists = true;
}

void TSLArchive::ReplaceArchiveFile(const std::string& TmpName) {
  const std::string BakName = ChangeFileExt(FInStreamName, ".bak");
  const auto Fail = [&] {
    RaiseError(std::string(ClassName()) +
               ".Write: error while writing into archive;could not replace file '" +
               FInStreamName + "' with '" + TmpName + "'");
  };
  if (FileExists(BakName) && std::remove(BakName.c_str()) != 0)
    Fail();
  // The old archive keeps its name until the new one takes it over in a
  // single rename, so no moment exists without a complete archive file.
  if (::link(FInStreamName.c_str(), BakName.c_str()) == 0) {
    if (std::rename(TmpName.c_str(), FInStreamName.c_str()) != 0)
      Fail();
    return;
  }
  if (std::rename(FInStreamName.c_str(), BakName.c_str()) != 0)
    Fail();
  if (std::rename(TmpName.c_str(), FInStreamName.c_str()) != 0) {
    std::rename(BakName.c_str(), FInStreamName.c_str());
    Fail();
  }
}

} // namespace strovia
