// Saving on a failing disk. The file-system seam makes one call of a save
// fail (a write, the file's sync, its close, the rename over the old file or
// the folder's sync) at a random moment, over and over for each file the
// program writes. After every failure the error has reached the caller, no
// temporary file is left, and the file on disk is the complete old one (or,
// when only the folder's sync failed after the rename, the complete new one)
// and still reads.

#include "data/convertdatafactory.h"
#include "exchange/appsettings.h"
#include "exchange/exchangetestsupport.h"
#include "exchange/matlabdataexport.h"
#include "script/error.h"
#include "script/filesystemcalls.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

enum class TCall { Write, Sync, Close, Rename, SyncFolder };

// Counts the seam's calls and fails the one numbered FailAt; the system's
// calls do the rest. Restores them when it goes.
class TFaultInjector {
public:
  TFaultInjector() {
    const TFileSystemCalls System = TFileSystemCalls::System();
    TFileSystemCalls& Calls = FileSystemCalls();
    Calls.Write = [this, System](int Fd, const void* Data, std::size_t Size, off_t Offset) {
      if (!Fails(TCall::Write))
        return System.Write(Fd, Data, Size, Offset);
      // A full disk: nothing written, or a part of the block and then nothing.
      if (Size > 1 && FShortWrite) {
        FShortWrite = false;
        FFailAt = FCount; // the write of the rest fails
        return System.Write(Fd, Data, Size / 2, Offset);
      }
      errno = ENOSPC;
      return ssize_t{-1};
    };
    Calls.Sync = [this, System](int Fd) { return Fails(TCall::Sync) ? Fail() : System.Sync(Fd); };
    Calls.Close = [this, System](int Fd) {
      // close releases the descriptor even when it reports an error.
      const int Result = System.Close(Fd);
      return Fails(TCall::Close) ? Fail() : Result;
    };
    Calls.Rename = [this, System](const char* From, const char* To) {
      return Fails(TCall::Rename) ? Fail() : System.Rename(From, To);
    };
    Calls.SyncFolder = [this, System](const char* Path) {
      return Fails(TCall::SyncFolder) ? Fail() : System.SyncFolder(Path);
    };
  }
  ~TFaultInjector() { FileSystemCalls() = TFileSystemCalls::System(); }
  TFaultInjector(const TFaultInjector&) = delete;
  TFaultInjector& operator=(const TFaultInjector&) = delete;

  // Counts only (FailAt -1), or fails call number AFailAt; a failing write
  // may first write half of its block.
  void Arm(int AFailAt, bool AShortWrite) {
    FFailAt = AFailAt;
    FShortWrite = AShortWrite;
    FCount = 0;
    FFailed.reset();
  }
  int GetCount() const { return FCount; }
  const std::optional<TCall>& GetFailed() const { return FFailed; }

private:
  bool Fails(TCall ACall) {
    if (FCount++ != FFailAt)
      return false;
    FFailed = ACall;
    return true;
  }
  static int Fail() {
    errno = EIO;
    return -1;
  }

  int FFailAt = -1;
  bool FShortWrite = false;
  int FCount = 0;
  std::optional<TCall> FFailed;
};

// One kind of file the program writes: Save writes the current state to
// APath, Change gives that state other contents, Readable reads the file
// back the way the program would.
struct TSaver {
  const char* Name;
  std::function<void(const std::string& APath)> Save;
  std::function<void(int AVariant)> Change;
  std::function<bool(const std::string& APath)> Readable;
};

std::vector<std::string> Listing(const std::filesystem::path& AFolder) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(AFolder))
    Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

