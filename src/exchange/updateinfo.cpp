/*
 * Reads the server's update file and decides what a check tells the user. ParseUpdateInfo walks
 * the text line by line and takes the line after each recognised marker as that marker's value.
 * DecideUpdate turns the download outcome, the parsed fields and the loaded data version into a
 * status and a message. PromptForVerdict then picks how that verdict is shown.
 */
#include "exchange/updateinfo.h"

#include <charconv>

namespace strovia {

namespace {

// Cuts the next line off AText; false when nothing is left.
bool NextLine(std::string_view& AText, std::string_view& ALine) {
  if (AText.empty())
    return false;
  const std::size_t End = AText.find_first_of("\r\n");
  if (End == std::string_view::npos) {
    ALine = AText;
    AText = {};
    return true;
  }
  ALine = AText.substr(0, End);
  // A CR directly followed by LF is one line end; a lone CR or LF is one too.
  std::size_t Next = End + 1;
  if (AText[End] == '\r' && Next < AText.size() && AText[Next] == '\n')
    ++Next;
  AText.remove_prefix(Next);
  return true;
}

std::string_view Trimmed(std::string_view AText) {
  const std::size_t First = AText.find_first_not_of(" \t");
  if (First == std::string_view::npos)
    return {};
  const std::size_t Last = AText.find_last_not_of(" \t");
  return AText.substr(First, Last - First + 1);
}

// from_chars rejects a leading '+' or blank, Ptr != End rejects trailing text such as "2a", and an
// out-of-range value gives an error; each of these maps to -1.
int ParseVersion(std::string_view AText) {
  int Value = 0;
  const char* End = AText.data() + AText.size();
  const auto [Ptr, Error] = std::from_chars(AText.data(), End, Value);
  if (AText.empty() || Error != std::errc() || Ptr != End)
    return -1;
  return Value;
}

bool StartsWithNoCase(std::string_view AText, std::string_view APrefix) {
  if (AText.size() < APrefix.size())
    return false;
  for (std::size_t Index = 0; Index < APrefix.size(); ++Index) {
    char C = AText[Index];
    if (C >= 'A' && C <= 'Z')
      C = static_cast<char>(C - 'A' + 'a');
    if (C != APrefix[Index])
      return false;
  }
  return true;
}

} // namespace

TUpdateInfo ParseUpdateInfo(std::string_view AText) {
  TUpdateInfo Info;
  std::string_view Line;
  // Lines that are not markers are passed over; a marker also consumes the next line as its value
  // within the same counted step.
  for (int Examined = 0; Examined < UpdateInfoLineLimit && NextLine(AText, Line); ++Examined) {
    const std::string_view Marker = Trimmed(Line);
    if (Marker != "#FILEVERSION" && Marker != "#CURRENTDATAFILEVERSION" &&
        Marker != "#DOWNLOADLINK")
      continue;
    std::string_view Value;
    // A marker on the last line gets an empty value, which leaves a version at -1 or the link
    // empty.
    if (!NextLine(AText, Value))
      Value = {};
    Value = Trimmed(Value);
    if (Marker == "#FILEVERSION")
      Info.FileVersion = ParseVersion(Value);
    else if (Marker == "#CURRENTDATAFILEVERSION")
      Info.DataVersion = ParseVersion(Value);
    else
      Info.DownloadLink = std::string(Value);
  }
  return Info;
}

bool IsWebLink(std::string_view AUrl) {
  std::string_view Rest;
  if (StartsWithNoCase(AUrl, "https://"))
    Rest = AUrl.substr(8);
  else if (StartsWithNoCase(AUrl, "http://"))
    Rest = AUrl.substr(7);
  else
    return false;
  // A host must follow, and nothing in the link may be a control character
  // or a blank that a shell or browser could read as a second argument.
  if (Rest.empty() || Rest.front() == '/' || Rest.front() == '?' || Rest.front() == '#')
    return false;
  for (const char C : AUrl)
    if (static_cast<unsigned char>(C) <= 0x20 || C == 0x7F)
      return false;
  return true;
}

TUpdateVerdict DecideUpdate(bool ADownloaded, const TUpdateInfo& AInfo, int ABaseFileVersion) {
  TUpdateVerdict Verdict;
  if (!ADownloaded) {
    Verdict.Message = UpdateDownloadFailedMessage;
    return Verdict;
  }
  if (!AInfo.IsValid()) {
    Verdict.Message = UpdateInfoNotAvailableMessage;
    return Verdict;
  }
  Verdict.InfoValid = true;
  Verdict.DataVersion = AInfo.DataVersion;
  Verdict.DownloadLink = AInfo.DownloadLink;
  // Being up to date is decided before the link is checked, so a bad link matters only when the
  // data file is older: base 5 against data 6 offers the update when the link is a web link.
  if (ABaseFileVersion >= AInfo.DataVersion) {
    Verdict.Status = TUpdateStatus::usUpToDate;
    Verdict.Message = UpToDateMessage;
  } else if (!IsWebLink(AInfo.DownloadLink)) {
    Verdict.Status = TUpdateStatus::usFailed;
    // The link comes from a server: a long one is cut for the message box.
    constexpr std::size_t ShownLength = 200;
    std::string Shown = AInfo.DownloadLink.substr(0, ShownLength);
    if (AInfo.DownloadLink.size() > ShownLength)
      Shown += "...";
    Verdict.Message = "A new version is available, but its download link \"" + Shown +
                      "\" is not an http or https address and is not opened.";
  } else {
    Verdict.Status = TUpdateStatus::usAvailable;
    Verdict.Message = UpdateAvailableMessage;
  }
  return Verdict;
}

TUpdatePrompt PromptForVerdict(bool AManual, TUpdateStatus AStatus) {
  if (AStatus == TUpdateStatus::usAvailable)
    return TUpdatePrompt::upAskVisit;
  return AManual ? TUpdatePrompt::upMessage : TUpdatePrompt::upNone;
}

} // namespace strovia
