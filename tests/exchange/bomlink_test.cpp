/*
 * Tests the parts from which the bill-of-materials link is made: percent encoding of single query
 * values, the placeholder for part names that mean "no part", and joining rows into a URL.
 * BomLinkDesignTest then loads example designs through a workspace fixture, recalculates them and
 * checks the rows and URL that BuildBomLink derives from the design data, catalog files and unit
 * settings.
 */
#include "data/globdata.h"
#include "exchange/bomlink.h"
#include "exchangetestsupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Letters, digits and ~_.- stay as they are, and every other byte is percent-encoded. Code page
// 1252 text is turned into UTF-8 first, so the one-byte micro sign becomes the two escapes %C2%B5.
// A lone % becomes %25, and an empty value stays empty.
TEST(BomLinkTest, PercentEncodesEachQueryValue) {
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"KVL25-080S-240", "KVL25-080S-240"},
      {"Axis 1 & 2", "Axis%201%20%26%202"},
      {"a=b?c#d/e+f", "a%3Db%3Fc%23d%2Fe%2Bf"},
      {"50 mm (1.969 in)", "50%20mm%20%281.969%20in%29"},
      {"~_.-", "~_.-"},
      {"100%", "100%25"},
      {"\xB5m", "%C2%B5m"},        // micro sign, code page 1252
      {"\x80 5", "%E2%82%AC%205"}, // euro sign
      {"", ""},
  };
  for (const auto& [Text, Encoded] : Cases)
    EXPECT_EQ(PercentEncodeQueryValue(Text), Encoded) << Text;
}

// Only these exact spellings count as missing; the comparison is case-sensitive, so "none" is kept
// as a name.
TEST(BomLinkTest, NamesWithoutAPartGetThePlaceholder) {
  for (const char* Missing : {"", "N/A", "None", "Integrated"})
    EXPECT_EQ(BomNameOrPlaceholder(Missing, "ND-Guide"), "ND-Guide") << Missing;
  EXPECT_EQ(BomNameOrPlaceholder("KG25-300", "ND-Guide"), "KG25-300");
  EXPECT_EQ(BomNameOrPlaceholder("none", "ND-Guide"), "none");
}

// The first row follows a '?' and each further row follows an '&', as Property=EncodedValue. An
// empty row list gives the base address with no '?' at all.
TEST(BomLinkTest, TheUrlAppendsEveryRowInOrder) {
  EXPECT_EQ(BuildBomUrl("https://shop.example/bom", {{"A", "1"}, {"B", "x y"}, {"C", "&"}}),
            "https://shop.example/bom?A=1&B=x%20y&C=%26");
  EXPECT_EQ(BuildBomUrl("https://shop.example/bom", {}), "https://shop.example/bom");
}

class BomLinkDesignTest : public ::testing::Test {
protected:
  // Recalculates the loaded example before the link is built from it.
  TBomLink Load(const std::string& AExample) {
    F.File().LoadFile(STROVIA_SOURCE_DIR "/examples/" + AExample);
    F.Workspace.Recalculate();
    return Build();
  }
  TBomLink Build() {
    return BuildBomLink(F.Glob(), F.Workspace.GetFactory(), F.Workspace.GetCatalog().GetFiles(),
                        F.Workspace.GetUnits());
  }
  // Returns the first row with that property; a missing row marks the test as failed but lets it
  // go on, with an empty value.
  static std::string Value(const TBomLink& ALink, const std::string& AProperty) {
    for (const TBomRow& Row : ALink.Rows)
      if (Row.Property == AProperty)
        return Row.Value;
    ADD_FAILURE() << "no row " << AProperty;
    return {};
  }

  test::TWorkspaceFixture F;
};

// The row order is fixed, and a design without a guide or a levitor still gets those rows, filled
// with placeholders that start with ND-.
TEST_F(BomLinkDesignTest, RowsOfADesignWithoutLevitorOrGuide) {
  const TBomLink Link = Load("pick_and_place.qxc");
  std::vector<std::string> Properties;
  for (const TBomRow& Row : Link.Rows)
    Properties.push_back(Row.Property);
  EXPECT_EQ(Properties, (std::vector<std::string>{
                            "AppVersion", "BomVersion",  "DatVersion",  "Project",   "Motor",
                            "Stator",     "Slider",      "Guide",       "Cooling",   "LvtStator",
                            "LvtSlider",  "LvtKit",      "Drive",       "Supply",    "SupVoltage",
                            "Cable",      "CableLength", "Stroke",      "ExtForce",  "RmsForce",
                            "PeakForce",  "RmsCurrent",  "PeakCurrent", "ContPower", "PeakPower"}));
  EXPECT_EQ(Value(Link, "AppVersion"), "1.11.1");
  EXPECT_EQ(Value(Link, "BomVersion"), "1");
  EXPECT_EQ(Value(Link, "DatVersion"), "1001");
  EXPECT_EQ(Value(Link, "Motor"), "KVL25-080S-240");
  EXPECT_EQ(Value(Link, "Guide"), "ND-Guide");
  EXPECT_EQ(Value(Link, "LvtStator"), "ND-LvtStator");
  EXPECT_EQ(Value(Link, "LvtSlider"), "ND-LvtSlider");
  EXPECT_EQ(Value(Link, "LvtKit"), "ND-LvtKit");
  EXPECT_EQ(Value(Link, "Drive"), "KD72-15");
  EXPECT_TRUE(Link.Url.starts_with("https://shop.brevald.example/bom?AppVersion=1.11.1&"
                                   "BomVersion=1&DatVersion=1001&"))
      << Link.Url;
}

// The title is changed in the loaded design and the link is rebuilt without reloading, so only the
// Project row changes.
TEST_F(BomLinkDesignTest, AnEmptyTitleIsUndefinedAndTextsAreEncodedOnlyInTheUrl) {
  TBomLink Link = Load("pick_and_place.qxc");
  F.Glob().SetInfoTitle("");
  Link = Build();
  EXPECT_EQ(Value(Link, "Project"), "Undefined");
  EXPECT_NE(Link.Url.find("&Project=Undefined&"), std::string::npos);

  F.Glob().SetInfoTitle("Line 4 & 5 gripper");
  Link = Build();
  EXPECT_EQ(Value(Link, "Project"), "Line 4 & 5 gripper");
  EXPECT_NE(Link.Url.find("&Project=Line%204%20%26%205%20gripper&Motor="), std::string::npos)
      << Link.Url;
  // Every value with a blank (the unit texts) is encoded; the rows keep it.
  EXPECT_EQ(Link.Url.find(' '), std::string::npos);
  EXPECT_NE(Value(Link, "Stroke").find(' '), std::string::npos);
}

// In a levitor design the levitor rows carry real, nonempty part names instead of the
// placeholders.
TEST_F(BomLinkDesignTest, ALevitorDesignNamesItsLevitorParts) {
  const TBomLink Link = Load("vertical_axis_levitor.qxc");
  EXPECT_NE(Value(Link, "LvtStator"), "ND-LvtStator");
  EXPECT_NE(Value(Link, "LvtSlider"), "ND-LvtSlider");
  EXPECT_FALSE(Value(Link, "LvtStator").empty());
}

} // namespace
} // namespace strovia
