/*
 * Tests the archive format, in which named entries lie one after another in a single file, each
 * behind a 22-byte header plus its name and followed by exactly Size bytes of content. The fixture
 * opens archives on a shared TStorageManager, fills entries from encoded text, and builds raw
 * headers by hand so damaged files can be fed to the reader. A reopened archive reads all headers
 * at Open and keeps entries lazy until GetData. Write goes through a .tmp file and keeps the
 * previous archive as a .bak. TArchiveManager shares one archive per path until the autorelease
 * pool is purged.
 */
#include "script/archivemanager.h"
#include "script/refobjmanager.h"
#include "script/slarchive.h"
#include "script/slarchiveentry.h"
#include "script/sldictionary.h"
#include "script/sllongint.h"
#include "script/storagemanager.h"
#include "storagerandomtree.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

class SLArchiveTest : public testing::TTempFolderTest {
protected:
  // Runs before the fixture's Storage member is destroyed, so objects parked in the autorelease
  // pool, such as archives handed out by TArchiveManager, are released first.
  void TearDown() override {
    PurgeAutoReleasePool();
    TTempFolderTest::TearDown();
  }

  TRef<TSLArchive> Open(const std::string& Name) {
    return TRef<TSLArchive>(TSLArchive::Create(false, Storage, Name));
  }

  // Decodes Text through the storage manager and adds it as a new entry named Name; Format decides
  // whether the entry is stored plain (sfASCII) or scrambled (sfEASCII) when the archive is
  // written.
  void Add(TSLArchive& Archive, const std::string& Name, const std::string& Text,
           TStorageFormat Format = sfASCII) {
    auto Entry = MakeRef<TSLArchiveEntry>(Archive, Name);
    Entry->SetData(Storage.DecodeStringToObject(Text).Get());
    Entry->SetFormat(Format);
    Archive.AddEntry(Entry.Get());
  }

  // An entry header as bytes, for building damaged archives by hand.
  static std::string Header(const std::string& Name, uint64_t Size, uint16_t Version = 10) {
    // A fixed 8-byte prefix comes first, then the version, the 64-bit Size and the 16-bit name
    // length, all little-endian, then two zero bytes: 22 bytes before the name, so Header("first",
    // 17) is 27 bytes long.
    std::string H("SLA\x04\0\0\0\0", 8);
    H += static_cast<char>(Version & 0xFF);
    H += static_cast<char>(Version >> 8);
    for (int I = 0; I < 8; ++I)
      H += static_cast<char>((Size >> (8 * I)) & 0xFF);
    H += static_cast<char>(Name.size() & 0xFF);
    H += static_cast<char>(Name.size() >> 8);
    H += std::string(2, '\0');
    return H + Name;
  }

  // Shared by every archive the fixture opens and by the encode and decode helpers.
  TStorageManager Storage;
};

