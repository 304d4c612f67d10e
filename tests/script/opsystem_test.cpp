/*
 * Tests system and file built-ins. It covers date and time format tokens, the message dialog with
 * and without a handler set in, and the splitting of file names. File and folder operations run
 * against a temporary folder, and local times are packed into date and time words. File tests use
 * a fixture that borrows the stack helpers of OperatorTest through a nested instance, creating a
 * fresh procedure for each call.
 */
#include "optesthelpers.h"
#include "script/opfiles.h"
#include "script/opsystem.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/sllongint.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <unistd.h>

namespace strovia {
namespace {

using testing::OperatorTest;

TEST(OperatorDateTimeTest, FormatsEveryToken) {
  // The fields are year, month, day, hour, minute, second and millisecond, so 12 prints as "012"
  // under zzz.
  const TDateTimeParts When{2026, 3, 7, 9, 5, 4, 12};
  const struct {
    const char* Format;
    const char* Expected;
  } Cases[] = {{"yyyy-mm-dd", "2026-03-07"},
               {"d.m.yy", "7.3.26"},
               {"hh:nn:ss.zzz", "09:05:04.012"},
               {"h:mm", "9:05"},
               {"dd/mm hh'h'nn \"at\" z", "07/03 09h05 at 12"},
               {"yyyy-mm-dd hh:mm:ss", "2026-03-07 09:05:04"}};
  for (const auto& Case : Cases) EXPECT_EQ(FormatDateTime(Case.Format, When), Case.Expected) << Case.Format;
}

TEST_F(OperatorTest, MessageDialogChecksItsLettersAndAnswers) {
  TSLMessageDialogProcedure Dialog;
  // With no handler, the answer is the first button letter in upper case. Type and button letters
  // are accepted in lower case.
  CheckCases(Dialog, {{"'Save?' 'Confirm' 'YNC'", "'Y'"}, {"'Oops' 'e' 'o'", "'O'"}});
  std::string Seen;
  Dialog.SetDialogHandler([&Seen](const std::string& Text, char Type, const std::string& Buttons) {
    // The handler gets the buttons already upper cased, and its lower case answer comes back upper
    // cased, as the 'yn' case shows.
    Seen = Text + "|" + Type + "|" + Buttons;
    return 'n';
  });
  CheckCases(Dialog, {{"'Save?' 'C' 'yn'", "'N'"}});
  EXPECT_EQ(Seen, "Save?|C|YN");
  // The handler set above still answers 'n'. That is not among the buttons "OC", so the last case
  // fails on the result, not on the letters.
  CheckErrors(Dialog, {{"'x' 'Q' 'Y'", "illegal dialog type AnsiChar"},
                       {"'x' '' 'Y'", "illegal dialog type AnsiChar"},
                       {"'x' 'I' 'YZ'", "illegal button AnsiChar"},
                       {"'x' 'W' 'OC'", "illegal msgdlg result"}});
}

TEST_F(OperatorTest, FileNamePieces) {
  TSLChangeFileExtProcedure ChExt;
  // A dot in a folder name is not an extension. An empty new extension removes only the last one,
  // so b.tar.gz becomes b.tar.
  CheckCases(ChExt, {{"'/a/b.txt' '.dat'", "'/a/b.dat'"}, {"'/a.d/b' '.x'", "'/a.d/b.x'"}, {"'b.tar.gz' ''", "'b.tar'"}});
  TSLExtractFileExtProcedure Ext;
  CheckCases(Ext, {{"'/a/b.txt'", "'.txt'"}, {"'/a.d/b'", "''"}});
  TSLExtractFileNameProcedure Name;
  CheckCases(Name, {{"'/a/b.txt'", "'b.txt'"}, {"'b'", "'b'"}});
  TSLExtractFilePathProcedure Path;
  CheckCases(Path, {{"'/a/b.txt'", "'/a/'"}, {"'b'", "''"}});
}

class OperatorFileTest : public testing::TTempFolderTest {
protected:
  void TearDown() override {
    PurgeAutoReleasePool();
    TTempFolderTest::TearDown();
  }

