#pragma once

#include <string>
#include <string_view>

namespace strovia {

// The update information file "UpdateInfo.txt" that the catalogue's update
// URL serves: marker lines "#FILEVERSION", "#CURRENTDATAFILEVERSION" and
// "#DOWNLOADLINK", each followed by its value line. Its text comes from a
// server, so everything here is a pure function of the bytes and never
// fails: a text that is not what it should be is simply not valid.
struct TUpdateInfo {
  int FileVersion = -1; // only 1 is accepted
  int DataVersion = -1; // newest base data file version; -1 when unknown
  std::string DownloadLink;

  // Format version 1, a data version of at least 1 and a download link.
  bool IsValid() const { return FileVersion == 1 && DataVersion >= 1 && !DownloadLink.empty(); }
};

// At most this many lines are examined; a value line counts with its marker.
inline constexpr int UpdateInfoLineLimit = 100;

// Reads the markers of AText. Lines end in LF, CR LF or CR; a value line is
// trimmed of blanks and tabs; a number that is not a whole decimal integer
// in range leaves its field unknown (-1); a later marker overrides an
// earlier one.
TUpdateInfo ParseUpdateInfo(std::string_view AText);

// True for an absolute "http:" or "https:" URL (scheme in any case) with a
// host: the only links the program hands to the desktop shell.
bool IsWebLink(std::string_view AUrl);

// What a check concluded.
enum class TUpdateStatus { usUpToDate, usAvailable, usFailed };

struct TUpdateVerdict {
  TUpdateStatus Status = TUpdateStatus::usFailed;
  // The text shown to the user for this status.
  std::string Message;
  // The update information was valid: the check succeeded and
  // "LastCheckDate" becomes today, whatever the status.
  bool InfoValid = false;
  int DataVersion = -1;
  std::string DownloadLink;
};

inline constexpr const char* UpdateDownloadFailedMessage =
    "Checking for update was not possible. Please try later or visit the product home page";
inline constexpr const char* UpdateInfoNotAvailableMessage = "Update information not available";
inline constexpr const char* UpToDateMessage = "Kavrel-Rerovadu is up to date";
inline constexpr const char* UpdateAvailableMessage =
    "A new version of Kavrel-Rerovadu is available. Visit download website?";
inline constexpr const char* UpdateConfirmCaption = "Confirm";

// The decision after one download. ADownloaded is false when the download
// failed; AInfo is what the downloaded file held; ABaseFileVersion is the
// version of the loaded base data file (not the program's version). A newer
// version whose download link is not a web link is refused: the check fails
// with a message naming the link instead of offering to open it.
TUpdateVerdict DecideUpdate(bool ADownloaded, const TUpdateInfo& AInfo, int ABaseFileVersion);

// How a verdict reaches the user.
enum class TUpdatePrompt {
  upNone,    // nothing is shown
  upMessage, // a plain message box with the verdict's message
  upAskVisit // the "Confirm" question; Yes opens the download link
};

// A manual check shows every verdict; an automatic one only an available
// update and stays silent otherwise.
TUpdatePrompt PromptForVerdict(bool AManual, TUpdateStatus AStatus);

} // namespace strovia
