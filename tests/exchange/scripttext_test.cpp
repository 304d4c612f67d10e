/*
 * Checks that QuoteScriptText wraps text in single quotes and doubles every single quote inside
 * it.
 */
#include "exchange/scripttext.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(ScriptTextTest, QuotesTextsAndDoublesInnerQuotes) {
  struct TCase {
    std::string Text;
    std::string Quoted;
  };
  // Two single quotes in give six out: each becomes two, and the wrapping quotes add two more.
  const TCase Cases[] = {
      {"KVL25-080S-240", "'KVL25-080S-240'"},    {"", "''"},
      {"Operator's axis", "'Operator''s axis'"}, {"''", "''''''"},
      {"caf\xE9 \"x\"", "'caf\xE9 \"x\"'"}, // code page 1252 bytes and double quotes stay
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(QuoteScriptText(Case.Text), Case.Quoted) << Case.Text;
}

} // namespace
} // namespace strovia
