/*
 * Tests the workspace's placement helpers: clamping a stored window position into the work area,
 * choosing the start-up position, keeping the recent-file list, picking the file to open from the
 * command line and finding the folder that holds the catalogue file. The file-based tests each
 * work in a TTestFolder of their own, which is removed afterwards.
 */
#include "workspace/designworkspace.h"
#include "workspace/recentfiles.h"
#include "workspace/windowplacement.h"
#include "workspacetestsupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacement, StoredPositionIsClampedIntoTheWorkArea) {
  // A work area beside a panel: starts at x 60, 1860 wide, 1050 high.
  const TWindowPosition Area{60, 0, 1860, 1050};
  struct TCase {
    const char* What;
    TWindowPosition Stored;
    TWindowPosition Expected;
  };
  // Clamping moves the window inside the area and shrinks it only when it is larger. For example,
  // 5000,4000 at 1200x800 lands at 60+1860-1200 = 720 and 0+1050-800 = 250, while a 2500x1600
  // window becomes the whole area.
  const TCase Cases[] = {
      {"inside stays", {100, 80, 1200, 800}, {100, 80, 1200, 800}},
      {"left of and above the area", {-500, -300, 1200, 800}, {60, 0, 1200, 800}},
      {"beyond the right and bottom edge", {5000, 4000, 1200, 800}, {720, 250, 1200, 800}},
      {"larger than the area", {0, 0, 2500, 1600}, {60, 0, 1860, 1050}},
      {"far beyond and larger", {9000, 9000, 4000, 4000}, {60, 0, 1860, 1050}},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(ClampToWorkArea(Case.Stored, Area), Case.Expected) << Case.What;
}

TEST(WindowPlacement, StartUpPlacement) {
  const TWindowPosition Area{0, 0, 1920, 1080};
  EXPECT_EQ(InitialWindowPosition(TWindowPosition{-10, 5, 800, 600}, true, Area),
            (TWindowPosition{0, 5, 800, 600}));
  // Without a stored position but with a settings file, the window fills the work area less 50 on
  // every side: 1920-100 = 1820 wide and 1080-100 = 980 high.
  EXPECT_EQ(InitialWindowPosition(std::nullopt, true, Area), (TWindowPosition{50, 50, 1820, 980}))
      << "a settings file without a position";
  EXPECT_EQ(InitialWindowPosition(std::nullopt, false, Area), std::nullopt)
      << "no settings file: the designed bounds";
}

TEST(RecentFiles, MostRecentFirstWithoutDuplicatesAtMostTen) {
  std::vector<std::string> Files;
  // Twelve names pushed in order f0 to f11 overflow the cap of ten, so f0 and f1 fall off the end.
  for (int I = 0; I < 12; ++I)
    Files = WithRecentFile(Files, "f" + std::to_string(I) + ".qxc");
  ASSERT_EQ(Files.size(), 10u);
  EXPECT_EQ(Files.front(), "f11.qxc");
  EXPECT_EQ(Files.back(), "f2.qxc");
  // Re-adding a listed name moves it to the front instead of adding a duplicate, so the size stays
  // ten.
  Files = WithRecentFile(Files, "f5.qxc");
  EXPECT_EQ(Files.size(), 10u);
  EXPECT_EQ(Files[0], "f5.qxc");
  EXPECT_EQ(Files[1], "f11.qxc");
  Files = WithoutRecentFile(Files, "f11.qxc");
  EXPECT_EQ(Files.size(), 9u);
  EXPECT_EQ(Files[1], "f10.qxc");
}

TEST(StartupFile, FirstExistingDesignOrTestFileOfTheCommandLine) {
  const TTestFolder Folder;
  const std::string Design = Folder.File("axis.QXC");
  const std::string Test = Folder.File("check.qxt");
  WriteFileText(Design, "x");
  WriteFileText(Test, "x");
  struct TCase {
    std::vector<std::string> Args;
    std::string Expected;
  };
  // The cases show that the extension check ignores case, that options and missing or non-design
  // files are skipped, that the first match wins and that a folder named like a design is refused.
  const TCase Cases[] = {
      {{}, ""},
      {{"--verbose", Design}, Design},
      {{Folder.File("missing.qxc"), Test, Design}, Test},
      {{Folder.File("notes.txt"), Design}, Design},
      {{Folder.Path().string() + "/dir.qxc"}, ""},
  };
  fs::create_directories(Folder.Path() / "dir.qxc");
  for (const TCase& Case : Cases)
    EXPECT_EQ(TDesignWorkspace::ChooseStartupFile(Case.Args), Case.Expected)
        << ::testing::PrintToString(Case.Args);
}

TEST(StartupFile, ProgramFolderIsTheExecutablesOrTheInstalledDataFolder) {
  const TTestFolder Folder;
  const fs::path Bin = Folder.Path() / "bin";
  const fs::path Share = Folder.Path() / "share" / "strovia";
  fs::create_directories(Bin);
  fs::create_directories(Share);
  const std::string Exe = Bin.string() + "/";
  EXPECT_EQ(TDesignWorkspace::ProgramFolderFor(Exe), Exe) << "no catalogue anywhere";
  WriteFileText(Share / "DEFAULT.DAT", "x");
  // With DEFAULT.DAT only in ../share/strovia beside the executable's folder, that installed data
  // folder is returned; one beside the executable takes precedence.
  EXPECT_EQ(TDesignWorkspace::ProgramFolderFor(Exe), Exe + "../share/strovia/");
  WriteFileText(Bin / "DEFAULT.DAT", "x");
  EXPECT_EQ(TDesignWorkspace::ProgramFolderFor(Exe), Exe) << "a build folder wins";
}

} // namespace
} // namespace strovia::test
