#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/slfilestorageobject.h"
#include "script/slstorageobject.h"
#include "script/slstring.h"
#include "script/storagemanager.h"
#include "storagerandomtree.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace strovia {
namespace {

using testing::TRandomTree;

class StorageManagerTest : public testing::TTempFolderTest {
protected:
  void SetUp() override {
    TTempFolderTest::SetUp();
    // Without an announced plugin CreateObject fails for every name, as the bare manager below
    // shows.
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  }
  void TearDown() override {
    PurgeAutoReleasePool();
    TTempFolderTest::TearDown();
  }

  // sfUnknown means no format was asked for, and the object keeps its own default.
  void Save(const std::string& Name, TSLObject* Data, TStorageFormat Format = sfUnknown) {
    TSLStorageObject* Obj = Storage.CreateObject(Name);
    Obj->SetData(Data);
    if (Format != sfUnknown)
      Obj->SetFormat(Format);
    Obj->Write();
  }

  TRef<TSLObject> Load(const std::string& Name) {
    return TRef<TSLObject>(Storage.GetObject(Name)->GetData());
  }

  TStorageManager Storage;
};

TEST_F(StorageManagerTest, RandomTreesRoundTripPlainAndScrambled) {
  // A fixed seed gives the same 40 trees on every run.
  TRandomTree Random(20261212);
  for (int Round = 0; Round < 40; ++Round) {
    const auto Tree = Random.Dictionary(4);
    Save(PathOf("plain.txt"), Tree.Get());
    Save(PathOf("scrambled.txt"), Tree.Get(), sfEASCII);
    const auto Plain = ReadRaw(PathOf("plain.txt"));
    const auto Scrambled = ReadRaw(PathOf("scrambled.txt"));
    // The scrambled file is the plain text plus the 8-byte crypt header.
    ASSERT_EQ(Scrambled.size(), Plain.size() + 8) << "round " << Round;
    ASSERT_EQ(Scrambled.substr(0, 4), "%SLE");
    // The plain file holds exactly the in-memory encoding.
    EXPECT_EQ(Plain, Storage.EncodeObjectToString(Tree.Get()));

    const auto FromPlain = Load(PathOf("plain.txt"));
    const auto FromScrambled = Load(PathOf("scrambled.txt"));
    ASSERT_TRUE(Tree->IsEqual(FromPlain.Get())) << "round " << Round << ": " << Plain;
    ASSERT_TRUE(Tree->IsEqual(FromScrambled.Get())) << "round " << Round;
    // Decoding the scrambled file and encoding again gives the plain file's text.
    EXPECT_EQ(Storage.EncodeObjectToString(FromScrambled.Get()), Plain);
    // Releases each round's objects so the pool does not grow over 40 rounds.
    PurgeAutoReleasePool();
  }
  // Repeated saves replace both files without leaving other files.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"plain.txt", "scrambled.txt"}));
}

TEST_F(StorageManagerTest, StringsRoundTripInMemory) {
  TRandomTree Random(7);
  for (int Round = 0; Round < 20; ++Round) {
    const auto Tree = Random.Dictionary(3);
    const auto Text = Storage.EncodeObjectToString(Tree.Get());
    const auto Back = Storage.DecodeStringToObject(Text);
    ASSERT_TRUE(Tree->IsEqual(Back.Get())) << Text;
    EXPECT_EQ(Storage.EncodeObjectToString(Back.Get()), Text);
  }
  // Text without a trailing blank is read, and encoding adds the blank.
  EXPECT_EQ(Storage.EncodeObjectToString(Storage.DecodeStringToObject("[D /a 1 ]").Get()),
            "[D /a 1 ] ");
}

TEST_F(StorageManagerTest, ScrambledFileIsWrittenBackPlain) {
  WriteRaw(PathOf("in.dat"), "[D /x 1 ] ");
  auto Dict = Storage.DecodeStringToObject("[D /Name 'Motor' /Force 12.5 ] ");
  // Overwrites the plain file with a scrambled save.
  Save(PathOf("in.dat"), Dict.Get(), sfEASCII);
  ASSERT_EQ(ReadRaw(PathOf("in.dat")).substr(0, 4), "%SLE");

  TSLStorageObject* Obj = Storage.GetObject(PathOf("in.dat"), TStreamAccess::saReadWrite);
  // An object read back from a scrambled file reports sfASCII, so writing it again stores it
  // plain.
  EXPECT_EQ(Obj->GetFormat(), sfASCII);
  Obj->Write();
  EXPECT_EQ(ReadRaw(PathOf("in.dat")), "[D /Name 'Motor' /Force 12.5 ] ");
}

TEST_F(StorageManagerTest, SchemeAndDefaultSearch) {
  WriteRaw(PathOf("a.txt"), "[A 1 2 ] ");
  EXPECT_TRUE(Storage.ObjectExists(PathOf("a.txt")));
  EXPECT_TRUE(Storage.ObjectExists("file://" + PathOf("a.txt")));
  EXPECT_FALSE(Storage.ObjectExists(PathOf("b.txt")));
  const auto ViaScheme = TRef<TSLObject>(Storage.GetObject("file://" + PathOf("a.txt"))->GetData());
  EXPECT_TRUE(ViaScheme->IsEqual(Load(PathOf("a.txt")).Get()));

  // A relative name: the current folder first, then the class paths.
  std::filesystem::create_directories(Dir / "cwd");
  std::filesystem::create_directories(Dir / "lib");
  WriteRaw(PathOf("cwd/r.txt"), "'from cwd' ");
  WriteRaw(PathOf("lib/r.txt"), "'from lib' ");
  WriteRaw(PathOf("lib/only.txt"), "'only lib' ");
  Storage.AnnounceClasspath(PathOf("lib"));
  const auto OldCwd = std::filesystem::current_path();
  std::filesystem::current_path(Dir / "cwd");
  // Results are kept in locals so the working folder is put back before any check runs.
  std::string Found;
  EXPECT_TRUE(Storage.FindFile("r.txt", Found));
  const auto Cwd = Storage.EncodeObjectToString(Load("r.txt").Get());
  const auto Lib = Storage.EncodeObjectToString(Load("only.txt").Get());
  std::filesystem::current_path(OldCwd);
  // FindFile gives the full path of the copy in the current folder, which wins over lib.
  EXPECT_EQ(Found, PathOf("cwd/r.txt"));
  EXPECT_EQ(Cwd, "'from cwd' ");
  EXPECT_EQ(Lib, "'only lib' ");
  // Announced class paths are stored with a trailing slash.
  EXPECT_EQ(Storage.GetAnnouncedClasspathes().back(), PathOf("lib") + "/");
}

TEST_F(StorageManagerTest, RepeatedReadsShareOneStorageID) {
  WriteRaw(PathOf("same.txt"), "[A ] ");
  auto* First = static_cast<TSLFileStorageObject*>(Storage.GetObject(PathOf("same.txt")));
  auto* Second = static_cast<TSLFileStorageObject*>(Storage.GetObject(PathOf("same.txt")));
  EXPECT_NE(First, Second);
  // Each GetObject gives a new storage object, but both share the ID registered under the full
  // path.
  EXPECT_EQ(First->GetStorageID(), Second->GetStorageID());
  EXPECT_EQ(Storage.GetStorageIDManager().GetIDInfo(First->GetStorageID()).Name, PathOf("same.txt"));
}

// Every file-level failure gives the system's message, never a crash or hang.
TEST_F(StorageManagerTest, BadFilesAndNames) {
  WriteRaw(PathOf("truncated.txt"), "[D /a [A 1 2 ");
  WriteRaw(PathOf("lines.txt"), "[D /a 1\r/b 2\r");
  // LF line ends are counted the same way.
  WriteRaw(PathOf("lf.txt"), "[D /a 1\n/b 2\n/c ");
  // The two control bytes come before any bracket and are refused as characters.
  WriteRaw(PathOf("garbage.txt"), std::string("\x01\x02[A ]", 6));
  // Too short for a full crypt header.
  WriteRaw(PathOf("badcrypt.txt"), "%SLE12");
  WriteRaw(PathOf("closing.txt"), "] ");
  WriteRaw(PathOf("empty.txt"), "");
  // A folder with a file-like name is not an object.
  std::filesystem::create_directories(Dir / "folder.txt");

  const struct {
    std::string Name;
    std::string Message;
  } Cases[] = {
      {PathOf("truncated.txt"), "[truncated.txt, 1] Syntax error: illegal nesting (check number "
                                "of opening and closing square brackets)"},
      {PathOf("lines.txt"), "[lines.txt, 3] Syntax error: illegal nesting (check number of "
                            "opening and closing square brackets)"},
      {PathOf("lf.txt"), "[lf.txt, 3] Syntax error: illegal nesting (check number of opening "
                         "and closing square brackets)"},
      {PathOf("garbage.txt"), "[garbage.txt, 1] Syntax error: illegal AnsiCharacter '\x01'"},
      {PathOf("badcrypt.txt"), "wrong crypt header in stream"},
      {PathOf("closing.txt"), "[closing.txt, 1] Syntax error: composite not opened"},
      {PathOf("missing.txt"),
       "TStorageManager.GetObject: object with name '" + PathOf("missing.txt") + "' not found"},
      {"file://" + PathOf("missing.txt"),
       "TFileStoragePlugin error: no object named " + PathOf("missing.txt") + " found"},
      {PathOf("folder.txt"),
       "TStorageManager.GetObject: object with name '" + PathOf("folder.txt") + "' not found"},
      {"", "TStorageManager.GetObject: object with name '' not found"},
  };
  for (const auto& C : Cases)
    EXPECT_ERROR_MSG(Storage.GetObject(C.Name), C.Message);

  // An empty file holds no object at all.
  EXPECT_EQ(Storage.GetObject(PathOf("empty.txt"))->GetData(), nullptr);
}

TEST_F(StorageManagerTest, DebugFlagReachesTheDecoder) {
  const auto Path = PathOf("key.txt");
  // b lacks a slash, so it is an executable key inside a dictionary and is refused.
  WriteRaw(Path, "[D /a 1 b 2 ]");
  const std::string Plain = "[key.txt, 1] Syntax error: executable key 'b' in dictionary ";
  const std::string Located = Plain + "at line 1 and index 2";
  TFileStoragePlugin Plugin(Storage);
  EXPECT_ERROR_MSG(Storage.GetObject(Path), Plain);
  EXPECT_ERROR_MSG(Plugin.GetObject(Path), Plain);
  // The third argument turns on debug decoding for this call, which adds line and index to the
  // message.
  EXPECT_ERROR_MSG(Storage.GetObject(Path, TStreamAccess::saRead, true), Located);
  Storage.SetDebug(true);
  // With the manager's debug flag set, the plain call also gives the location.
  EXPECT_ERROR_MSG(Storage.GetObject(Path), Located);
  // The plugin, built on the same manager, follows the manager's flag when none is given; an
  // explicit false overrides it.
  EXPECT_ERROR_MSG(Plugin.GetObject(Path, TStreamAccess::saRead), Located);
  EXPECT_ERROR_MSG(Plugin.GetObject(Path, TStreamAccess::saRead, false), Plain);
}

TEST_F(StorageManagerTest, CreateObjectFailures) {
  const auto Missing = PathOf("nofolder/x.txt");
  EXPECT_ERROR_MSG(Storage.CreateObject(Missing),
                   "TStorageManager.CreateObject: could not create object '" + Missing + "'");
  EXPECT_ERROR_MSG(Storage.CreateObject("file://" + Missing),
                   "TFileStoragePlugin.CreateObject: Could not create object with name " + Missing);
  TStorageManager Bare;
  // A manager without an announced plugin cannot create any object.
  EXPECT_ERROR_MSG(Bare.CreateObject(PathOf("x.txt")),
                   "TStorageManager.CreateObject: could not create object '" + PathOf("x.txt") + "'");
}

TEST_F(StorageManagerTest, AccessIsEnforced) {
  WriteRaw(PathOf("ro.txt"), "[A 1 ] ");
  TSLStorageObject* ReadOnly = Storage.GetObject(PathOf("ro.txt"), TStreamAccess::saRead);
  // An object got for reading refuses Write and leaves the file alone.
  EXPECT_ERROR_MSG(ReadOnly->Write(), "TSLFileStorageObject.Write: storage object '" +
                                          PathOf("ro.txt") + "' was opened as read only");
  EXPECT_EQ(ReadRaw(PathOf("ro.txt")), "[A 1 ] ");

  TSLStorageObject* WriteOnly = Storage.CreateObject(PathOf("wo.txt"));
  // An object from CreateObject is write-only.
  EXPECT_ERROR_MSG(WriteOnly->Read(), "TSLFileStorageObject.Read: storage object '" +
                                          PathOf("wo.txt") + "' was opened as write only");

  auto* File = static_cast<TSLFileStorageObject*>(WriteOnly);
  // A file storage object is set up once; a second OpenForWriting is refused.
  EXPECT_ERROR_MSG(File->OpenForWriting(PathOf("other.txt")),
                   "TSLFileStorageObject error: file storage object already initialized");
}

// A failed save must leave the previous file exactly as it was, with no
// stray temporary file beside it.
TEST_F(StorageManagerTest, FailedSaveKeepsPreviousFile) {
  const auto Target = PathOf("design.qxc");
  auto Good = Storage.DecodeStringToObject("[D /Version 3 /Name 'axis' ] ");
  Save(Target, Good.Get());
  const auto Before = ReadRaw(Target);

  // The encoder fails half-way: a key that is no name cannot be written.
  auto Bad = Storage.DecodeStringToObject("[D /Version 4 /List [A 1 2 3 ] ] ");
  // Added directly to the decoded dictionary; the encoder refuses this key part-way through Write.
  static_cast<TSLDictionary*>(Bad.Get())->AddObject("two words", TSLLongint::Create(false, 1));
  // Plain and scrambled saves must fail the same way.
  for (const auto Format : {sfASCII, sfEASCII}) {
    TSLStorageObject* Obj = Storage.CreateObject(Target);
    Obj->SetData(Bad.Get());
    Obj->SetFormat(Format);
    EXPECT_ERROR_MSG(Obj->Write(), "TSLStreamEncoder.CheckIdent: illegal ident 'two words'");
    EXPECT_EQ(ReadRaw(Target), Before);
    // Neither failure leaves another file beside the target.
    EXPECT_EQ(Listing(), std::vector<std::string>{"design.qxc"});
  }

  // The folder disappears between CreateObject and Write.
  std::filesystem::create_directories(Dir / "gone");
  TSLStorageObject* Orphan = Storage.CreateObject(PathOf("gone/x.qxc"));
  // The empty folder is removed, so Write cannot create its file.
  std::filesystem::remove(Dir / "gone");
  Orphan->SetData(Good.Get());
  EXPECT_ERROR_MSG(Orphan->Write(), "File couldn't be created");

  // A folder that does not take new files (only meaningful without root).
  if (::geteuid() != 0) {
    // Read and execute but no write: no new file can be created in the folder.
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    TSLStorageObject* Locked = Storage.CreateObject(Target);
    Locked->SetData(Good.Get());
    EXPECT_ERROR_MSG(Locked->Write(), "File couldn't be created");
    // Write access is restored so the folder can be removed after the test.
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadRaw(Target), Before);
  }
}

