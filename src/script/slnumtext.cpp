/*
 * Converts numbers to and from text: decimal or "$" hexadecimal integers, the 15-digit general
 * double form, user float text with INF/NAN words, and the notation's round-tripping double form.
 * Every double parse but the INF/NAN words ends in ReadPlainDouble, which wraps std::from_chars
 * and turns out-of-range input into an infinity or zero instead of failing. The notation writer
 * and ParseNotationDouble are a pair: the writer's reserved spellings for NaN and infinities are
 * read back as those values. Parse failures raise through RaiseError, quoting the untrimmed input;
 * no state is shared between calls.
 */
#include "script/slnumtext.h"

#include "script/error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace strovia {

namespace {

// Only spaces and tabs are stripped; a line feed or other blank left at either end makes the
// following parse fail.
std::string_view TrimBlanks(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

// ASCII-only comparison that folds lower-case letters to upper case, so "inf", "Inf" and "INF" all
// match.
bool EqualsNoCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    char X = A[I], Y = B[I];
    if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 32);
    if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 32);
    if (X != Y) return false;
  }
  return true;
}

[[noreturn]] void RaiseInvalidInteger(std::string_view Text) {
  RaiseError("'" + std::string(Text) + "' is not a valid integer value");
}

[[noreturn]] void RaiseInvalidFloat(std::string_view Text) {
  RaiseError("'" + std::string(Text) + "' is not a valid floating point value");
}

// Reads an exactly-formed decimal double; false when Text is not one.
bool ReadPlainDouble(std::string_view Text, double& Value) {
  // Used with a sign already removed by ParseFloat, or on raw scanner tokens by
  // ParseNotationDouble, which may still carry one.
  const char* Begin = Text.data();
  const char* End = Begin + Text.size();
  // from_chars takes a leading '-' but not '+', so a single '+' is skipped here; nothing left
  // after it means no number.
  if (Begin != End && *Begin == '+') ++Begin;
  if (Begin == End) return false;
  auto [Ptr, Ec] = std::from_chars(Begin, End, Value, std::chars_format::general);
  // Trailing characters are refused, so "1.5x" is not a double even though its prefix parses.
  if (Ptr != End) return false;
  if (Ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal exponent of
    // the first significant digit.
    const bool Negative = *Begin == '-';
    long IntDigits = 0, LeadingFractionZeros = 0, Exponent = 0;
    bool SeenPoint = false, SeenNonZero = false;
    // Counts the digits before the point (from the first non-zero one) and the zeros right after
    // the point, to place the first significant digit.
    const char* P = (Negative || *Begin == '+') ? Begin + 1 : Begin;
    for (; P != End && *P != 'e' && *P != 'E'; ++P) {
      if (*P == '.') {
        SeenPoint = true;
      } else if (!SeenPoint) {
        if (SeenNonZero || *P != '0') {
          SeenNonZero = true;
          ++IntDigits;
        }
      } else if (!SeenNonZero) {
        if (*P == '0') ++LeadingFractionZeros;
        else SeenNonZero = true;
      }
    }
    if (P != End) {
      ++P;
      bool ExpNegative = false;
      if (P != End && (*P == '+' || *P == '-')) ExpNegative = *P++ == '-';
      for (; P != End; ++P)
        if (Exponent < 100000000) Exponent = Exponent * 10 + (*P - '0');
      if (ExpNegative) Exponent = -Exponent;
    }
    // Decimal exponent of the first significant digit: "123.4" gives 2, "0.004" gives -3 (two
    // leading zeros).
    const long DigitExponent = IntDigits > 0 ? IntDigits - 1 : -(LeadingFractionZeros + 1);
    // "1e400" gives 0 + 400 > 0, an infinity; "0.001e-400" gives -3 - 400, a zero, with the sign
    // of the text kept.
    const bool Overflow = SeenNonZero && Exponent + DigitExponent > 0;
    const double Magnitude = Overflow ? std::numeric_limits<double>::infinity() : 0.0;
    Value = Negative ? -Magnitude : Magnitude;
    return true;
  }
  // Any other from_chars failure, such as no digits at all, answers false.
  return Ec == std::errc();
}

} // namespace

