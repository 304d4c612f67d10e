// The update information file as a web server (or whoever answers in its
// place) sends it. Whatever the bytes, the program offers to open only a
// web link, and what it read is written back as markers and reads back the
// same.
#include "exchange/updateinfo.h"
#include "fuzzsupport.h"

#include <climits>
#include <string>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

bool SameInfo(const TUpdateInfo& A, const TUpdateInfo& B) {
  return A.FileVersion == B.FileVersion && A.DataVersion == B.DataVersion &&
         A.DownloadLink == B.DownloadLink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  const TUpdateInfo Info = ParseUpdateInfo(Text);
  Check(Info.FileVersion >= -1 && Info.DataVersion >= -1, "a version below -1 was read");

  for (const int Base : {-1, 0, 1, 7, INT_MAX}) {
    const TUpdateVerdict Verdict = DecideUpdate(true, Info, Base);
    Check(!Verdict.Message.empty(), "a verdict without a message");
    Check(Verdict.InfoValid == Info.IsValid(), "the verdict disagrees with the information");
    if (Verdict.Status == TUpdateStatus::usAvailable)
      Check(IsWebLink(Verdict.DownloadLink), "an update offers a link that is no web link",
            Verdict.DownloadLink);
  }

  // A link never holds a line end, so the markers carry it unchanged; a
  // version of -1 is written as a text that is no number.
  const auto Version = [](int AValue) {
    return AValue < 0 ? std::string("?") : std::to_string(AValue);
  };
  const std::string Again = "#FILEVERSION\n" + Version(Info.FileVersion) +
                            "\n#CURRENTDATAFILEVERSION\n" + Version(Info.DataVersion) +
                            "\n#DOWNLOADLINK\n" + Info.DownloadLink + "\n";
  Check(SameInfo(ParseUpdateInfo(Again), Info), "the markers do not read back the same", Again);
  return 0;
}
