/*
 * Exercises the new and convert commands on design files, using a fixture that gives each test a
 * temporary folder and a helper that converts with the shipped catalogue. Inputs are made by
 * editing the bytes of the pick-and-place example with Replaced, which swaps one text fragment.
 * The tests check the warnings convert prints for old or altered files, the choice needed for an
 * unknown motor, and the messages for damaged or missing files. A converted file counts as current
 * when converting it again prints nothing and reproduces it byte for byte. Any conversion that
 * fails must leave no output file.
 */
#include "support/run_cli.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

const std::string kShipped = STROVIA_SOURCE_DIR "/data/catalog";
const std::string kExample = STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc";

// Reads the whole file in binary mode, so line endings are kept. A file that cannot be opened
// gives an empty string.
std::string ReadBytes(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& APath, const std::string& ABytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // CLI runs.
  std::ofstream(APath, std::ios::binary) << ABytes;
}

// Replaces only the first occurrence. A missing fragment records a failure naming it and returns
// the text unchanged, so the case still runs.
std::string Replaced(std::string AText, const std::string& AFrom, const std::string& ATo) {
  const auto At = AText.find(AFrom);
  EXPECT_NE(At, std::string::npos) << AFrom;
  if (At != std::string::npos)
    AText.replace(At, AFrom.size(), ATo);
  return AText;
}

class DesignFileCli : public TTempFolderTest {
protected:
  // Extra options go after the fixed input, output and catalogue arguments.
  TCliResult Convert(const std::string& AInput, const std::string& AOutput,
                     std::vector<std::string> AExtra = {}) {
    std::vector<std::string> Args = {"convert", AInput, "-o", AOutput, "--catalog", kShipped};
    Args.insert(Args.end(), AExtra.begin(), AExtra.end());
    return RunCli(Args);
  }
};

TEST_F(DesignFileCli, NewWritesATemplateThatConvertsUnchanged) {
  for (const std::string Mode : {"linear", "rotary"}) {
    SCOPED_TRACE(Mode);
    // new must write the file silently, with nothing on standard output or standard error.
    const TCliResult New = RunCli({"new", Mode, "-o", PathOf("new.qxc"), "--catalog", kShipped});
    ASSERT_EQ(New.ExitCode, 0) << New.Err;
    EXPECT_EQ(New.Out, "");
    EXPECT_EQ(New.Err, "");
    const std::string Written = ReadBytes(PathOf("new.qxc"));
    // The chosen mode must appear in the file as a quoted value.
    EXPECT_NE(Written.find(Mode == "linear" ? "/Mode 'Linear'" : "/Mode 'Rotary'"),
              std::string::npos);
    const TCliResult Again = Convert(PathOf("new.qxc"), PathOf("again.qxc"));
    ASSERT_EQ(Again.ExitCode, 0) << Again.Err;
    EXPECT_EQ(Again.Err, "");
    // A fresh template is already current, so converting it must reproduce it byte for byte.
    EXPECT_EQ(ReadBytes(PathOf("again.qxc")), Written);
  }
  // Only linear and rotary are valid modes; anything else exits with 1.
  EXPECT_EQ(RunCli({"new", "planar", "-o", PathOf("x.qxc"), "--catalog", kShipped}).ExitCode, 1);
}

