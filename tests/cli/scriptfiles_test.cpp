#include "support/run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Every script in tests/script/data/scripts that has a .out file beside it
// runs through the batch program and prints exactly that operand stack.
// Files without one (geometry.stx) are modules the scripts import.
TEST(ScriptFilesTest, StoredScriptsPrintTheirExpectedStacks) {
  const fs::path Folder = fs::path(STROVIA_SOURCE_DIR) / "tests/script/data/scripts";
  int Ran = 0;
  for (const auto& Entry : fs::directory_iterator(Folder)) {
    if (Entry.path().extension() != ".stx") continue;
    const fs::path Expected = fs::path(Entry.path()).replace_extension(".out");
    if (!fs::exists(Expected)) continue;
    SCOPED_TRACE(Entry.path().filename().string());
    const auto Result = RunCli({"script", Entry.path().string()});
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_EQ(Result.Out, ReadText(Expected));
    ++Ran;
  }
  EXPECT_GE(Ran, 6);
}

} // namespace
} // namespace strovia::testing
