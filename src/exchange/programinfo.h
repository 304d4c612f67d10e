#pragma once

#include <string>

namespace strovia {

class TDataFileManager;

// The texts of the program-information dialog. The program's own version
// and date are fixed; everything about the maker (application name, home
// page, contact, logo) and the data file comes from the catalogue's base
// file. Code page 1252 like every runtime text.
struct TProgramInfo {
  std::string ApplName;
  std::string VersionLine;         // "Version: 1.11.1 (Date: 12.12.2024)"
  std::string DataFileVersionLine; // "Data File Version: %d (Date: %s)"
  std::string HomeUrl;
  std::string Contact;
  std::string Logo; // bitmap file bytes, empty when the catalogue has none
};

TProgramInfo ReadProgramInfo(const TDataFileManager& ACatalog);

// Files of the program folder that the program opens with the desktop's
// viewer.
inline constexpr const char* LicenceFileName = "brevald_ag_eula.pdf";
inline constexpr const char* ReleaseInfoFileName = "ReleaseInfo.txt";
inline constexpr const char* TutorialFileName = "Tutorial/Tutorial.pdf";
// What the release-information memo shows when the program folder has no
// "ReleaseInfo.txt".
inline constexpr const char* NoReleaseInfoText = "No release information available";
// Downloaded update information, in the settings folder.
inline constexpr const char* UpdateInfoFileName = "UpdateInfo.txt";

} // namespace strovia
