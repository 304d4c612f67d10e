#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace strovia {

// The system calls through which a file is written and put in place of the
// previous one. The program always uses the system's own; tests replace
// them to make a write, a sync, a close, the rename or the folder's sync
// fail at a chosen moment, and check that a save that fails keeps the old
// file and reports the error. Replace them only while no file is written.
struct TFileSystemCalls {
  std::function<ssize_t(int Fd, const void* Data, std::size_t Size, off_t Offset)> Write;
  std::function<int(int Fd)> Sync;
  std::function<int(int Fd)> Close;
  std::function<int(const char* From, const char* To)> Rename;
  // Syncs the folder Path, so that a rename inside it is on disk.
  std::function<int(const char* Path)> SyncFolder;

  // The system's calls.
  static TFileSystemCalls System();
};

// The calls in use; System() unless a test replaced them.
TFileSystemCalls& FileSystemCalls();

} // namespace strovia
