/*
 * Implements a disk file as a character stream on POSIX calls. Reset opens an existing regular
 * file; Rewrite creates a hidden temporary file beside the target, and Close either flushes and
 * closes, or, after Rewrite, syncs the temporary file and renames it over the target. Reads go
 * through a fixed block filled by pread at the current position. Writes collect in a string that
 * FlushWrites sends with positioned writes from FWriteStart. FActFilePos is the logical position
 * for both paths, and FCachedFileSize grows as writes extend the file, so Eof and Seek follow
 * writes that are still buffered.
 */
#include "script/slcharfile.h"

#include "script/error.h"
#include "script/filesystemcalls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace strovia {

namespace {

// Writes are gathered up to this size before they go to the system.
constexpr std::size_t WriteBufLimit = 64 * 1024;

// Gives the folder to sync after the rename: "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt"
// gives "/".
std::string FolderOf(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  if (Slash == std::string::npos)
    return ".";
  if (Slash == 0)
    return "/";
  return Path.substr(0, Slash);
}

// A name beside Target that no other writer uses, so the new content is
// written where the final rename stays inside one file system.
std::string TempNameBeside(const std::string& Target) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::random_device Random;
  const auto Slash = Target.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "" : Target.substr(0, Slash + 1);
  const std::string Name = Slash == std::string::npos ? Target : Target.substr(Slash + 1);
  std::string Suffix;
  // Eight random hex digits, so the target "dir/data.sl" gets a name like
  // "dir/.data.sl.3f0a9c1e.new", a hidden file in the same folder.
  for (int I = 0; I < 8; ++I)
    Suffix += Hex[Random() % 16];
  return Folder + "." + Name + "." + Suffix + ".new";
}

} // namespace

// Destroying the object without Close drops a pending Rewrite and closes any open handle.
TSLCharFile::~TSLCharFile() { DiscardRewrite(); }

void TSLCharFile::AssignFile(const std::string& FileName) { FFileName = FileName; }

int TSLCharFile::FileOpen(const std::string& FileName, TStreamAccess Mode) {
  const int Flags = Mode == TStreamAccess::saRead    ? O_RDONLY
                    : Mode == TStreamAccess::saWrite ? O_WRONLY
                                                     : O_RDWR;
  int Fd;
  do {
    // The open is retried only when a signal interrupts it; O_CLOEXEC keeps the handle from being
    // inherited across exec.
    Fd = ::open(FileName.c_str(), Flags | O_CLOEXEC);
  } while (Fd < 0 && errno == EINTR);
  return Fd;
}

int64_t TSLCharFile::GetFilesize(int Handle) {
  struct stat Info {};
  if (::fstat(Handle, &Info) != 0)
    return -1;
  return static_cast<int64_t>(Info.st_size);
}

// Sets up an empty state at offset zero; it drops buffered writes without flushing them, so
// callers flush first when those bytes matter.
void TSLCharFile::ResetPositions() {
  FBufSize = 0;
  FBufPos = 0;
  FBufStart = 0;
  FWriteBuf.clear();
  FWriteStart = 0;
  FActFilePos = 0;
  FCachedFileSize = 0;
  FAtEof = true;
}

void TSLCharFile::CloseHandle() noexcept {
  if (FFileHandle >= 0)
    ::close(FFileHandle);
  FFileHandle = -1;
  FFileIsOpen = false;
  ResetPositions();
}

void TSLCharFile::Reset(TStreamAccess Access) {
  // Any earlier handle or pending Rewrite is dropped before the file is reopened.
  DiscardRewrite();
  const auto Fail = [&] {
    RaiseError(std::string(ClassName()) + " error: File '" + FFileName + "' couldn't be opened");
  };
  if (FFileName.empty())
    Fail();
  const int Fd = FileOpen(FFileName, Access);
  if (Fd < 0)
    Fail();
  struct stat Info {};
  // Directories and other files that are not regular are refused, and the new handle is closed
  // before the error is raised.
  if (::fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    ::close(Fd);
    Fail();
  }
  FFileHandle = Fd;
  FFileIsOpen = true;
  FAccess = Access;
  ResetPositions();
  // The size is read once at open; reads stop at this cached size even if the file changes on disk
  // later.
  FCachedFileSize = static_cast<int64_t>(Info.st_size);
  FAtEof = FCachedFileSize == 0;
}