// 24 bytes hold the 20 characters of the most negative value.
std::string FormatInteger(int64_t Value) {
  char Buffer[24];
  auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

// A sign may precede "$": "-$1" is 0 - 1 in 64 bits, that is -1. Signs after the first are refused
// because from_chars into an unsigned value takes none.
int64_t ParseInteger(std::string_view Text) {
  const std::string_view Trimmed = TrimBlanks(Text);
  std::string_view Digits = Trimmed;
  bool Negative = false;
  if (!Digits.empty() && (Digits.front() == '+' || Digits.front() == '-')) {
    Negative = Digits.front() == '-';
    Digits.remove_prefix(1);
  }
  if (Digits.empty()) RaiseInvalidInteger(Text);
  uint64_t Magnitude = 0;
  if (Digits.front() == '$') {
    Digits.remove_prefix(1);
    // More than 16 hex digits are refused even when they are leading zeros, e.g.
    // "$00000000000000001".
    if (Digits.empty() || Digits.size() > 16) RaiseInvalidInteger(Text);
    auto [Ptr, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Magnitude, 16);
    if (Ec != std::errc() || Ptr != Digits.data() + Digits.size()) RaiseInvalidInteger(Text);
    const auto Pattern = static_cast<int64_t>(Magnitude);
    // Negation is done in unsigned arithmetic, so "-$8000000000000000" yields the minimum int64
    // without signed overflow.
    return Negative ? static_cast<int64_t>(0 - Magnitude) : Pattern;
  }
  auto [Ptr, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Magnitude, 10);
  if (Ec != std::errc() || Ptr != Digits.data() + Digits.size()) RaiseInvalidInteger(Text);
  constexpr uint64_t MaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (Negative) {
    // One more than the positive maximum is allowed here, so "-9223372036854775808" parses to the
    // minimum int64.
    if (Magnitude > MaxPositive + 1) RaiseInvalidInteger(Text);
    return static_cast<int64_t>(0 - Magnitude);
  }
  if (Magnitude > MaxPositive) RaiseInvalidInteger(Text);
  return static_cast<int64_t>(Magnitude);
}

std::string FormatGeneralDouble(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  char Buffer[64];
  // General notation with precision 15 drops trailing zeros: 0.1 gives "0.1", 1e20 gives "1e+20",
  // which is rewritten below to "1E20".
  auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general, 15);
  std::string Text(Buffer, Result.ptr);
  // Exponents as "E-7" / "E20": upper case, no plus sign, no leading zeros.
  const auto E = Text.find('e');
  if (E != std::string::npos) {
    std::string Mantissa = Text.substr(0, E);
    std::string_view Exponent(Text.data() + E + 1, Text.size() - E - 1);
    std::string Sign;
    if (!Exponent.empty() && (Exponent.front() == '+' || Exponent.front() == '-')) {
      if (Exponent.front() == '-') Sign = "-";
      Exponent.remove_prefix(1);
    }
    while (Exponent.size() > 1 && Exponent.front() == '0') Exponent.remove_prefix(1);
    Text = Mantissa + "E" + Sign + std::string(Exponent);
  }
  return Text;
}

double ParseFloat(std::string_view Text) {
  const std::string_view Trimmed = TrimBlanks(Text);
  std::string_view Body = Trimmed;
  bool Negative = false;
  if (!Body.empty() && (Body.front() == '+' || Body.front() == '-')) {
    Negative = Body.front() == '-';
    Body.remove_prefix(1);
  }
  // The sign is removed before the words are compared, so "-inf" gives minus infinity and "+NaN"
  // or "-NaN" give a plain NaN.
  if (EqualsNoCase(Body, "INF")) return Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (EqualsNoCase(Body, "NAN")) return std::numeric_limits<double>::quiet_NaN();
  // Requiring a digit or "." here refuses a second sign and words such as "infinity" before
  // from_chars sees them.
  if (Body.empty() || !((Body.front() >= '0' && Body.front() <= '9') || Body.front() == '.'))
    RaiseInvalidFloat(Text);
  double Value = 0;
  if (!ReadPlainDouble(Body, Value)) RaiseInvalidFloat(Text);
  return Negative ? -Value : Value;
}

