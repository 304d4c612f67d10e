/*
 * Formats a double by passing finite non-zero values to std::to_chars in general format with 15
 * significant digits and then rewriting the exponent. Zero, infinities and NaN are answered before
 * any conversion.
 */
#include "exchange/generalnumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace strovia {

namespace {

constexpr int SignificantDigits = 15;

// to_chars writes "e-09"; scripts want "E-9".
std::string TidyExponent(std::string AText) {
  const auto ExpPos = AText.find('e');
  if (ExpPos == std::string::npos)
    return AText;
  std::string Mantissa = AText.substr(0, ExpPos);
  std::string Exponent = AText.substr(ExpPos + 1);
  std::string Sign;
  if (!Exponent.empty() && (Exponent[0] == '-' || Exponent[0] == '+')) {
    if (Exponent[0] == '-')
      Sign = "-";
    Exponent.erase(0, 1);
  }
  const auto FirstDigit = Exponent.find_first_not_of('0');
  // Leading zeros are dropped, and an all-zero exponent becomes "0". For example, "1.5e-09" gives
  // the sign "-" and "9", so "1.5E-9", and "1e+20" gives "1E20".
  Exponent = FirstDigit == std::string::npos ? "0" : Exponent.substr(FirstDigit);
  return Mantissa + "E" + Sign + Exponent;
}

} // namespace

std::string FormatGeneralNumber(double AValue) {
  if (std::isnan(AValue))
    return "NaN";
  if (std::isinf(AValue))
    return AValue > 0 ? "Inf" : "-Inf";
  // This is also true for minus zero, which therefore prints "0" and not "-0".
  if (AValue == 0)
    return "0";
  std::array<char, 64> Buffer{};
  const auto Result = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), AValue,
                                    std::chars_format::general, SignificantDigits);
  return TidyExponent(std::string(Buffer.data(), Result.ptr));
}

} // namespace strovia