void TSLCharFile::Rewrite() {
  DiscardRewrite();
  if (FFileName.empty())
    RaiseError("File couldn't be created");
  // A symbolic link stays a link: the file it points to is what gets replaced.
  std::string Target = FFileName;
  struct stat Link {};
  // lstat finds the link and realpath resolves it; if realpath fails, Target stays the link's own
  // name.
  if (::lstat(FFileName.c_str(), &Link) == 0 && S_ISLNK(Link.st_mode)) {
    char Resolved[PATH_MAX];
    if (::realpath(FFileName.c_str(), Resolved) != nullptr)
      Target = Resolved;
  }
  struct stat Old {};
  // A missing target is fine and means a new file; an existing directory is refused.
  const bool HasOld = ::stat(Target.c_str(), &Old) == 0;
  if (HasOld && S_ISDIR(Old.st_mode))
    RaiseError("File couldn't be created");

  std::string Temp;
  int Fd = -1;
  // Up to 16 random names are tried; O_EXCL fails on a name that is already taken, and only EEXIST
  // or EINTR lead to another try.
  for (int Attempt = 0; Attempt < 16 && Fd < 0; ++Attempt) {
    Temp = TempNameBeside(Target);
    Fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd < 0 && errno != EEXIST && errno != EINTR)
      break;
  }
  if (Fd < 0)
    RaiseError("File couldn't be created");
  if (HasOld)
    ::fchmod(Fd, Old.st_mode & 07777);

  FFileHandle = Fd;
  FTempName = Temp;
  FCommitName = Target;
  FFileIsOpen = true;
  FAccess = TStreamAccess::saWrite;
  ResetPositions();
}

void TSLCharFile::Close() {
  if (!FFileIsOpen)
    return;
  // No Rewrite is pending: the buffer is flushed and the handle is closed, even when the flush
  // raises.
  if (FTempName.empty()) {
    // A plain close still has to report a write that never reached the disk.
    try {
      FlushWrites();
    } catch (...) {
      CloseHandle();
      throw;
    }
    CloseHandle();
    return;
  }
  TFileSystemCalls& System = FileSystemCalls();
  try {
    FlushWrites();
    // The content is synced before the rename, so the target name never points at data that has
    // not reached the disk.
    if (System.Sync(FFileHandle) != 0)
      RaiseError("Disk full while writing to file");
    const int Fd = FFileHandle;
    // The handle is cleared before closing, so DiscardRewrite does not close it a second time if
    // close fails.
    FFileHandle = -1;
    if (System.Close(Fd) != 0)
      RaiseError("Disk full while writing to file");
    if (System.Rename(FTempName.c_str(), FCommitName.c_str()) != 0)
      RaiseError("File couldn't be created");
  } catch (...) {
    // A failure at any step up to and including the rename deletes the temporary file and leaves
    // the target as it was.
    DiscardRewrite();
    throw;
  }
  // The target is copied here because the members are cleared before the folder sync needs the
  // name.
  const std::string Target = FCommitName;
  FTempName.clear();
  FCommitName.clear();
  CloseHandle();
  // The rename itself is only durable once the folder is on disk too. The
  // new content is in place by now; the caller learns that it may not
  // survive a power failure.
  if (System.SyncFolder(FolderOf(Target).c_str()) != 0)
    RaiseError("File '" + Target + "' was written, but its folder could not be synced to disk: " +
               std::strerror(errno));
}

// Closes the handle, deletes any temporary file and resets all positions; Reset, Rewrite and the
// destructor use it to drop earlier state.
void TSLCharFile::DiscardRewrite() noexcept {
  if (FFileHandle >= 0)
    ::close(FFileHandle);
  FFileHandle = -1;
  if (!FTempName.empty())
    ::unlink(FTempName.c_str());
  FTempName.clear();
  FCommitName.clear();
  FFileIsOpen = false;
  ResetPositions();
}

void TSLCharFile::FlushWrites() {
  std::size_t Done = 0;
  // Each write goes to an absolute offset from FWriteStart, so the handle's own position does not
  // matter; a short write carries on from Done.
  while (Done < FWriteBuf.size()) {
    const ssize_t N =
        FileSystemCalls().Write(FFileHandle, FWriteBuf.data() + Done, FWriteBuf.size() - Done,
                                static_cast<off_t>(FWriteStart + static_cast<int64_t>(Done)));
    if (N < 0 && errno == EINTR)
      continue;
    // A failed write or one of zero bytes clears the buffer before raising, so a later flush does
    // not retry the lost bytes.
    if (N <= 0) {
      FWriteBuf.clear();
      RaiseError("Disk full while writing to file");
    }
    Done += static_cast<std::size_t>(N);
  }
  FWriteBuf.clear();
}

void TSLCharFile::FillReadBuffer() {
  // Buffered writes go out first, so the block that is read holds them.
  if (!FWriteBuf.empty())
    FlushWrites();
  ssize_t N;
  do {
    N = ::pread(FFileHandle, FFileBuf.data(), FFileBuf.size(), static_cast<off_t>(FActFilePos));
  } while (N < 0 && errno == EINTR);
  // Getting zero bytes here means the cached size promised more data than the file holds.
  if (N <= 0)
    RaiseError(std::string(ClassName()) + " error: tried to read past the end of file");
  // FBufStart records where the block starts, so Seek can reuse it.
  FBufStart = FActFilePos;
  FBufSize = static_cast<std::size_t>(N);
  FBufPos = 0;
}

