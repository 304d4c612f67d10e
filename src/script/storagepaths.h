#pragma once

#include <string>
#include <vector>

namespace strovia {

// File-name rules of the file storage. Paths are POSIX: absolute when they
// start with "/".
bool IsAbsoluteName(const std::string& Name);
// True when Name is an existing regular file.
bool FileExists(const std::string& Name);
bool FolderExists(const std::string& Name);
// The folder part of Name: cut at the last "/"; "." when there is none, "/"
// when the only one leads.
std::string FolderOfName(const std::string& Name);
// The name without its folder.
std::string FilePartOfName(const std::string& Name);
// An absolute name as it is; otherwise the current folder, then each class
// path in order (each ending in "/"). The first existing file wins.
bool FindFileOnPaths(const std::string& Name, const std::vector<std::string>& ClassPaths,
                     std::string& CompleteName);
// The folder of the running executable, ending in "/".
std::string ExecutableFolder();

} // namespace strovia