TEST_F(SLArchiveTest, EntriesRoundTripLazily) {
  const auto Path = PathOf("set.sla");
  {
    auto Archive = Open(Path);
    // The archive file does not exist yet; Open still succeeds and starts empty.
    EXPECT_FALSE(Archive->GetArchiveFileExists());
    Add(*Archive, "first", "[D /a 1 /b 'x' ] ");
    Add(*Archive, "second", "[A 1.5 #1 ] ", sfEASCII);
    Archive->Write();
    // Only the archive itself is left in the folder after Write.
    EXPECT_EQ(Listing(), std::vector<std::string>{"set.sla"});
  }
  const auto Raw = ReadRaw(Path);
  const std::string First = "[D /a 1 /b 'x' ] ";
  // The first entry is plain, so its Size is the 17 bytes of the encoded text, which follows right
  // after the 27-byte header.
  ASSERT_EQ(Raw.substr(0, 22 + 5), Header("first", First.size()));
  EXPECT_EQ(Raw.substr(27, First.size()), First);
  const auto SecondStart = 27 + First.size();
  // The scrambled entry's Size counts the 8-byte crypt header plus the 12 bytes of "[A 1.5 #1 ] ",
  // giving 20.
  ASSERT_EQ(Raw.substr(SecondStart, 22 + 6), Header("second", 8 + 12));
  EXPECT_EQ(Raw.substr(SecondStart + 28, 4), "%SLE");
  // Nothing follows the last entry: the file ends exactly 20 bytes after the second header.
  EXPECT_EQ(Raw.size(), SecondStart + 28 + 20);

  auto Archive = Open(Path);
  ASSERT_EQ(Archive->GetCount(), 2);
  EXPECT_EQ(Archive->EntryAtIndex(0)->GetName(), "first");
  EXPECT_EQ(Archive->EntryAtIndex(1)->GetName(), "second");
  // Entry names are looked up without regard to case.
  EXPECT_EQ(Archive->IndexOfEntry("SECOND"), 1);
  auto* Second = Archive->EntryWithName("second");
  // After reopening, format and size are asked before the content is decoded; the entry stops
  // being lazy once GetData has run.
  EXPECT_TRUE(Second->IsLazy());
  EXPECT_EQ(Second->GetFormat(), sfEASCII);
  EXPECT_EQ(Second->GetSize(), 20u);
  EXPECT_EQ(Storage.EncodeObjectToString(Second->GetData()), "[A 1.5 #1 ] ");
  EXPECT_FALSE(Second->IsLazy());
  // The first entry is decoded after the second, so entries need not be read in file order.
  EXPECT_EQ(Storage.EncodeObjectToString(Archive->EntryAtIndex(0)->GetData()), First);
}

TEST_F(SLArchiveTest, RandomTreesRoundTrip) {
  // A fixed seed gives the same 12 trees on every run.
  testing::TRandomTree Random(4711);
  std::vector<TRef<TSLDictionary>> Trees;
  {
    auto Archive = Open(PathOf("r.sla"));
    for (int I = 0; I < 12; ++I) {
      Trees.push_back(Random.Dictionary(3));
      auto Entry = MakeRef<TSLArchiveEntry>(*Archive, "e" + std::to_string(I));
      Entry->SetData(Trees.back().Get());
      // Odd indexes are scrambled and even ones plain, so the two kinds alternate in the file.
      Entry->SetFormat(I % 2 ? sfEASCII : sfASCII);
      Archive->AddEntry(Entry.Get());
    }
    Archive->Write();
  }
  auto Archive = Open(PathOf("r.sla"));
  ASSERT_EQ(Archive->GetCount(), 12);
  // Read back out of order: each entry seeks to its own content.
  for (int I = 11; I >= 0; --I)
    EXPECT_TRUE(Trees[I]->IsEqual(Archive->EntryAtIndex(I)->GetData())) << I;
}

TEST_F(SLArchiveTest, RewriteKeepsPreviousVersionAsBak) {
  const auto Path = PathOf("set.sla");
  {
    auto Archive = Open(Path);
    Add(*Archive, "one", "[A 1 ] ");
    Archive->Write();
  }
  // Raw bytes of the first save, compared later with the backup.
  const auto Version1 = ReadRaw(Path);
  {
    auto Archive = Open(Path);
    Add(*Archive, "two", "[A 2 ] ");
    // Lazy "one" is decoded from the old file before it is replaced.
    Archive->Write();
    EXPECT_EQ(Storage.EncodeObjectToString(Archive->EntryWithName("one")->GetData()), "[A 1 ] ");
  }
  // The backup takes the archive's name with .bak in place of .sla and holds the first version
  // byte for byte.
  EXPECT_EQ(ReadRaw(PathOf("set.bak")), Version1);
  // Only the backup and the new archive remain; no .tmp file is left behind.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"set.bak", "set.sla"}));
  auto Archive = Open(Path);
  EXPECT_EQ(Archive->GetCount(), 2);
}

