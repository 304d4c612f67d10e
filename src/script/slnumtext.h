#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace strovia {

// Number <-> text conversions of the script runtime. All use "." as decimal
// point and ignore the C locale.

// Decimal digits, "-" for negatives.
std::string FormatInteger(int64_t Value);

// Integer parse: optional sign, then decimal digits or "$" and hexadecimal
// digits (up to 16, taken as the 64-bit pattern). Fails with
// "'<text>' is not a valid integer value".
int64_t ParseInteger(std::string_view Text);

// General notation with 15 significant digits ("0.1", "1E-7", "1E20");
// infinities and NaN as "INF", "-INF", "NAN".
std::string FormatGeneralDouble(double Value);

// Float parse of user-style text (optional sign, digits, ".", exponent, the
// words INF/NAN); fails with "'<text>' is not a valid floating point value".
double ParseFloat(std::string_view Text);

// The text notation's double: "0.0##############" (at least one, at most
// fifteen fraction digits), using the shortest digits that read back as the
// very same double. Where that form does not fit (magnitudes below 1e-15 or
// from 1e17 up, values needing sixteen or seventeen digits) the shorter of
// the longer fixed text and the exponent form ("1e-20") is written, so a
// save never changes a value. Infinities are written "1.0e9999" and
// "-1.0e9999" (out of range, so they read back as infinities) and NaN as the
// reserved spelling "0.0e9999".
std::string FormatNotationDouble(double Value);
// FormatNotationDouble appended to Out.
void AppendNotationDouble(std::string& Out, double Value);

// Converts a number token the notation scanner accepted as a double
// (digits, optional ".", optional exponent). Magnitudes beyond the double
// range read as infinities, below it as zero; "0.0e9999" reads as NaN.
double ParseNotationDouble(std::string_view Text);

} // namespace strovia