char TSLCharFile::Read() {
  if (!FFileIsOpen)
    RaiseError("File not opened");
  if (FAtEof)
    RaiseError("Try to read past the end of the file");
  if (FBufPos >= FBufSize)
    FillReadBuffer();
  // Check that the next buffered byte sits at the logical position.
  if (FBufStart + static_cast<int64_t>(FBufPos) != FActFilePos)
    RaiseError("Internal error");
  const auto Ch = static_cast<char>(FFileBuf[FBufPos++]);
  ++FActFilePos;
  // Eof turns true right after the last byte; with size 3, the third Read leaves FActFilePos at 3
  // and FAtEof true.
  FAtEof = FActFilePos >= FCachedFileSize;
  return Ch;
}

std::size_t TSLCharFile::ReadBuffer(char* Dest, std::size_t Max) {
  if (!FFileIsOpen)
    RaiseError("File not opened");
  std::size_t Count = 0;
  while (Count < Max && !FAtEof) {
    if (FBufPos >= FBufSize)
      FillReadBuffer();
    if (FBufStart + static_cast<int64_t>(FBufPos) != FActFilePos)
      RaiseError("Internal error");
    // Left caps the copy at the cached size even when the block holds more bytes.
    const auto Left = static_cast<std::size_t>(FCachedFileSize - FActFilePos);
    // Example: Max 5000, a fresh 1024-byte block and 3000 bytes left take 1024 bytes now, and the
    // loop then refills the block.
    const std::size_t Take = std::min({Max - Count, FBufSize - FBufPos, Left});
    std::memcpy(Dest + Count, FFileBuf.data() + FBufPos, Take);
    FBufPos += Take;
    Count += Take;
    FActFilePos += static_cast<int64_t>(Take);
    FAtEof = FActFilePos >= FCachedFileSize;
  }
  return Count;
}

// The qualified call runs this class's own WriteBuffer directly.
void TSLCharFile::Write(char Ch) { TSLCharFile::WriteBuffer(&Ch, 1); }

void TSLCharFile::WriteBuffer(const char* Data, std::size_t Size) {
  if (!FFileIsOpen)
    RaiseError("File not opened");
  if (FAccess == TStreamAccess::saRead)
    RaiseError(std::string(ClassName()) + ".Write: file not opened for writing");
  // The read buffer may hold the old bytes at this place.
  FBufSize = 0;
  // The next Read must refill from disk, and that refill flushes this buffer first.
  FBufPos = 0;
  // A new buffer starts at the current position; appends stay in one run because Seek flushes
  // before it moves.
  if (FWriteBuf.empty())
    FWriteStart = FActFilePos;
  FWriteBuf.append(Data, Size);
  FActFilePos += static_cast<int64_t>(Size);
  // Writing past the end grows the cached size, so Eof and Seek see the new length before the
  // flush.
  if (FActFilePos > FCachedFileSize)
    FCachedFileSize = FActFilePos;
  FAtEof = FActFilePos >= FCachedFileSize;
  // At 64 KiB the buffer is flushed; smaller amounts wait for Seek, a read refill or Close.
  if (FWriteBuf.size() >= WriteBufLimit)
    FlushWrites();
}

void TSLCharFile::Seek(int64_t N) {
  if (!FFileIsOpen)
    RaiseError("File not opened");
  // Seeking to exactly the size is allowed and places the stream at end of file.
  if (N > FCachedFileSize)
    RaiseError("Try to seek past the end of the file");
  if (N < 0)
    RaiseError("Try to seek to a position less than zero");
  // Seeking to the current position neither flushes nor drops the read block.
  if (N == FActFilePos)
    return;
  FlushWrites();
  // A target inside the current block reuses it: a block at 1024 with 1024 bytes and a seek to
  // 1500 set FBufPos to 476.
  if (FBufSize > 0 && N >= FBufStart && N < FBufStart + static_cast<int64_t>(FBufSize)) {
    FBufPos = static_cast<std::size_t>(N - FBufStart);
  } else {
    FBufSize = 0;
    FBufPos = 0;
  }
  FActFilePos = N;
  FAtEof = N >= FCachedFileSize;
}

// Splits at the last '/': for "dir/a.tar.gz", fnpFull gives the whole name, fnpName "a.tar.gz",
// fnpPath "dir/" and fnpExt ".gz".
std::string TSLCharFile::FileName(TFileNamePart Part) const {
  const auto Slash = FFileName.rfind('/');
  const std::string Name = Slash == std::string::npos ? FFileName : FFileName.substr(Slash + 1);
  switch (Part) {
  case fnpFull:
    return FFileName;
  case fnpName:
    return Name;
  case fnpPath:
    return Slash == std::string::npos ? std::string() : FFileName.substr(0, Slash + 1);
  case fnpExt: {
    const auto Dot = Name.rfind('.');
    return Dot == std::string::npos ? std::string() : Name.substr(Dot);
  }
  }
  return FFileName;
}

} // namespace strovia