TEST_F(SLArchiveTest, FailedWriteLeavesArchiveUntouched) {
  const auto Path = PathOf("set.sla");
  {
    auto Archive = Open(Path);
    Add(*Archive, "one", "[A 1 ] ");
    Archive->Write();
  }
  const auto Before = ReadRaw(Path);
  auto Archive = Open(Path);
  auto Bad = MakeRef<TSLDictionary>();
  // A key with spaces is no valid ident, so the encoder throws part-way through Write.
  Bad->AddObject("not a name", TSLLongint::Create(false, 1));
  auto Entry = MakeRef<TSLArchiveEntry>(*Archive, "bad");
  Entry->SetData(Bad.Get());
  Archive->AddEntry(Entry.Get());
  EXPECT_ERROR_MSG(Archive->Write(), "TSLStreamEncoder.CheckIdent: illegal ident 'not a name'");
  // The archive on disk is unchanged and no other file has appeared.
  EXPECT_EQ(ReadRaw(Path), Before);
  EXPECT_EQ(Listing(), std::vector<std::string>{"set.sla"});
}

TEST_F(SLArchiveTest, ReplaceFailureIsReported) {
  const auto Path = PathOf("set.sla");
  {
    auto Archive = Open(Path);
    Add(*Archive, "one", "[A 1 ] ");
    Archive->Write();
  }
  const auto Before = ReadRaw(Path);
  // A non-empty folder named like the backup cannot be removed.
  std::filesystem::create_directories(Dir / "set.bak" / "keep");
  auto Archive = Open(Path);
  Add(*Archive, "two", "[A 2 ] ");
  // Write builds the new archive in set.tmp and then puts it in the archive's place; that step
  // fails here and is reported with both names.
  EXPECT_ERROR_MSG(Archive->Write(), "TSLArchive.Write: error while writing into archive;could not "
                                     "replace file '" + Path + "' with '" + PathOf("set.tmp") + "'");
  // The failed replace leaves the old archive in place unchanged.
  EXPECT_EQ(ReadRaw(Path), Before);
}

TEST_F(SLArchiveTest, LinkEntryCopiesItsSideFile) {
  std::filesystem::create_directories(Dir / "pack");
  const std::string Side = "[D /Picture 'raw bytes' ] ";
  WriteRaw(PathOf("pack/pic"), Side);
  {
    auto Archive = Open(PathOf("pack.sla"));
    auto Entry = MakeRef<TSLArchiveEntry>(*Archive, "pic");
    // A link entry gets no data here; Write reads the file of the same name from the folder named
    // after the archive without its extension, pack/ for pack.sla.
    Entry->SetIsLink(true);
    Archive->AddEntry(Entry.Get());
    Archive->Write();
  }
  auto Archive = Open(PathOf("pack.sla"));
  // The side file is copied in unchanged, so the stored Size equals its length.
  EXPECT_EQ(Archive->EntryAtIndex(0)->GetSize(), Side.size());
  EXPECT_EQ(Storage.EncodeObjectToString(Archive->EntryAtIndex(0)->GetData()), Side);
}

