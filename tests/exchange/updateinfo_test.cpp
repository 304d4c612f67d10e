/*
 * Tests how update information text is parsed, whether a download link counts as a web address,
 * how an update is decided against the base data file version, and which prompt a verdict leads
 * to. ParseUpdateInfo turns marker lines into a TUpdateInfo. DecideUpdate combines that with
 * whether the download worked and a base version to give a TUpdateVerdict. PromptForVerdict maps a
 * verdict status, and whether the check was manual, to a prompt. Each test runs a table of cases
 * under SCOPED_TRACE, so a failure names its case.
 */
#include "exchange/updateinfo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Builds ACount copies of ALine, each ended by a newline, to push the markers further down the
// text; a count of 0 gives an empty string.
std::string Lines(int ACount, const std::string& ALine) {
  std::string Text;
  for (int Index = 0; Index < ACount; ++Index)
    Text += ALine + "\n";
  return Text;
}

// Valid information: format version 1, a data version above zero and a web download link, each
// value on the line after its marker, six lines in all.
const std::string Good = "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n"
                         "https://www.brevald.example/download\n";

// Expected fields of one parse. The cases use -1 for a version that was not read and an empty Link
// for a link that was not read.
struct TParseCase {
  const char* Name;
  std::string Text;
  int FileVersion;
  int DataVersion;
  std::string Link;
  bool Valid;
};

// A value that is not a whole number in range stays -1, as with 1x or twenty digits, while the
// other fields are still read; any such gap makes the information invalid.
TEST(UpdateInfoTest, ParsesMarkersAndJudgesValidity) {
  const std::string Link = "https://www.brevald.example/download";
  // The last two cases show that unknown markers and blank lines count toward the examined lines
  // like any other line, so no marker after them is seen.
  const std::vector<TParseCase> Cases = {
      {"good", Good, 1, 1002, Link, true},
      {"other lines skipped", "comment\n" + Good + "trailer", 1, 1002, Link, true},
      {"CRLF lines",
       "#FILEVERSION\r\n1\r\n#CURRENTDATAFILEVERSION\r\n1002\r\n#DOWNLOADLINK\r\n" + Link + "\r\n",
       1, 1002, Link, true},
      {"CR lines", "#FILEVERSION\r1\r#CURRENTDATAFILEVERSION\r1002\r#DOWNLOADLINK\r" + Link, 1,
       1002, Link, true},
      {"blanks around values",
       "#FILEVERSION \n 1\t\n#CURRENTDATAFILEVERSION\n  1002 \n#DOWNLOADLINK\n " + Link + " \n", 1,
       1002, Link, true},
      {"format version 2", "#FILEVERSION\n2\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n" + Link,
       2, 1002, Link, false},
      {"empty download link", "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n\n",
       1, 1002, "", false},
      {"blank download link", "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n  \n",
       1, 1002, "", false},
      {"link marker on the last line",
       "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK", 1, 1002, "", false},
      {"missing data version", "#FILEVERSION\n1\n#DOWNLOADLINK\n" + Link, 1, -1, Link, false},
      {"data version 0", "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n0\n#DOWNLOADLINK\n" + Link, 1,
       0, Link, false},
      {"no markers at all", "<html><body>Not found</body></html>\n", -1, -1, "", false},
      {"empty file", "", -1, -1, "", false},
      {"number with a tail",
       "#FILEVERSION\n1x\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n" + Link, -1, 1002, Link,
       false},
      {"number out of range",
       "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n99999999999999999999\n#DOWNLOADLINK\n" + Link, 1,
       -1, Link, false},
      {"markers are case-sensitive",
       "#fileversion\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n" + Link, -1, 1002, Link,
       false},
      {"later marker wins", Good + "#CURRENTDATAFILEVERSION\n1003\n", 1, 1003, Link, true},
      // The markers are lines 98-100 (each with its value): all examined.
      {"97 lines before the markers", Lines(97, "x") + Good, 1, 1002, Link, true},
      // The download link marker would be line 101: never read.
      {"98 lines before the markers", Lines(98, "x") + Good, 1, 1002, "", false},
      {"100-line flood", Lines(100, "#NOTHING") + Good, -1, -1, "", false},
      {"100 thousand lines", Lines(100000, "") + Good, -1, -1, "", false},
  };
  for (const TParseCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each field is checked on its own, so a case shows what was read even when the whole is
    // invalid.
    const TUpdateInfo Info = ParseUpdateInfo(Case.Text);
    EXPECT_EQ(Info.FileVersion, Case.FileVersion);
    EXPECT_EQ(Info.DataVersion, Case.DataVersion);
    EXPECT_EQ(Info.DownloadLink, Case.Link);
    EXPECT_EQ(Info.IsValid(), Case.Valid);
  }
}