  // A fresh procedure object is made for each call, so no state carries over between runs.
  template <class TProc>
  std::string Run(const std::string& Input) {
    TProc Proc;
    TContextStackInterface Ops = Helper.StackOf(Input);
    Proc.Apply(Ops);
    return Helper.TextOf(Ops);
  }

  std::string Quoted(const std::string& Name) const { return "'" + PathOf(Name) + "'"; }

  // THelper must override TestBody because gtest declares it pure virtual. It is only used for
  // StackOf and TextOf, on its own storage manager.
  struct THelper : testing::OperatorTest {
    void TestBody() override {}
    using OperatorTest::StackOf;
    using OperatorTest::TextOf;
  } Helper;
};

TEST_F(OperatorFileTest, FoldersAndFiles) {
  WriteRaw(PathOf("a.txt"), "abc");
  EXPECT_EQ(Run<TSLFileExistsProcedure>(Quoted("a.txt")), "#1");
  EXPECT_EQ(Run<TSLFileExistsProcedure>(Quoted("missing")), "#0");
  EXPECT_EQ(Run<TSLCreateDirProcedure>(Quoted("sub")), "#1");
  // Creating a folder that already exists gives false rather than an error.
  EXPECT_EQ(Run<TSLCreateDirProcedure>(Quoted("sub")), "#0");
  EXPECT_EQ(Run<TSLDirectoryExistsProcedure>(Quoted("sub")), "#1");
  EXPECT_EQ(Run<TSLFileExistsProcedure>(Quoted("sub")), "#0");
  EXPECT_EQ(Run<TSLForceDirectoriesProcedure>(Quoted("x/y/z")), "#1");
  EXPECT_EQ(Run<TSLRemoveDirProcedure>(Quoted("x")), "#0"); // not empty
  // Removing the innermost folder works, while the nonempty parent x above could not be removed.
  EXPECT_EQ(Run<TSLRemoveDirProcedure>(Quoted("x/y/z")), "#1");
  EXPECT_EQ(Run<TSLRenameFileProcedure>(Quoted("a.txt") + " " + Quoted("b.txt")), "#1");
  WriteRaw(PathOf("c.txt"), "c");
  EXPECT_EQ(Run<TSLRenameFileProcedure>(Quoted("c.txt") + " " + Quoted("b.txt")), "#0"); // no replace
  EXPECT_EQ(ReadRaw(PathOf("b.txt")), "abc");
  EXPECT_EQ(Run<TSLFileGetAttrProcedure>(Quoted("b.txt")), "32");
  EXPECT_EQ(Run<TSLFileGetAttrProcedure>(Quoted("sub")), "16");
  EXPECT_EQ(Run<TSLFileGetAttrProcedure>(Quoted("missing")), "-1");
  // Deleting a folder through the file delete gives false, and a second delete of a file that is
  // already gone gives false too.
  EXPECT_EQ(Run<TSLDeleteFileProcedure>(Quoted("sub")), "#0");
  EXPECT_EQ(Run<TSLDeleteFileProcedure>(Quoted("b.txt")), "#1");
  EXPECT_EQ(Run<TSLDeleteFileProcedure>(Quoted("b.txt")), "#0");
}

TEST_F(OperatorFileTest, CurrentFolder) {
  const std::string Before = std::filesystem::current_path().string();
  // setcurrentdir reports failure with false, while chdir raises for the same missing folder.
  EXPECT_EQ(Run<TSLSetCurrentDirProcedure>(Quoted("nowhere")), "#0");
  EXPECT_ERROR_MSG(Run<TSLChangeDirProcedure>(Quoted("nowhere")),
                   "chdir: cannot change to folder '" + PathOf("nowhere") + "'");
  EXPECT_EQ(Run<TSLChangeDirProcedure>("'" + Dir.string() + "'"), "");
  EXPECT_EQ(Run<TSLGetCurrentDirProcedure>(""), "'" + std::filesystem::current_path().string() + "'");
  EXPECT_EQ(Run<TSLGetDirProcedure>("0"), "'" + std::filesystem::current_path().string() + "'");
  // The working folder belongs to the whole process, so the test puts it back for the tests after
  // it.
  EXPECT_EQ(Run<TSLSetCurrentDirProcedure>("'" + Before + "'"), "#1");
  EXPECT_EQ(std::filesystem::current_path().string(), Before);
}

TEST_F(OperatorFileTest, FileSearchAndFolderContents) {
  std::filesystem::create_directories(PathOf("one"));
  std::filesystem::create_directories(PathOf("two"));
  WriteRaw(PathOf("two/p.dat"), "12345");
  WriteRaw(PathOf("q.dat"), "1");
  WriteRaw(PathOf(".hidden.dat"), "1");
  WriteRaw(PathOf("r.txt"), "1");
  // The search path holds folders separated by ';', with or without a trailing '/'. The full path
  // of the first hit is returned, and '' when nothing is found.
  EXPECT_EQ(Run<TSLFileSearchProcedure>("'p.dat' '" + PathOf("one") + ";" + PathOf("two") + "/'"),
            Quoted("two/p.dat"));
  EXPECT_EQ(Run<TSLFileSearchProcedure>("'p.dat' '" + PathOf("one") + "'"), "''");

  TSLGetDirContentsProcedure Contents;
  // With attribute 0 only q.dat matches: the hidden .hidden.dat is left out and two/p.dat in a
  // subfolder is not searched.
  TContextStackInterface Ops = Helper.StackOf("'" + PathOf("*.dat") + "' 0");
  Contents.Apply(Ops);
  auto* Entries = CheckedCast<TSLArray>(Ops.GetObjAtIndex(0));
  ASSERT_EQ(Entries->GetCount(), 1);
  auto* Entry = CheckedCast<TSLDictionary>(Entries->GetObjAtIndex(0));
  EXPECT_EQ(Entry->GetStrWithName("Name"), "q.dat");
  EXPECT_EQ(Entry->GetIntWithName("Attr"), kFaArchive);
  EXPECT_EQ(Entry->GetIntWithName("Size"), 1);
  // Written just now: the packed year is this year's.
  EXPECT_EQ(Entry->GetIntWithName("Time") >> 25, CurrentDateTime().Year - 1980);

  // Adding the folder and hidden bits brings in the folders and the hidden file. The vector
  // comparison also requires the entries in this name order.
  Ops = Helper.StackOf("'" + PathOf("*") + "' " + std::to_string(kFaDirectory | kFaHidden));
  Contents.Apply(Ops);
  Entries = CheckedCast<TSLArray>(Ops.GetObjAtIndex(0));
  std::vector<std::string> Names;
  for (int I = 0; I < Entries->GetCount(); ++I)
    Names.push_back(CheckedCast<TSLDictionary>(Entries->GetObjAtIndex(I))->GetStrWithName("Name"));
  EXPECT_EQ(Names, (std::vector<std::string>{".hidden.dat", "one", "q.dat", "r.txt", "two"}));
}

TEST(OperatorFileTimeTest, PacksLocalTimeAsDateAndTimeWords) {
  std::tm Local{};
  Local.tm_year = 2024 - 1900;
  Local.tm_mon = 1;
  Local.tm_mday = 29;
  Local.tm_hour = 13;
  Local.tm_min = 45;
  Local.tm_sec = 31;
  // A value of -1 lets mktime decide daylight saving itself. tm_mon counts from 0, so 1 is
  // February.
  Local.tm_isdst = -1;
  const int64_t Packed = PackedFileTime(std::mktime(&Local));
  // The date word holds years since 1980 (44) from bit 9, the month from bit 5 and the day in the
  // low bits.
  EXPECT_EQ(Packed >> 16, (44 << 9) | (2 << 5) | 29);
  // The time word keeps seconds halved: 31 becomes 15, dropping the odd second.
  EXPECT_EQ(Packed & 0xFFFF, (13 << 11) | (45 << 5) | 15);
}

} // namespace
} // namespace strovia
