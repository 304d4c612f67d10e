/*
 * Tests the buffered byte file: reading byte by byte and in blocks across its internal buffer, and
 * seeking within the size found at open. Writing goes through Rewrite, whose content replaces the
 * target only at Close. A rewrite that is dropped by DiscardRewrite, by destruction or by a
 * failing final rename leaves the old file and no extra file behind. The replacement keeps the old
 * file's permissions and writes through a symbolic link instead of replacing it.
 */
#include "script/slcharfile.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

namespace fs = std::filesystem;

class SLCharFileTest : public testing::TTempFolderTest {
protected:
  static void WriteText(const std::string& Path, const std::string& Text) { WriteRaw(Path, Text); }
  static std::string ReadText(const std::string& Path) { return ReadRaw(Path); }
};

// Reads one byte at a time until Eof, so every byte passes through Read and the buffer refills as
// needed.
std::string ReadAll(TSLCharFile& F) {
  std::string Text;
  while (!F.Eof())
    Text += F.Read();
  return Text;
}

TEST_F(SLCharFileTest, ReadsAcrossBufferBoundaries) {
  std::string Text;
  // Multiplying by 7, an odd number, runs through all 256 byte values every 256 bytes, so every
  // value, zero included, is read back.
  for (int I = 0; I < 3000; ++I)
    Text += static_cast<char>(I * 7 % 256);
  WriteText(PathOf("a.bin"), Text);

  TSLCharFile F;
  F.AssignFile(PathOf("a.bin"));
  F.Reset(TStreamAccess::saRead);
  // FileSize is known right after Reset, before anything has been read.
  EXPECT_EQ(F.FileSize(), 3000);
  EXPECT_EQ(ReadAll(F), Text);
  EXPECT_EQ(F.StreamPos(), 3000);
  // At position 3000 the file is used up, and a further Read throws instead of returning a value.
  EXPECT_ERROR_MSG(F.Read(), "Try to read past the end of the file");

  // Back inside the last buffer, then far back before it.
  F.Seek(2990);
  EXPECT_FALSE(F.Eof());
  EXPECT_EQ(F.Read(), Text[2990]);
  F.Seek(5);
  EXPECT_EQ(F.Read(), Text[5]);
  EXPECT_EQ(F.StreamPos(), 6);
  F.Close();
  // After Close any read is refused.
  EXPECT_ERROR_MSG(F.Read(), "File not opened");
}

TEST_F(SLCharFileTest, BlockReadsMixWithByteReads) {
  std::string Text;
  for (int I = 0; I < 2500; ++I)
    Text += static_cast<char>(I * 13 % 256);
  WriteText(PathOf("b.bin"), Text);
  TSLCharFile F;
  F.AssignFile(PathOf("b.bin"));
  F.Reset(TStreamAccess::saRead);
  std::string Got;
  char Block[700];
  while (!F.Eof()) {
    // One byte, then a block, so blocks start at odd offsets: each pass takes 701 bytes, three
    // passes take 2103, and the fourth gets 1 byte plus a short block of 396, reaching 2500 and
    // Eof.
    Got += F.Read();
    Got.append(Block, F.ReadBuffer(Block, sizeof Block));
  }
  EXPECT_EQ(Got, Text);
  // At the end ReadBuffer returns 0 instead of throwing.
  EXPECT_EQ(F.ReadBuffer(Block, sizeof Block), 0u);
}

TEST_F(SLCharFileTest, FileShrinkingUnderTheReader) {
  WriteText(PathOf("s.txt"), std::string(3000, 'x'));
  TSLCharFile F;
  F.AssignFile(PathOf("s.txt"));
  F.Reset(TStreamAccess::saRead);
  // The file is cut to 10 bytes after it was opened.
  fs::resize_file(PathOf("s.txt"), 10);
  EXPECT_EQ(F.Read(), 'x');
  // Seek still accepts 2000 because it checks against the 3000-byte size found at open; the read
  // then fails in the file itself, with a message other than the end-of-file one above.
  F.Seek(2000);
  EXPECT_ERROR_MSG(F.Read(), "TSLCharFile error: tried to read past the end of file");
}

