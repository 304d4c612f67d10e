#include "notation_support.h"

#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/sldismantle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace strovia {
namespace {

// Inputs that once made the decoder fail (found by the fuzz target) plus a
// few seeds: each must decode or fail with the syntax-error prefix, and
// whatever decodes must write back to a text that reads back identically.
TEST(DecoderRegressionTest, EveryStoredInputDecodesOrFailsCleanly) {
  const std::filesystem::path Folder =
      std::filesystem::path(STROVIA_SOURCE_DIR) / "tests" / "script" / "data" / "decoder-regressions";
  int Files = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
    if (!Entry.is_regular_file()) continue;
    ++Files;
    std::ifstream In(Entry.path(), std::ios::binary);
    std::stringstream Content;
    Content << In.rdbuf();
    const std::string Name = Entry.path().filename().string();
    test::TNotation Notation;
    const int64_t LiveBefore = TRefObjManager::Instance().GetObjCount();
    try {
      TRef<TSLObject> Root = Notation.Decode(Content.str(), true);
      std::string Text;
      try {
        Text = Notation.Encode(Root);
      } catch (const EStroviaError& E) {
        EXPECT_NE(std::string(E.what()).find(".CheckIdent: illegal ident"), std::string::npos) << Name;
      }
      if (!Text.empty()) {
        TRef<TSLObject> Again = Notation.Decode(Text);
        EXPECT_EQ(Notation.Encode(Again), Text) << Name;
        DismantleObjectTree(Again.Get());
      }
      DismantleObjectTree(Root.Get());
    } catch (const EStroviaError& E) {
      EXPECT_NE(std::string(E.what()).find("] Syntax error: "), std::string::npos) << Name << ": " << E.what();
    }
    PurgeAutoReleasePool();
    EXPECT_EQ(TRefObjManager::Instance().GetObjCount(), LiveBefore) << Name << " leaked objects";
  }
  EXPECT_GT(Files, 0);
}

} // namespace
} // namespace strovia
