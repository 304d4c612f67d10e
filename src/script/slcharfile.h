#pragma once

#include "script/slcharstream.h"

#include <array>
#include <cstdint>
#include <string>

namespace strovia {

enum TFileNamePart { fnpFull, fnpName, fnpPath, fnpExt };

// A character stream on a disk file. Reading is buffered in 1024-byte blocks
// because the decoder pulls one byte at a time; writes are collected in a
// buffer too and reach the file at Seek, Close or when the buffer is full.
//
// Rewrite never touches the existing file: the new content goes to a fresh
// temporary file in the same folder, and Close flushes it to disk and renames
// it over the target in one step. DiscardRewrite (or destroying the object
// without Close) drops the new content, so a failed save leaves the previous
// file exactly as it was.
class TSLCharFile : public TSLCharStream {
  STROVIA_SL_CLASS(TSLCharFile, TSLCharStream)
public:
  static constexpr std::size_t FileBufSize = 1024;

  TSLCharFile() = default;
  ~TSLCharFile() override;
  static TSLCharFile* Create(bool AutoRelease) { return NewObject<TSLCharFile>(AutoRelease); }

  // Sets the name only; the file is opened by Reset or Rewrite.
  void AssignFile(const std::string& FileName);

  // Opens the existing file. Fails with "%s error: File '%s' couldn't be
  // opened" when the name is empty, the file is missing, is not a regular
  // file or the system refuses it.
  void Reset(TStreamAccess Access) override;
  // Opens an empty file for writing (see the class comment); fails with
  // "File couldn't be created" when the folder does not take a new file.
  void Rewrite() override;
  // Closes the file. After Rewrite this is the commit: the content is flushed,
  // synced and renamed over the target; on failure the target is unchanged,
  // the new content is dropped and the error is raised.
  void Close() override;
  // Closes without committing a Rewrite; never raises.
  void DiscardRewrite() noexcept;

  int64_t StreamPos() const override { return FActFilePos; }
  char Read() override;
  void Write(char Ch) override;
  void WriteBuffer(const char* Data, std::size_t Size) override;
  std::size_t ReadBuffer(char* Dest, std::size_t Max) override;
  void Seek(int64_t N) override;
  bool Eof() const override { return FAtEof; }
  int64_t FileSize() const { return FCachedFileSize; }
  bool IsOpen() const { return FFileIsOpen; }
  TStreamAccess GetAccess() const { return FAccess; }

  std::string FileName(TFileNamePart Part) const;

  // Thin system helpers: a handle (negative on failure) and the size of an
  // open handle (negative on failure).
  static int FileOpen(const std::string& FileName, TStreamAccess Mode);
  static int64_t GetFilesize(int Handle);

private:
  void FlushWrites();
  void FillReadBuffer();
  void ResetPositions();
  void CloseHandle() noexcept;

  int FFileHandle = -1;
  std::string FFileName;
  std::string FTempName;    // non-empty while a Rewrite is pending
  std::string FCommitName;  // what the pending Rewrite replaces at Close
  bool FFileIsOpen = false;
  TStreamAccess FAccess = TStreamAccess::saRead;

  std::array<uint8_t, FileBufSize> FFileBuf{};
  std::size_t FBufSize = 0;
  std::size_t FBufPos = 0;
  int64_t FBufStart = 0;  // file offset of FFileBuf[0]

  std::string FWriteBuf;
  int64_t FWriteStart = 0;  // file offset of FWriteBuf[0]

  int64_t FActFilePos = 0;
  bool FAtEof = true;
  int64_t FCachedFileSize = 0;
};

} // namespace strovia
