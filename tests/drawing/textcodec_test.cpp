/*
 * Checks that ToQString and FromQString convert between code page 1252 bytes and Unicode text in
 * both directions.
 */
#include "drawing/textcodec.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(TextCodecTest, CodePage1252RoundTripsAndForeignCharactersBecomeQuestionMarks) {
  struct TCase {
    std::string Bytes;
    QString Text;
  };
  const TCase Cases[] = {
      {"Motor Force [N]", QStringLiteral("Motor Force [N]")},
      {"25 \xB0"
       "C",
       QStringLiteral("25 \u00B0C")},
      {"\x80 \x96 \x99", QStringLiteral("\u20AC \u2013 \u2122")},
      {"\xB5m \xE4\xF6\xFC", QStringLiteral("\u00B5m \u00E4\u00F6\u00FC")},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(ToQString(Case.Bytes), Case.Text);
    EXPECT_EQ(FromQString(Case.Text), Case.Bytes);
  }
  // Characters the code page cannot hold come back as one question mark each, while the blank
  // between them is kept.
  EXPECT_EQ(FromQString(QStringLiteral("\u03A9 \u4E2D")), "? ?");
}

} // namespace
} // namespace strovia
