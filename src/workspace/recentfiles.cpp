/*
 * Keeps the recent-file list: every copy of a name is removed before it is put in front, so
 * reopening a file moves it up instead of listing it twice.
 */
#include "workspace/recentfiles.h"

#include <algorithm>

namespace strovia {

std::vector<std::string> WithRecentFile(std::vector<std::string> AFiles,
                                        const std::string& AFileName) {
  AFiles = WithoutRecentFile(std::move(AFiles), AFileName);
  AFiles.insert(AFiles.begin(), AFileName);
  if (AFiles.size() > static_cast<std::size_t>(MaxRecentFiles))
    AFiles.resize(MaxRecentFiles);
  return AFiles;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> AFiles,
                                           const std::string& AFileName) {
  std::erase(AFiles, AFileName);
  return AFiles;
}

} // namespace strovia
