/*
 * Checks FormatGeneralNumber on a table of values. The rules are at most 15 significant digits,
 * fixed notation down to 1E-4 and up to 15 integer digits, and beyond that an upper-case exponent
 * with no plus sign or padding. Negative zero prints as "0", and Inf, -Inf and NaN are spelt out.
 */
#include "exchange/generalnumber.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace strovia {
namespace {

struct TNumberCase {
  double Value;
  const char* Text;
};

TEST(GeneralNumberTest, WritesFifteenSignificantDigitsWithPointAndUpperCaseExponent) {
  const TNumberCase Cases[] = {
      {123456.5, "123456.5"},
      {0.25, "0.25"},
      {1e-9, "1E-9"},
      {-2.5e-7, "-2.5E-7"},
      {0.0001, "0.0001"}, // the last fixed exponent
      {0.00001, "1E-5"},  // the first scientific one
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e300, "1E300"},
      {-42.0, "-42"},
      {0.0, "0"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  // Streaming the value labels the failing row in the message.
  for (const TNumberCase& Case : Cases)
    EXPECT_EQ(FormatGeneralNumber(Case.Value), Case.Text) << "value " << Case.Value;
}

} // namespace
} // namespace strovia