TEST_F(SLArchiveTest, DamagedArchives) {
  // A valid 29-byte archive: 23 bytes of header for the name a, then a Size of 6 covering "[A 1 ]"
  // exactly.
  const std::string Good = Header("a", 6) + "[A 1 ]";
  // Each case pairs a damaged file with the error Open must raise. A wrong prefix or version 11 is
  // an invalid header. Three stray bytes after an entry, or a file cut at byte 15 inside the Size
  // field, read past the end. A Size beyond the bytes left seeks past the end: 600, the largest
  // 64-bit value, 2^32 (which would be 0 if cut to 32 bits), or any Size over a header with
  // nothing after it. Two entries named a collide in the entry dictionary.
  const struct {
    std::string Bytes;
    std::string Message;
  } Cases[] = {
      {"garbage that is long enough to hold a header",
       "TSLArchiveEntry.ReadHeader: Invalid file header in archive"},
      {Header("a", 6, 11) + "[A 1 ]", "TSLArchiveEntry.ReadHeader: Invalid file header in archive"},
      {Good + "SLA", "Try to read past the end of the file"},
      {Good.substr(0, 15), "Try to read past the end of the file"},
      {Header("a", 600) + "[A 1 ]", "Try to seek past the end of the file"},
      {Header("a", ~uint64_t{0}) + "[A 1 ]", "Try to seek past the end of the file"},
      // A header that ends exactly at the end of the file has no content to
      // skip, and its Size must still fit.
      {Header("a", 6), "Try to seek past the end of the file"},
      {Header("a", uint64_t{1} << 32), "Try to seek past the end of the file"},
      {Good + Header("b", 1), "Try to seek past the end of the file"},
      {Good + Good, "TSLDictionary.AddObject: object with name 'a' already exists"},
  };
  for (const auto& C : Cases) {
    WriteRaw(PathOf("bad.sla"), C.Bytes);
    // Open reads every header at once, so damage anywhere in the layout is reported by Open rather
    // than by a later GetData.
    EXPECT_ERROR_MSG(Open(PathOf("bad.sla")), C.Message);
  }
  // An empty file name is refused with its own message.
  EXPECT_ERROR_MSG(Open(""), "Tried to open archive with empty filename");
}

TEST_F(SLArchiveTest, DamagedEntryContentIsASyntaxError) {
  WriteRaw(PathOf("c.sla"), Header("entry", 7) + "[A 1 2 ");
  auto Archive = Open(PathOf("c.sla"));
  EXPECT_ERROR_MSG(Archive->EntryAtIndex(0)->GetData(),
                   "[entry, 1] Syntax error: illegal nesting (check number of opening and closing "
                   "square brackets)");
  // Six bytes starting with %SLE are taken as scrambled but are too short for the 8-byte crypt
  // header.
  WriteRaw(PathOf("d.sla"), Header("entry", 6) + "%SLE12");
  auto Scrambled = Open(PathOf("d.sla"));
  EXPECT_ERROR_MSG(Scrambled->EntryAtIndex(0)->GetData(), "wrong crypt header in stream");

  // An entry is read only within its Size: the next entry cannot complete a
  // damaged one, and an empty one holds nothing.
  WriteRaw(PathOf("e.sla"), Header("short", 4) + "[A 1" + Header("next", 3) + "] ]" +
                                Header("empty", 0) + Header("last", 6) + "[A 2 ]");
  auto Split = Open(PathOf("e.sla"));
  ASSERT_EQ(Split->GetCount(), 4);
  EXPECT_ERROR_MSG(Split->EntryAtIndex(0)->GetData(),
                   "[short, 1] Syntax error: illegal nesting (check number of opening and closing "
                   "square brackets)");
  // With Size 0 there is nothing to decode, and GetData gives null rather than an error.
  EXPECT_EQ(Split->EntryWithName("empty")->GetData(), nullptr);
  // The last entry still reads correctly after a damaged and an empty one, since each entry is
  // placed by the Sizes in the headers.
  EXPECT_EQ(Storage.EncodeObjectToString(Split->EntryWithName("last")->GetData()), "[A 2 ] ");
}

TEST_F(SLArchiveTest, ManagerSharesArchivesUntilTheyGo) {
  TArchiveManager Manager(Storage);
  // Archives are keyed by path without regard to case, so m.sla and M.SLA give the same object.
  TSLArchive* A = Manager.GetArchive(PathOf("m.sla"));
  EXPECT_EQ(Manager.GetArchive(PathOf("M.SLA")), A);
  EXPECT_EQ(Manager.GetCount(), 1u);
  // Purging the pool destroys the archive handed out above, and the manager no longer counts it.
  PurgeAutoReleasePool();
  EXPECT_EQ(Manager.GetCount(), 0u);

  auto Stranger = Open(PathOf("s.sla"));
  // An archive opened directly, not through this manager, is unknown to it.
  EXPECT_ERROR_MSG(Manager.ArchiveDestroy(*Stranger),
                   "TArchiveManager.ArchiveDestroy: archive not found");
}

} // namespace
} // namespace strovia