void AppendNotationDouble(std::string& Out, double Value) {
  // NaN and the infinities use exponents far beyond the double range: ParseNotationDouble
  // recognizes the NaN text and ReadPlainDouble turns the others into infinities.
  if (std::isnan(Value)) {
    Out += "0.0e9999";
    return;
  }
  if (std::isinf(Value)) {
    Out += Value > 0 ? "1.0e9999" : "-1.0e9999";
    return;
  }
  if (Value == 0.0) {
    // The sign of zero is kept, so -0.0 reads back as -0.0.
    Out += std::signbit(Value) ? "-0.0" : "0.0";
    return;
  }
  // Fast path for the common engineering value with at most six decimals:
  // when Scaled / 10^6 (both exact, one correctly rounded division) gives
  // back the value, the decimal text of that quotient reads back as it too.
  if (std::fabs(Value) < 1e9) {
    // Below 1e9 the scaled value stays under 1e15, so Micro is an exact integer; rounding is half
    // away from zero.
    const double Product = Value * 1e6;
    const auto Micro = static_cast<int64_t>(Product + (Product < 0 ? -0.5 : 0.5));
    // E.g. 2.5: Product 2500000, Micro 2500000, 2500000 / 1e6 == 2.5, so the fast text "2.5" is
    // written.
    if (static_cast<double>(Micro) / 1e6 == Value) {
      // The magnitude is negated in unsigned arithmetic so the sign is written separately before
      // the integer part.
      const uint64_t Magnitude = Micro < 0 ? 0 - static_cast<uint64_t>(Micro) : static_cast<uint64_t>(Micro);
      char Digits[32];
      char* P = Digits;
      if (Micro < 0) *P++ = '-';
      P = std::to_chars(P, Digits + sizeof Digits, Magnitude / 1000000).ptr;
      *P++ = '.';
      uint64_t Fraction = Magnitude % 1000000;
      int Places = 6;
      // Trailing zeros are trimmed but one fraction place always stays, so 3.0 is written "3.0".
      while (Places > 1 && Fraction % 10 == 0) {
        Fraction /= 10;
        --Places;
      }
      // Fraction digits are filled from the right into the reserved places, keeping inner zeros:
      // 0.05 leaves Fraction 5 with two places, giving "0.05".
      for (int I = Places - 1; I >= 0; --I) {
        P[I] = static_cast<char>('0' + Fraction % 10);
        Fraction /= 10;
      }
      Out.append(Digits, static_cast<std::size_t>(P + Places - Digits));
      return;
    }
  }
  // The shortest digits that read back as this very double, laid out in
  // fixed notation; that is the "0.0##############" form whenever it needs
  // at most fifteen fraction digits. Otherwise (tiny or huge magnitudes,
  // values needing sixteen or seventeen digits) the shorter of the fixed
  // and the exponent layout is written.
  char Fixed[400];
  // Fixed notation without a precision gives the shortest digits that read back exactly; two bytes
  // are kept free for the ".0" added below.
  char* End = std::to_chars(Fixed, Fixed + sizeof Fixed - 2, Value, std::chars_format::fixed).ptr;
  const char* Point = std::find(Fixed, End, '.');
  std::size_t FractionDigits;
  // An integral value gets ".0" so the text still scans as a double and not as an integer.
  if (Point == End) {
    *End++ = '.';
    *End++ = '0';
    FractionDigits = 1;
  } else {
    FractionDigits = static_cast<std::size_t>(End - Point - 1);
  }
  // The minus sign is not counted as an integer digit.
  const auto IntegerDigits = static_cast<std::size_t>(Point - Fixed) - (Value < 0 ? 1 : 0);
  const auto FixedLength = static_cast<std::size_t>(End - Fixed);
  // E.g. 1e17 is "100000000000000000.0" with 18 integer digits, so it goes on to be compared with
  // the exponent form "1e+17".
  if (FractionDigits <= 15 && IntegerDigits <= 17) {
    Out.append(Fixed, FixedLength);
    return;
  }
  char Scientific[64];
  const char* ScientificEnd = std::to_chars(Scientific, Scientific + sizeof Scientific, Value, std::chars_format::scientific).ptr;
  const auto ScientificLength = static_cast<std::size_t>(ScientificEnd - Scientific);
  // The shorter text wins and a tie keeps the fixed form: 1e-20 has 20 fraction digits and is
  // written "1e-20".
  if (ScientificLength < FixedLength) Out.append(Scientific, ScientificLength);
  else Out.append(Fixed, FixedLength);
}

std::string FormatNotationDouble(double Value) {
  std::string Text;
  AppendNotationDouble(Text, Value);
  return Text;
}

double ParseNotationDouble(std::string_view Text) {
  // The reserved NaN spelling is accepted with either sign; any other text goes through
  // ReadPlainDouble, so "1.0e9999" becomes an infinity.
  if (Text == "0.0e9999" || Text == "-0.0e9999" || Text == "+0.0e9999")
    return std::numeric_limits<double>::quiet_NaN();
  double Value = 0;
  if (!ReadPlainDouble(Text, Value)) RaiseInvalidFloat(Text);
  return Value;
}

} // namespace strovia