TEST_F(SLCharFileTest, SeekLimits) {
  WriteText(PathOf("s.txt"), "abcdef");
  TSLCharFile F;
  F.AssignFile(PathOf("s.txt"));
  F.Reset(TStreamAccess::saRead);
  // Seeking exactly to the size is allowed and puts the file at Eof.
  F.Seek(6);
  EXPECT_TRUE(F.Eof());
  EXPECT_ERROR_MSG(F.Seek(7), "Try to seek past the end of the file");
  EXPECT_ERROR_MSG(F.Seek(-1), "Try to seek to a position less than zero");
  F.Seek(0);
  // Seeking back clears the end state.
  EXPECT_FALSE(F.Eof());
  EXPECT_EQ(F.Read(), 'a');
}

TEST_F(SLCharFileTest, EmptyFileIsAtEnd) {
  WriteText(PathOf("e.txt"), "");
  TSLCharFile F;
  F.AssignFile(PathOf("e.txt"));
  F.Reset(TStreamAccess::saRead);
  // With zero bytes the file is at Eof right after Reset.
  EXPECT_TRUE(F.Eof());
  EXPECT_EQ(F.FileSize(), 0);
}

TEST_F(SLCharFileTest, ResetFailures) {
  const struct {
    std::string Name;
  } Cases[] = {{""}, {PathOf("missing.txt")}, {Dir.string()}};
  for (const auto& C : Cases) {
    TSLCharFile F;
    F.AssignFile(C.Name);
    // The same message covers an empty name, a missing file and a folder, and the file stays
    // closed.
    EXPECT_ERROR_MSG(F.Reset(TStreamAccess::saRead), "TSLCharFile error: File '" + C.Name + "' couldn't be opened");
    EXPECT_FALSE(F.IsOpen());
  }
}

TEST_F(SLCharFileTest, RewriteReplacesOnlyAtClose) {
  const auto Target = PathOf("t.txt");
  WriteText(Target, "old content");
  TSLCharFile F;
  F.AssignFile(Target);
  F.Rewrite();
  for (const char Ch : std::string("new"))
    F.Write(Ch);
  // Until Close the target still holds its old content.
  EXPECT_EQ(ReadText(Target), "old content");
  F.Close();
  EXPECT_EQ(ReadText(Target), "new");
  // Only the target remains after Close.
  EXPECT_EQ(Listing(), std::vector<std::string>{"t.txt"});
}

TEST_F(SLCharFileTest, DiscardedRewriteLeavesOldFile) {
  const auto Target = PathOf("t.txt");
  WriteText(Target, "old content");
  {
    TSLCharFile F;
    F.AssignFile(Target);
    F.Rewrite();
    F.Write('x');
    // DiscardRewrite drops what was written so far.
    F.DiscardRewrite();
  }
  {
    // Destroyed while open: the half-written content must not win either.
    TSLCharFile F;
    F.AssignFile(Target);
    F.Rewrite();
    F.Write('y');
  }
  EXPECT_EQ(ReadText(Target), "old content");
  // Neither attempt left another file beside the target.
  EXPECT_EQ(Listing(), std::vector<std::string>{"t.txt"});
}

TEST_F(SLCharFileTest, RewriteFailuresKeepOldState) {
  TSLCharFile Missing;
  Missing.AssignFile(PathOf("nofolder/x.txt"));
  // Rewrite fails at once when the folder does not exist.
  EXPECT_ERROR_MSG(Missing.Rewrite(), "File couldn't be created");

  // A folder in the way of the target cannot be replaced by a file.
  fs::create_directories(Dir / "sub" / "inner");
  TSLCharFile Folder;
  Folder.AssignFile(PathOf("sub"));
  EXPECT_ERROR_MSG(Folder.Rewrite(), "File couldn't be created");
  // The folder and its content survive the failed rewrite.
  EXPECT_TRUE(fs::is_directory(Dir / "sub" / "inner"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"sub"});
}

