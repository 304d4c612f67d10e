#include "script/slarchiveentry.h"

#include "script/error.h"
#include "script/slarchive.h"
#include "script/slcryptfile.h"
#include "script/sllookaheadstream.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/storageidmanager.h"
#include "script/storagemanager.h"

namespace strovia {

TSLArchiveEntry::TSLArchiveEntry(TSLArchive& Owner, const std::string& Name) : FOwner(&Owner) {
  // The header stores the name's length in 16 bits.
  if (Name.size() > 0xFFFF)
    RaiseError(std::string(ClassName()) + ".Create: entry name too long");
  FStreamHeader.Filename = Name;
}

TSLArchiveEntry::TSLArchiveEntry(TSLArchive& Owner, TSLCryptFile& InStream) : FOwner(&Owner) {
  ReadHeader(InStream);
}

void TSLArchiveEntry::ReadHeader(TSLCryptFile& InStream) {
  FStreamHeader.ReadFrom(InStream);
  if (!FStreamHeader.IsValid())
    RaiseError(std::string(ClassName()) + ".ReadHeader: Invalid file header in archive");
  FPosition = InStream.StreamPos();
  FFormat = InStream.DetectFormat();
  FLazy = true;
  FStorageID = FOwner->GetStorage().GetStorageIDManager().CreateStorageID(
      FOwner->EntryPathPrefix() + "/" + GetName(), nullptr);
}

TSLObject* TSLArchiveEntry::GetData() {
  if (FLazy)
    DecodeContent();
  return FData.Get();
}

void TSLArchiveEntry::SetData(TSLObject* Data) {
  FData = TRef<TSLObject>(Data);
  FLazy = false;
}

void TSLArchiveEntry::DecodeContent() {
  TSLCryptFile* In = FOwner ? FOwner->GetInStream() : nullptr;
  if (In == nullptr)
    RaiseError(std::string(ClassName()) + ".GetData: archive file of entry '" + GetName() +
               "' is not open");
  In->Seek(FPosition);
  In->SetStorageID(FStorageID);
  FFormat = In->DetectFormat();
  try {
    int64_t Offset = -FPosition;
    if (FFormat == sfEASCII) {
      In->SetCrypt(true);
      In->InitDecryptor();
      Offset -= TSLCryptFile::CryptHeaderSize;
    }
    // Reported positions count from the entry's first content byte.
    auto Lookahead = MakeRef<TSLLookaheadStream>(In, Offset);
    TStorageManager& Storage = FOwner->GetStorage();
    FData = Storage.GetStreamDecoder().ReadSingleObject(*Lookahead, FOwner->GetDebug());
    Storage.GetStorageIDManager().GetIDInfo(FStorageID).Data = FData.Get();
  } catch (...) {
    In->SetCrypt(false);
    throw;
  }
  In->SetCrypt(false);
  FLazy = false;
}

void TSLArchiveEntry::CopyLinkedFile(TSLCryptFile& OutStream) const {
  auto Side = MakeRef<TSLCharFile>();
  Side->AssignFile(FOwner->EntryPathPrefix() + "/" + GetName());
  Side->Reset(TStreamAccess::saRead);
  while (!Side->Eof())
    OutStream.Write(Side->Read());
  Side->Close();
}

void TSLArchiveEntry::WriteTo(TSLCryptFile& OutStream) {
  const int64_t Start = OutStream.StreamPos();
  FStreamHeader.Size = 0;
  FStreamHeader.WriteTo(OutStream);
  const int64_t ContentStart = OutStream.StreamPos();
  try {
    if (FFormat == sfEASCII) {
      OutStream.SetCrypt(true);
      OutStream.InitEncrypter();
    }
    if (FIsLink)
      CopyLinkedFile(OutStream);
    else
      FOwner->GetStorage().GetStreamEncoder().WriteObject(OutStream, FData.Get());
  } catch (...) {
    OutStream.SetCrypt(false);
    throw;
  }
  OutStream.SetCrypt(false);
  const int64_t End = OutStream.StreamPos();
  FStreamHeader.Size = static_cast<uint64_t>(End - ContentStart);
  OutStream.Seek(Start + TStreamHeader::SizeOffset);
  OutStream.WriteLongint(static_cast<int64_t>(FStreamHeader.Size));
  OutStream.Seek(End);
  FPosition = ContentStart;
}

} // namespace strovia
