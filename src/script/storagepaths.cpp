/*
 * POSIX file-name helpers built on stat, getcwd and readlink. FindFileOnPaths uses them to resolve
 * relative names against the working folder and then the class paths.
 */
#include "script/storagepaths.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace strovia {

bool IsAbsoluteName(const std::string& Name) { return !Name.empty() && Name.front() == '/'; }

bool FileExists(const std::string& Name) {
  struct stat Info {};
  // A folder, or a path that stat cannot read, counts as absent.
  return !Name.empty() && ::stat(Name.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool FolderExists(const std::string& Name) {
  struct stat Info {};
  return !Name.empty() && ::stat(Name.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

std::string FolderOfName(const std::string& Name) {
  // For example, "a/b/c" gives "a/b", "/x" gives "/", and "x" gives ".".
  const auto Slash = Name.rfind('/');
  if (Slash == std::string::npos)
    return ".";
  if (Slash == 0)
    return "/";
  return Name.substr(0, Slash);
}

std::string FilePartOfName(const std::string& Name) {
  const auto Slash = Name.rfind('/');
  // For example, "a/b.stx" gives "b.stx", and "a/" gives "".
  return Slash == std::string::npos ? Name : Name.substr(Slash + 1);
}

bool FindFileOnPaths(const std::string& Name, const std::vector<std::string>& ClassPaths,
                     std::string& CompleteName) {
  if (Name.empty())
    return false;
  if (IsAbsoluteName(Name)) {
    if (!FileExists(Name))
      return false;
    CompleteName = Name;
    return true;
  }
  char Cwd[PATH_MAX];
  // If getcwd fails, the current folder is skipped and only the class paths are searched.
  if (::getcwd(Cwd, sizeof Cwd) != nullptr) {
    std::string Candidate = Cwd;
    // Needed because the root folder "/" already ends in a slash.
    if (Candidate.back() != '/')
      Candidate += '/';
    Candidate += Name;
    if (FileExists(Candidate)) {
      CompleteName = Candidate;
      return true;
    }
  }
  for (const auto& Path : ClassPaths) {
    // The name is appended directly, which relies on AnnounceClasspath having ended each path with
    // "/".
    const std::string Candidate = Path + Name;
    if (FileExists(Candidate)) {
      CompleteName = Candidate;
      return true;
    }
  }
  return false;
}

std::string ExecutableFolder() {
  char Buf[PATH_MAX];
  // Linux only. readlink does not terminate the string, so its length N is used, and one byte is
  // held back.
  const ssize_t N = ::readlink("/proc/self/exe", Buf, sizeof Buf - 1);
  if (N <= 0)
    return "./";
  const std::string Exe(Buf, static_cast<std::size_t>(N));
  // The cut keeps the final "/", so "/usr/bin/app" gives "/usr/bin/".
  return Exe.substr(0, Exe.rfind('/') + 1);
}

} // namespace strovia
