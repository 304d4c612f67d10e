#pragma once

#include <string>

namespace strovia {

// A number in the general format of result scripts: at most 15 significant
// digits, no trailing zeros, fixed notation unless the exponent is below -4
// or reaches 15, then "d.dddE-n" with an upper-case "E" and no padding of the
// exponent. "." is the decimal separator whatever the locale. Minus zero is
// "0"; infinities and NaN give "Inf", "-Inf" and "NaN" so the script still
// parses.
std::string FormatGeneralNumber(double AValue);

} // namespace strovia