TEST(SaveFailure, AFailedSaveKeepsTheOldFileAndReportsTheError) {
  const TTempFolder Temp("savefailure");
  const TTempFolder Spare("savefailure_expected");
  TWorkspaceFixture W;
  W.File().LoadFile(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");
  TAppSettings Settings(W.Workspace.GetUnits(), W.Workspace.GetStorage(), Temp.File(""));
  TWorkspaceFixture Reader;

  const auto ChangeDesign = [&W](int AVariant) { W.Glob().SetLoadMass(1 + AVariant); };
  const auto DesignReads = [&Reader](const std::string& APath) {
    try {
      Reader.File().LoadFile(APath);
      return true;
    } catch (const EStroviaError&) {
      return false;
    }
  };
  const auto FolderOf = [](const std::string& APath) {
    return std::filesystem::path(APath).parent_path().string();
  };
  const std::vector<TSaver> Savers = {
      {"design.qxc", [&W](const std::string& P) { W.File().Save(P); }, ChangeDesign, DesignReads},
      {"LastData.qxc", [&W, FolderOf](const std::string& P) { W.File().SaveLastData(FolderOf(P)); },
       ChangeDesign, DesignReads},
      {"Strovia.ini",
       [&Settings](const std::string& P) {
         Settings.SetIniFilePath(P);
         Settings.Save();
       },
       [&Settings](int V) { Settings.SetLastFileName("design" + std::to_string(V) + ".qxc"); },
       [&W](const std::string& P) {
         TAppSettings Loader(W.Workspace.GetUnits(), W.Workspace.GetStorage(), "");
         Loader.SetIniFilePath(P);
         return Loader.Load().Problem.empty();
       }},
      {"result.m",
       [&W](const std::string& P) {
         TMatlabDataExport(W.Glob(), W.Workspace.GetFactory()).Export(P);
       },
       [&W, ChangeDesign](int V) {
         ChangeDesign(V);
         W.Workspace.Recalculate();
       },
       [](const std::string& P) { return ReadBytes(P).rfind("QXT.", 0) == 0; }},
  };

  TFaultInjector Injector;
  std::mt19937 Random(20240622);
  int Injections = 0;
  for (int Round = 0; Round < 250; ++Round) {
    for (const TSaver& Saver : Savers) {
      SCOPED_TRACE(std::string(Saver.Name) + ", round " + std::to_string(Round));
      const std::string Target = Temp.File(Saver.Name);
      std::filesystem::remove(Target);
      // Mostly an old file to keep; now and then the very first save fails.
      const bool HasOld = Random() % 8 != 0;
      std::string Old;
      if (HasOld) {
        Saver.Change(Round * 2);
        Injector.Arm(-1, false);
        Saver.Save(Target);
        Old = ReadBytes(Target);
      }
      // The save under test writes other contents; made once without faults
      // elsewhere, it tells what it writes and how many calls it makes.
      Saver.Change(Round * 2 + 1);
      Injector.Arm(-1, false);
      Saver.Save(Spare.File(Saver.Name));
      const std::string New = ReadBytes(Spare.File(Saver.Name));
      const int Calls = Injector.GetCount();
      ASSERT_GE(Calls, 5);
      ASSERT_NE(New, Old);

      Injector.Arm(static_cast<int>(Random() % static_cast<unsigned>(Calls)), Random() % 2 == 0);
      EXPECT_THROW(Saver.Save(Target), EStroviaError);
      ASSERT_TRUE(Injector.GetFailed().has_value());
      const TCall Failed = *Injector.GetFailed();
      Injector.Arm(-1, false);
      ++Injections;

      if (Failed == TCall::SyncFolder) {
        // Only the rename's durability is in doubt: the new file is in place.
        EXPECT_EQ(ReadBytes(Target), New);
        EXPECT_TRUE(Saver.Readable(Target));
      } else if (HasOld) {
        EXPECT_EQ(ReadBytes(Target), Old);
        EXPECT_TRUE(Saver.Readable(Target));
      } else {
        EXPECT_FALSE(std::filesystem::exists(Target));
      }
      const std::vector<std::string> Expected = HasOld || Failed == TCall::SyncFolder
                                                    ? std::vector<std::string>{Saver.Name}
                                                    : std::vector<std::string>{};
      EXPECT_EQ(Listing(Temp.File("")), Expected) << "a temporary file was left behind";
      std::filesystem::remove(Target);
    }
  }
  EXPECT_EQ(Injections, 1000);
}

} // namespace
} // namespace strovia::test
