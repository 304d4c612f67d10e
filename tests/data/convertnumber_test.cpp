#include "data/convertnumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace strovia {
namespace {

struct TRoundCase {
  double Value;
  int Digits;
  const char* Expected;
};

TEST(ConvertNumber, RoundsToSignificantDigits) {
  const TRoundCase Cases[] = {
      {0.0, 3, "0"},
      {-0.0, 3, "0"},
      {1e-7, 3, "0"},         // the limit itself is still zero
      {-1e-8, 3, "0"},        // no "-0"
      {1.1e-7, 3, "1.1e-07"}, // just above the limit; below 1 one digit less
      {5.236, 3, "5.24"},
      {-5.236, 3, "-5.24"},
      {0.5236, 3, "0.52"}, // log10 truncated toward zero: same decade as 5.236
      {0.0523, 3, "0.052"},
      {0.52, 3, "0.52"},  // no binary noise such as 0.52000000000000002
      {9.996, 3, "10"},   // carry into a new decade
      {99.95, 3, "100"},  // 99.95 is stored slightly above the half
      {9.995, 3, "9.99"}, // 9.995 is stored slightly below the half
      {0.99999, 3, "1"},
      {-999.9999, 3, "-1000"},
      {0.375, 3, "0.38"},
      {0.125, 3, "0.12"},  // exact tie: half to even
      {12350, 3, "12400"}, // exact tie: half to even, up
      {12450, 3, "12400"}, // exact tie: half to even, down
      {123456789, 3, "123000000"},
      {123456789, 8, "123456790"},
      {1e20, 3, "1e+20"},
      {-2.5e300, 3, "-2.5e+300"},
      {0.000523, 4, "0.000523"},
      {3.14159265358979, 8, "3.1415927"},
      {2.0 / 3.0, 30, "0.666666666666667"}, // beyond a double's digits nothing is rounded
  };
  for (const TRoundCase& Case : Cases) {
    EXPECT_EQ(FormatGeneral(RoundToSignificant(Case.Value, Case.Digits)), Case.Expected)
        << Case.Value << " to " << Case.Digits << " digits";
  }
}

TEST(ConvertNumber, NonFiniteValuesPassThroughRounding) {
  EXPECT_TRUE(std::isinf(RoundToSignificant(std::numeric_limits<double>::infinity(), 3)));
  EXPECT_TRUE(std::isnan(RoundToSignificant(std::numeric_limits<double>::quiet_NaN(), 3)));
}

TEST(ConvertNumber, GeneralFormatUsesFifteenDigitsAndExponentOnlyWhenNeeded) {
  EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatGeneral(1200.0), "1200");
  EXPECT_EQ(FormatGeneral(0.0001), "0.0001");
  EXPECT_EQ(FormatGeneral(0.00001), "1e-05");
  EXPECT_EQ(FormatGeneral(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatGeneral(1234567890123456.0), "1.23456789012346e+15");
  EXPECT_EQ(FormatGeneral(-1.5), "-1.5");
}

struct TLeadingCase {
  const char* Text;
  std::size_t Length;
};

TEST(ConvertNumber, FindsTheLongestLeadingNumber) {
  const TLeadingCase Cases[] = {
      {"12 mm", 2}, {"12mm", 2},  {"-3.5e-2 cm", 7}, {"+4", 2},    {"1.", 2},
      {".5", 2},    {"1e3mm", 3}, {"5em", 1},        {"5e", 1},    {"5e+", 1},
      {"5E-3", 4},  {"mm", 0},    {"", 0},           {"-", 0},     {".", 0},
      {"-.e5", 0},  {"1'000", 1}, {"1,5", 1},        {"1.2.3", 3}, {"007", 3},
  };
  for (const TLeadingCase& Case : Cases) {
    EXPECT_EQ(LeadingNumberLength(Case.Text), Case.Length) << '"' << Case.Text << '"';
  }
}

TEST(ConvertNumber, ParsesOnlyTextThatIsExactlyOneNumber) {
  EXPECT_EQ(ParseNumber(" 12.5\t"), 12.5);
  EXPECT_EQ(ParseNumber("+4"), 4.0);
  EXPECT_EQ(ParseNumber("-1.5e3"), -1500.0);
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  EXPECT_EQ(ParseNumber("1."), 1.0);
  for (const char* Bad :
       {"", "  ", "abc", "12 mm", "1,5", "1'000", "1e999", "nan", "inf", "0x10"}) {
    EXPECT_FALSE(ParseNumber(Bad).has_value()) << '"' << Bad << '"';
  }
}

TEST(ConvertNumber, TrimsBlanksAndControlCharacters) {
  EXPECT_EQ(TrimText(" \t12 mm\r\n"), "12 mm");
  EXPECT_EQ(TrimText("   "), "");
}

} // namespace
} // namespace strovia
