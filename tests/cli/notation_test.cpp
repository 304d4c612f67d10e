/*
 * Checks the notation command, which reads a bracketed dictionary and array text file and writes
 * it in canonical one-line form. It writes to standard output by default, to a plain file with
 * --plain, or in scrambled form with --scramble. The first test traces one hand-written input
 * through all three outputs and back to plain text. The second lists failing inputs and option
 * combinations; each must give exit code 1, one exact message on standard error and nothing on
 * standard output. Files are written and read in the fixture's temporary folder.
 */
#include "support/run_cli.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

// Adds nothing to the fixture; it only gives these tests their own name.
class NotationCliTest : public TTempFolderTest {
protected:
};

// A hand-written file with comments, line breaks of both kinds and
// non-canonical numbers comes out as the one-line canonical text.
TEST_F(NotationCliTest, CanonicalTextPlainAndScrambled) {
  WriteRaw(PathOf("in.dat"), "% catalogue excerpt\n[D /Name 'Drive@'s' % comment\r\n"
                             "  /Current 2.50 /Hex $1F /List [A 1e3 #1 ] ]\n");
  // Comments and both line-break kinds disappear, and numbers are normalized: 2.50 becomes 2.5,
  // $1F becomes 31 and 1e3 becomes 1000.0. The text ends with a single space.
  const std::string Canonical = "[D /Name 'Drive@'s' /Current 2.5 /Hex 31 /List [A 1000.0 #1 ] ] ";

  const auto ToStdout = RunCli({"notation", PathOf("in.dat")});
  EXPECT_EQ(ToStdout.ExitCode, 0) << ToStdout.Err;
  EXPECT_EQ(ToStdout.Out, Canonical);
  EXPECT_EQ(ToStdout.Err, "");

  const auto Plain = RunCli({"notation", PathOf("in.dat"), "--plain", PathOf("plain.dat")});
  EXPECT_EQ(Plain.ExitCode, 0) << Plain.Err;
  EXPECT_EQ(Plain.Out, "");
  EXPECT_EQ(ReadRaw(PathOf("plain.dat")), Canonical);

  const auto Scrambled = RunCli({"notation", PathOf("in.dat"), "--scramble", PathOf("s.dat")});
  EXPECT_EQ(Scrambled.ExitCode, 0) << Scrambled.Err;
  const auto Raw = ReadRaw(PathOf("s.dat"));
  // The scrambled file is exactly 8 bytes longer than the plain text and starts with a four-byte
  // header.
  EXPECT_EQ(Raw.size(), Canonical.size() + 8);
  EXPECT_EQ(Raw.substr(0, 4), "%SLE");

  // Reading the scrambled file gives the same canonical text, so the scrambling round-trips.
  const auto Back = RunCli({"notation", PathOf("s.dat"), "--debug"});
  EXPECT_EQ(Back.ExitCode, 0) << Back.Err;
  EXPECT_EQ(Back.Out, Canonical);

  // Input and output are the same path, and the scrambled file is expected to be replaced by its
  // plain text.
  const auto Unscrambled = RunCli({"notation", PathOf("s.dat"), "--plain", PathOf("s.dat")});
  EXPECT_EQ(Unscrambled.ExitCode, 0) << Unscrambled.Err;
  EXPECT_EQ(ReadRaw(PathOf("s.dat")), Canonical);
}

TEST_F(NotationCliTest, ErrorsGoToStderrWithStatusOne) {
  WriteRaw(PathOf("open.dat"), "[D /a [A 1 2 ]\n");
  WriteRaw(PathOf("key.dat"), "[D /a 1 b 2 ]");
  // The header alone, with nothing after it, is rejected as a wrong header.
  WriteRaw(PathOf("crypt.dat"), "%SLE");
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } Cases[] = {
      {{"notation", PathOf("none.dat")},
       "TStorageManager.GetObject: object with name '" + PathOf("none.dat") + "' not found\n"},
      {{"notation", PathOf("open.dat")}, "[open.dat, 2] Syntax error: illegal nesting (check "
                                         "number of opening and closing square brackets)\n"},
      {{"notation", PathOf("key.dat")},
       "[key.dat, 1] Syntax error: executable key 'b' in dictionary \n"},
      {{"notation", PathOf("key.dat"), "--debug"},
       "[key.dat, 1] Syntax error: executable key 'b' in dictionary at line 1 and index 2\n"},
      {{"notation", PathOf("crypt.dat")}, "wrong crypt header in stream\n"},
      {{"notation", PathOf("key.dat"), "--plain", PathOf("no/out.dat")},
       "[key.dat, 1] Syntax error: executable key 'b' in dictionary \n"},
      {{"notation", PathOf("open.dat"), "--scramble", PathOf("no/out.dat")},
       "[open.dat, 2] Syntax error: illegal nesting (check number of opening and closing square "
       "brackets)\n"},
  };
  // Each case is compared in full against the expected message, not just searched for it.
  for (const auto& C : Cases) {
    const auto R = RunCli(C.Args);
    EXPECT_EQ(R.ExitCode, 1) << C.Args[1];
    EXPECT_EQ(R.Err, C.Err);
    EXPECT_EQ(R.Out, "");
  }

  WriteRaw(PathOf("ok.dat"), "[A 1 ] ");
  // Valid input with an output folder that does not exist fails when the output is created.
  const auto NoFolder = RunCli({"notation", PathOf("ok.dat"), "--plain", PathOf("no/out.dat")});
  EXPECT_EQ(NoFolder.ExitCode, 1);
  EXPECT_EQ(NoFolder.Err, "TStorageManager.CreateObject: could not create object '" +
                              PathOf("no/out.dat") + "'\n");

  // Both output options together are rejected before anything is written, so the file "a" must not
  // appear.
  const auto Both = RunCli({"notation", PathOf("ok.dat"), "--plain", "a", "--scramble", "b"});
  EXPECT_EQ(Both.ExitCode, 1);
  EXPECT_NE(Both.Err.find("--plain excludes --scramble"), std::string::npos);
  EXPECT_FALSE(fs::exists("a"));
}

} // namespace
} // namespace strovia::testing