TEST_F(DesignFileCli, ConvertReportsOldFilesAndWritesTheCurrentFormat) {
  const std::string Current = ReadBytes(kExample);
  struct TCase {
    const char* Name;
    std::string Input;
    std::string Err;
  };
  // Each case makes one edit to the current example and pairs it with the exact warning text. The
  // withdrawn drive case expects no warning at all.
  const std::vector<TCase> Cases = {
      {"no file type", Replaced(Current, "/FileType 'QXC' ", ""),
       "warning: Wrong file type or old format. Please check carefully all settings.\n"},
      {"older version", Replaced(Current, "/FileVersion 10 ", "/FileVersion 9 "),
       "warning: The configuration was created by an older program version. Please check carefully "
       "all "
       "settings\n"},
      {"retired curve code",
       Replaced(Current, "/CurveTypeIdentifier 'PointToPoint'", "/CurveType 4"),
       "warning: The configruation file contains MPC curves. MPC curves are no more supported by "
       "this program "
       "version and will be converted to PointToPoint-curves. MPC-curves are supported by "
       "Kavrel-Rerovadu "
       "1.4.3.\n"},
      {"withdrawn drive",
       Replaced(Current, "/ElectronicType 'KD72-15'", "/ElectronicType 'KD72-12'"), ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    WriteBytes(PathOf("old.qxc"), Case.Input);
    const TCliResult R = Convert(PathOf("old.qxc"), PathOf("new.qxc"));
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, Case.Err);
    // The result is a current design file: it converts without a word.
    const std::string Converted = ReadBytes(PathOf("new.qxc"));
    // Whatever the input's version or type, the output starts with the current version and file
    // type header.
    EXPECT_EQ(Converted.rfind("[D /FileVersion 10 /FileType 'QXC' ", 0), 0u);
    // Converting the converted file again must be silent and reproduce the file, which shows the
    // first conversion reached the current format.
    const TCliResult Again = Convert(PathOf("new.qxc"), PathOf("again.qxc"));
    EXPECT_EQ(Again.Err, "");
    EXPECT_EQ(ReadBytes(PathOf("again.qxc")), Converted);
  }
}

TEST_F(DesignFileCli, UnknownMotorNeedsAChoice) {
  WriteBytes(PathOf("unknown.qxc"),
             Replaced(ReadBytes(kExample), "/MotorType 'KVL25-080S-240'", "/MotorType 'KVL99-1'"));
  // Without --choice, the prompt for the unknown motor is cancelled. The empty answer then fails
  // the lookup, which explains the second line naming ''.
  const TCliResult Cancelled = Convert(PathOf("unknown.qxc"), PathOf("out.qxc"));
  EXPECT_EQ(Cancelled.ExitCode, 1);
  EXPECT_EQ(Cancelled.Err, "warning: Unknown Motor: The following motor was not found in database "
                           "KVL99-1 (cancelled; --choice "
                           "NAME answers it)\nMotor '' not found in database.\n");
  // A cancelled conversion writes nothing.
  EXPECT_FALSE(fs::exists(PathOf("out.qxc")));

  const TCliResult Answered =
      Convert(PathOf("unknown.qxc"), PathOf("out.qxc"), {"--choice", "KVL25-080S-280"});
  ASSERT_EQ(Answered.ExitCode, 0) << Answered.Err;
  EXPECT_EQ(Answered.Err, "");
  EXPECT_NE(ReadBytes(PathOf("out.qxc")).find("/MotorType 'KVL25-080S-280'"), std::string::npos);
}

TEST_F(DesignFileCli, DamagedOrMissingFilesFailWithTheSystemsMessage) {
  const std::string Good = ReadBytes(kExample);
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Err;
  };
  // The truncated case cuts the file before /GlobalSettings, leaving brackets open. The corrupted
  // case puts a number where a dictionary key belongs.
  const std::vector<TCase> Cases = {
      {"truncated", Good.substr(0, Good.find("/GlobalSettings")),
       "[bad.qxc, 1] Syntax error: illegal nesting (check number of opening and closing square "
       "brackets)\n"},
      {"corrupted", Replaced(Good, "/GlobalSettings [D", "/GlobalSettings [D 17"),
       "[bad.qxc, 1] Syntax error: illegal key (TSLLongint) in dictionary \n"},
      {"no settings", "[D /FileVersion 10 /FileType 'QXC' /SegmentDataArray [A ] ]",
       "File contains no valid data.\n"},
      {"unknown mode", Replaced(Good, "/Mode 'Linear'", "/Mode 'Planar'"),
       "Unknown Mode 'Planar'\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    WriteBytes(PathOf("bad.qxc"), Case.Bytes);
    const TCliResult R = Convert(PathOf("bad.qxc"), PathOf("out.qxc"));
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, Case.Err);
    // Each failure leaves no partly written output behind.
    EXPECT_FALSE(fs::exists(PathOf("out.qxc")));
  }
  const TCliResult Missing = Convert(PathOf("missing.qxc"), PathOf("out.qxc"));
  EXPECT_EQ(Missing.ExitCode, 1);
  // A missing input is reported with its full path.
  EXPECT_EQ(Missing.Err, "File Not Found: " + PathOf("missing.qxc") + "\n");
}

} // namespace
} // namespace strovia::testing
