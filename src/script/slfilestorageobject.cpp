/*
 * Ties one disk file to a stored object tree. Open sets up a TSLCryptFile for the file name and
 * registers a storage ID for it. Read decodes the file into Data, and Write encodes Data back to
 * the file. Read detects a scrambled file by its header and decrypts it, while Write scrambles
 * only when the format is sfEASCII. On the paths shown, both turn Crypt off before closing or
 * discarding the file.
 */
#include "script/slfilestorageobject.h"

#include "script/error.h"
#include "script/slcryptfile.h"
#include "script/sllookaheadstream.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/storagemanager.h"

namespace strovia {

TSLFileStorageObject::TSLFileStorageObject(TStorageManager& Storage) : FStorage(Storage) {}

// Discards any unfinished rewrite, so the previous file stays as it was.
TSLFileStorageObject::~TSLFileStorageObject() {
  if (FCharStream)
    FCharStream->DiscardRewrite();
}

void TSLFileStorageObject::Open(const std::string& FileName, TStreamAccess Access, bool Debug) {
  if (FCharStream)
    RaiseError(std::string(ClassName()) + " error: file storage object already initialized");
  FName = FileName;
  FAccess = Access;
  FDebug = Debug;
  FCharStream = MakeRef<TSLCryptFile>();
  FCharStream->AssignFile(FileName);
  FCharStream->SetName(FileName);
  // The decoded data is recorded under this ID after a successful read.
  FStorageID = FStorage.GetStorageIDManager().CreateStorageID(FileName, nullptr);
  FCharStream->SetStorageID(FStorageID);
}

void TSLFileStorageObject::OpenForReading(const std::string& FileName, TStreamAccess Access,
                                          bool Debug) {
  Open(FileName, Access, Debug);
  Read();
}

void TSLFileStorageObject::OpenForWriting(const std::string& FileName) {
  Open(FileName, TStreamAccess::saWrite, FStorage.GetDebug());
}

void TSLFileStorageObject::Read() {
  if (FAccess == TStreamAccess::saWrite)
    RaiseError(std::string(ClassName()) + ".Read: storage object '" + FName +
               "' was opened as write only");
  TSLCryptFile& File = *FCharStream;
  try {
    File.Reset(FAccess);
    // Detection runs before Crypt is set, so the header check sees the raw bytes.
    FFormat = File.DetectFormat();
    if (FFormat == sfEASCII) {
      File.SetCrypt(true);
      File.InitDecryptor();
    }
    auto Lookahead = MakeRef<TSLLookaheadStream>(&File);
    FData = FStorage.GetStreamDecoder().ReadSingleObject(*Lookahead, FDebug);
    // Records the decoded tree under this file's storage ID.
    FStorage.GetStorageIDManager().GetIDInfo(FStorageID).Data = FData.Get();
  } catch (...) {
    // The file is closed on failure too, and the error then passes on unchanged.
    File.SetCrypt(false);
    File.Close();
    throw;
  }
  // Written again, the object is plain unless the caller asks otherwise.
  FFormat = sfASCII;
  File.SetCrypt(false);
  File.Close();
}

void TSLFileStorageObject::Write() {
  if (FAccess == TStreamAccess::saRead)
    RaiseError(std::string(ClassName()) + ".Write: storage object '" + FName +
               "' was opened as read only");
  TSLCryptFile& File = *FCharStream;
  // The new text goes to a file of its own; the previous file is replaced
  // only when Close has it completely on disk, so a failure keeps it intact.
  File.Rewrite();
  try {
    if (FFormat == sfEASCII) {
      File.SetCrypt(true);
      File.InitEncrypter();
    }
    FStorage.GetStreamEncoder().WriteObject(File, FData.Get());
    File.SetCrypt(false);
    File.Close();
  } catch (...) {
    File.SetCrypt(false);
    // On failure the half-written new file is dropped and the previous one stays in place.
    File.DiscardRewrite();
    throw;
  }
}

} // namespace strovia