// Only http or https in any letter case with a non-empty host passes; a leading blank, an inner
// space, a control byte or a missing scheme all fail.
TEST(UpdateInfoTest, WebLinksAreAbsoluteHttpOrHttpsWithAHost) {
  const std::vector<std::pair<std::string, bool>> Cases = {
      {"http://example.org", true},
      {"https://www.brevald.example/download?x=1&y=2", true},
      {"HTTPS://WWW.BREVALD.EXAMPLE/", true},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/file", false},
      {"data:text/html,<script>", false},
      {"//example.org/", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\x01", false},
      {"", false},
  };
  for (const auto& [Url, Web] : Cases)
    EXPECT_EQ(IsWebLink(Url), Web) << Url;
}

// Downloaded says whether the text arrived, BaseVersion is the data file version compared against,
// and InfoValid is the validity the verdict is expected to report.
struct TDecisionCase {
  const char* Name;
  bool Downloaded;
  std::string Text;
  int BaseVersion;
  TUpdateStatus Status;
  std::string Message;
  bool InfoValid;
};

// Builds valid format-1 information in which only the data version and the link vary.
std::string InfoText(int ADataVersion, const std::string& ALink) {
  return "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n" + std::to_string(ADataVersion) +
         "\n#DOWNLOADLINK\n" + ALink + "\n";
}

// Only a strictly newer data version is offered: against base 1001, versions 1000 and 1001 are up
// to date and 1002 is available. A newer version whose link is not a web address becomes a failure
// that quotes the link, while an up-to-date verdict never mentions the link.
TEST(UpdateInfoTest, DecidesAgainstTheBaseDataFileVersion) {
  using enum TUpdateStatus;
  const std::string Web = "https://www.brevald.example/download";
  // InfoValid is false when the download failed, even though the text itself is valid, as the
  // first case shows.
  const std::vector<TDecisionCase> Cases = {
      {"download failed", false, InfoText(1002, Web), 1001, usFailed, UpdateDownloadFailedMessage,
       false},
      {"invalid information", true, "#FILEVERSION\n2\n", 1001, usFailed,
       UpdateInfoNotAvailableMessage, false},
      {"older data version", true, InfoText(1000, Web), 1001, usUpToDate, UpToDateMessage, true},
      {"equal data version", true, InfoText(1001, Web), 1001, usUpToDate, UpToDateMessage, true},
      {"newer data version", true, InfoText(1002, Web), 1001, usAvailable, UpdateAvailableMessage,
       true},
      {"newer version, script link", true, InfoText(1002, "javascript:alert(1)"), 1001, usFailed,
       "A new version is available, but its download link \"javascript:alert(1)\" is not an http "
       "or https address and is not opened.",
       true},
      {"up to date, script link never shown", true, InfoText(1001, "javascript:alert(1)"), 1001,
       usUpToDate, UpToDateMessage, true},
  };
  for (const TDecisionCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TUpdateVerdict Verdict =
        DecideUpdate(Case.Downloaded, ParseUpdateInfo(Case.Text), Case.BaseVersion);
    EXPECT_EQ(Verdict.Status, Case.Status);
    EXPECT_EQ(Verdict.Message, Case.Message);
    EXPECT_EQ(Verdict.InfoValid, Case.InfoValid);
  }
}

// The refused link has 11 + 5000 = 5011 characters. Only its first 200 appear, followed by an
// ellipsis, which keeps the message under 350 characters.
TEST(UpdateInfoTest, ALongRefusedLinkIsCutInTheMessage) {
  const std::string Link = "javascript:" + std::string(5000, 'a');
  const TUpdateVerdict Verdict = DecideUpdate(true, ParseUpdateInfo(InfoText(9999, Link)), 1);
  EXPECT_EQ(Verdict.Status, TUpdateStatus::usFailed);
  EXPECT_NE(Verdict.Message.find(Link.substr(0, 200) + "...\""), std::string::npos);
  EXPECT_LT(Verdict.Message.size(), 350u);
}

// A manual check (first argument true) shows a message for failure and for up to date. An
// automatic check stays silent for both, and either kind asks about a visit when an update is
// available.
TEST(UpdateInfoTest, OnlyManualChecksShowFailuresAndUpToDate) {
  using enum TUpdateStatus;
  using enum TUpdatePrompt;
  EXPECT_EQ(PromptForVerdict(true, usFailed), upMessage);
  EXPECT_EQ(PromptForVerdict(true, usUpToDate), upMessage);
  EXPECT_EQ(PromptForVerdict(true, usAvailable), upAskVisit);
  EXPECT_EQ(PromptForVerdict(false, usFailed), upNone);
  EXPECT_EQ(PromptForVerdict(false, usUpToDate), upNone);
  EXPECT_EQ(PromptForVerdict(false, usAvailable), upAskVisit);
}

} // namespace
} // namespace strovia