// A file-size limit makes the system refuse the write half-way, as a full
// disk would.
TEST_F(StorageManagerTest, DiskFullKeepsPreviousFile) {
  const auto Target = PathOf("big.qxc");
  Save(Target, Storage.DecodeStringToObject("[D /Small 1 ] ").Get());
  auto Big = MakeRef<TSLArray>();
  for (int I = 0; I < 20000; ++I)
    Big->AddObject(TSLString::Create(false, "a long enough text " + std::to_string(I)));

  rlimit Old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Old), 0);
  // Passing the size limit raises SIGXFSZ, which would end the process; ignoring it makes the
  // write fail with an error instead.
  const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Limited = Old;
  Limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limited), 0);
  TSLStorageObject* Obj = Storage.CreateObject(Target);
  Obj->SetData(Big.Get());
  bool Raised = false;
  std::string Message;
  // Caught here rather than through EXPECT_ERROR_MSG so the limit and handler are put back before
  // any check.
  try {
    Obj->Write();
  } catch (const EStroviaError& E) {
    Raised = true;
    Message = E.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldHandler);

  EXPECT_TRUE(Raised);
  EXPECT_EQ(Message, "Disk full while writing to file");
  // The previous 14-byte file is intact.
  EXPECT_EQ(ReadRaw(Target), "[D /Small 1 ] ");
  // No partly written file remains.
  EXPECT_EQ(Listing(), std::vector<std::string>{"big.qxc"});
}

