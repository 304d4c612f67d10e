#include "script/slarchiveentry.h"

#include "script/error.h"
#include "script/slarchive.h"
#include "script/slcryptfile.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/slstringstream.h"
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
  // A Size beyond the end of the file is a damaged archive, also for the
  // last entry, whose content is never skipped: reading it would otherwise
  // ask for Size bytes of memory.
  if (FStreamHeader.Size > static_cast<uint64_t>(InStream.FileSize() - FPosition))
    RaiseError("Try to seek past the end of the file");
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
  FFormat = In->DetectFormat();
  // The content is read as exactly Size bytes, so a damaged or empty entry
  // can never be completed by the bytes of the entry after it. Positions in
  // the text then count from the first byte of the (unscrambled) text.
  uint64_t TextSize = FStreamHeader.Size;
  std::string Text;
  try {
    if (FFormat == sfEASCII) {
      if (TextSize < TSLCryptFile::CryptHeaderSize)
        RaiseError("wrong crypt header in stream");
      In->SetCrypt(true);
      In->InitDecryptor();
      TextSize -= TSLCryptFile::CryptHeaderSize;
    }
    Text.resize(static_cast<std::size_t>(TextSize));
    if (In->ReadBuffer(Text.data(), Text.size()) != Text.size())
      RaiseError("Try to read past the end of the file");
  } catch (...) {
    In->SetCrypt(false);
    throw;
  }
  In->SetCrypt(false);

  auto Content = MakeRef<TSLStringStream>();
  Content->SetBuffer(std::move(Text));
  Content->SetStorageID(FStorageID);
  TStorageManager& Storage = FOwner->GetStorage();
  FData = Storage.GetStreamDecoder().ReadSingleObject(*Content, FOwner->GetDebug());
  Storage.GetStorageIDManager().GetIDInfo(FStorageID).Data = FData.Get();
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
