#include "script/filesystemcalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace strovia {

namespace {

// A folder that cannot be opened for reading, or a file system that cannot
// sync folders, leaves nothing to do: only a failed sync is an error.
int SyncFolderOf(const char* Path) {
  const int Fd = ::open(Path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0)
    return 0;
  int Result = ::fsync(Fd);
  const int Error = errno;
  ::close(Fd);
  if (Result != 0 && (Error == EINVAL || Error == ENOTSUP || Error == EBADF))
    Result = 0;
  errno = Error;
  return Result;
}

} // namespace

TFileSystemCalls TFileSystemCalls::System() {
  return {::pwrite, ::fsync, ::close, std::rename, SyncFolderOf};
}

TFileSystemCalls& FileSystemCalls() {
  static TFileSystemCalls Calls = TFileSystemCalls::System();
  return Calls;
}

} // namespace strovia
