#pragma once

#include <optional>
#include <string>
#include <string_view>

// Locale-free number text of the unit system: "." is always the decimal
// separator and no digit grouping is written, whatever the C locale says.
namespace strovia {

// Removes leading and trailing blanks and control characters (everything up
// to and including the space character).
std::string_view TrimText(std::string_view Text);

// Shortest general form with at most 15 significant digits: "0.52", "1200",
// "1e-05", "1.5e+20"; exponent form only where the general format needs it.
std::string FormatGeneral(double Value);

// Length of the longest leading number of Text (optional sign, digits with an
// optional "." and an optional exponent); 0 when Text does not start with one.
std::size_t LeadingNumberLength(std::string_view Text);

// Text that is, after trimming, exactly one finite number; nothing otherwise.
std::optional<double> ParseNumber(std::string_view Text);

// Rounds Value to Digits significant digits. The decade is the integer part of
// log10|Value| truncated toward zero, so values below 1 keep one digit less;
// magnitudes up to 1e-7 become 0. The result is round(|Value| / p) * p with
// p = 10^(decade - Digits + 1), rounding the floating-point quotient half to
// even: 8.705 to 3 digits is 8.7 (the quotient is just below 870.5) and 3.235
// is 3.24 (the quotient is exactly 323.5).
double RoundToSignificant(double Value, int Digits);

} // namespace strovia
