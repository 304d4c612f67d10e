#pragma once

#include <string>
#include <vector>

namespace strovia {

// How many files the "Open Recent" list keeps.
inline constexpr int MaxRecentFiles = 10;

// AFiles with AFileName moved or added to the front, without duplicates and
// cut to MaxRecentFiles.
std::vector<std::string> WithRecentFile(std::vector<std::string> AFiles,
                                        const std::string& AFileName);
// AFiles without AFileName.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> AFiles,
                                           const std::string& AFileName);

} // namespace strovia