TEST_F(StorageManagerTest, SaveReplacesAndReadsBack) {
  const auto Target = PathOf("s.ini");
  Save(Target, Storage.DecodeStringToObject("[D /a 1 ] ").Get());
  Save(Target, Storage.DecodeStringToObject("[D /b 'two' ] ").Get());
  // The second save replaces the first entirely.
  EXPECT_EQ(ReadRaw(Target), "[D /b 'two' ] ");
  EXPECT_EQ(Listing(), std::vector<std::string>{"s.ini"});
}

TEST_F(StorageManagerTest, AnnouncedRegistries) {
  EXPECT_TRUE(Storage.GetSystemDict().GetBoolWithName("true"));
  EXPECT_FALSE(Storage.GetSystemDict().GetBoolWithName("false"));
  const auto One = MakeRef<TSLLongint>(1);
  // The system dictionary already holds true, and names are compared without regard to case, so
  // TRUE collides with it.
  EXPECT_ERROR_MSG(Storage.AnnounceSystemProcedure("TRUE", One.Get()),
                   "TSLDictionary.AddObject: object with name 'TRUE' already exists");
  auto Dict = MakeRef<TSLDictionary>();
  Storage.AnnounceDictionary("Units", Dict.Get());
  // Lookup by name ignores case here too.
  EXPECT_EQ(Storage.GetAnnouncedDictionaries().GetObjWithName("units"), Dict.Get());
  // The executable's folder is always searched after the current folder.
  ASSERT_FALSE(Storage.GetAnnouncedClasspathes().empty());
  EXPECT_EQ(Storage.GetAnnouncedClasspathes().front().back(), '/');
}

} // namespace
} // namespace strovia