TEST_F(SLCharFileTest, FailedCommitDropsTheNewContent) {
  // The target turns into a non-empty folder while the new text is written,
  // so the final rename fails.
  const auto Target = PathOf("c.txt");
  TSLCharFile F;
  F.AssignFile(Target);
  F.Rewrite();
  F.Write('x');
  fs::create_directories(Dir / "c.txt" / "inner");
  // Close reports the failed rename, closes the file anyway and drops the new content.
  EXPECT_ERROR_MSG(F.Close(), "File couldn't be created");
  EXPECT_FALSE(F.IsOpen());
  EXPECT_TRUE(fs::is_directory(Dir / "c.txt" / "inner"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"c.txt"});
}

TEST_F(SLCharFileTest, BackPatchingWhileWriting) {
  const auto Target = PathOf("p.bin");
  TSLCharFile F;
  F.AssignFile(Target);
  F.Rewrite();
  for (const char Ch : std::string("0123456789"))
    F.Write(Ch);
  // Seeking back while writing overwrites in place; seeking to 10, the current end, then appends.
  F.Seek(2);
  F.Write('x');
  F.Write('y');
  F.Seek(10);
  F.Write('!');
  // FileSize while writing counts the 11 bytes written so far.
  EXPECT_EQ(F.FileSize(), 11);
  F.Close();
  EXPECT_EQ(ReadText(Target), "01xy456789!");
}

TEST_F(SLCharFileTest, KeepsPermissionsOfReplacedFile) {
  const auto Target = PathOf("m.txt");
  WriteText(Target, "a");
  // Owner read and write plus group read; after Close the new file must carry this same mode.
  fs::permissions(Target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TSLCharFile F;
  F.AssignFile(Target);
  F.Rewrite();
  F.Write('b');
  F.Close();
  EXPECT_EQ(fs::status(Target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SLCharFileTest, RewriteThroughSymbolicLinkKeepsTheLink) {
  fs::create_directories(Dir / "real");
  WriteText(PathOf("real/settings.ini"), "old");
  fs::create_symlink(Dir / "real" / "settings.ini", Dir / "link.ini");
  TSLCharFile F;
  F.AssignFile(PathOf("link.ini"));
  F.Rewrite();
  F.Write('n');
  F.Close();
  // The link stays a link, and the new content lands in the file it points to.
  EXPECT_TRUE(fs::is_symlink(Dir / "link.ini"));
  EXPECT_EQ(ReadText(PathOf("real/settings.ini")), "n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"link.ini", "real"}));
}

TEST_F(SLCharFileTest, WriteOnReadOnlyFileIsRefused) {
  WriteText(PathOf("r.txt"), "abc");
  TSLCharFile F;
  F.AssignFile(PathOf("r.txt"));
  F.Reset(TStreamAccess::saRead);
  // A file opened by Reset for reading refuses Write, and its content is unchanged.
  EXPECT_ERROR_MSG(F.Write('x'), "TSLCharFile.Write: file not opened for writing");
  F.Close();
  EXPECT_EQ(ReadText(PathOf("r.txt")), "abc");
}

TEST_F(SLCharFileTest, FileNameParts) {
  TSLCharFile F;
  F.AssignFile("/data/cat/DEFAULT.DAT");
  EXPECT_EQ(F.FileName(fnpFull), "/data/cat/DEFAULT.DAT");
  EXPECT_EQ(F.FileName(fnpName), "DEFAULT.DAT");
  // The folder part keeps its trailing slash and the extension keeps its dot.
  EXPECT_EQ(F.FileName(fnpPath), "/data/cat/");
  EXPECT_EQ(F.FileName(fnpExt), ".DAT");
  F.AssignFile("plain");
  // A bare name has an empty folder part and extension.
  EXPECT_EQ(F.FileName(fnpPath), "");
  EXPECT_EQ(F.FileName(fnpExt), "");
}

} // namespace
} // namespace strovia
