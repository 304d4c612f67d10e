#include "data/convertnumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace strovia {

namespace {

bool IsBlank(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

std::size_t DigitRun(std::string_view Text, std::size_t Pos) {
  std::size_t End = Pos;
  while (End < Text.size() && IsDigit(Text[End])) {
    ++End;
  }
  return End - Pos;
}

std::optional<double> ParseExactNumber(std::string_view Text) {
  if (Text.empty() || LeadingNumberLength(Text) != Text.size()) {
    return std::nullopt;
  }
  // from_chars knows no leading "+".
  if (Text.front() == '+') {
    Text.remove_prefix(1);
  }
  double Value = 0.0;
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Ec != std::errc() || Ptr != Text.data() + Text.size() || !std::isfinite(Value)) {
    return std::nullopt;
  }
  return Value;
}

// 10^Exponent as the double nearest to it: compiler-rounded literals where
// a negative power is not exact, exact products up to 10^22.
double PowerOfTen(int Exponent) {
  static constexpr std::array<double, 25> Negative{
      1.0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12,
      1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23, 1e-24};
  if (Exponent <= 0 && -Exponent < static_cast<int>(Negative.size())) {
    return Negative[static_cast<std::size_t>(-Exponent)];
  }
  if (Exponent > 0 && Exponent <= 22) {
    double Power = 1.0;
    for (int I = 0; I < Exponent; ++I) {
      Power *= 10.0;
    }
    return Power;
  }
  return std::pow(10.0, Exponent);
}

} // namespace

std::string_view TrimText(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) {
    Text.remove_prefix(1);
  }
  while (!Text.empty() && IsBlank(Text.back())) {
    Text.remove_suffix(1);
  }
  return Text;
}

std::string FormatGeneral(double Value) {
  std::array<char, 64> Buffer{};
  const auto Result = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value,
                                    std::chars_format::general, 15);
  const std::string_view Text(Buffer.data(), static_cast<std::size_t>(Result.ptr - Buffer.data()));
  // The rounding rules never produce a negative zero on purpose; do not show one.
  return Text == "-0" ? std::string("0") : std::string(Text);
}

std::size_t LeadingNumberLength(std::string_view Text) {
  std::size_t Pos = 0;
  if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) {
    ++Pos;
  }
  const std::size_t IntDigits = DigitRun(Text, Pos);
  Pos += IntDigits;
  std::size_t FracDigits = 0;
  if (Pos < Text.size() && Text[Pos] == '.') {
    FracDigits = DigitRun(Text, Pos + 1);
    if (IntDigits > 0 || FracDigits > 0) {
      Pos += 1 + FracDigits;
    }
  }
  if (IntDigits == 0 && FracDigits == 0) {
    return 0;
  }
  // An exponent belongs to the number only when digits follow it; "5 e" and
  // "5em" keep the "e" for the unit word.
  if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
    std::size_t ExpPos = Pos + 1;
    if (ExpPos < Text.size() && (Text[ExpPos] == '+' || Text[ExpPos] == '-')) {
      ++ExpPos;
    }
    const std::size_t ExpDigits = DigitRun(Text, ExpPos);
    if (ExpDigits > 0) {
      Pos = ExpPos + ExpDigits;
    }
  }
  return Pos;
}

std::optional<double> ParseNumber(std::string_view Text) {
  return ParseExactNumber(TrimText(Text));
}

double RoundToSignificant(double Value, int Digits) {
  if (!std::isfinite(Value)) {
    return Value;
  }
  const double Magnitude = std::fabs(Value);
  if (Magnitude <= 0.0000001) {
    return 0.0;
  }
  // A double holds at most 17 significant digits; more cannot change it.
  if (Digits > 17) {
    return Value;
  }
  Digits = Digits < 1 ? 1 : Digits;
  const int Decade = static_cast<int>(std::trunc(std::log10(Magnitude)));
  // The defined rule works on the floating-point quotient |x| / p, ties
  // included: displayed values must match what other programs show for the
  // same rule, so it is not done on the exact decimal expansion.
  const double Step = PowerOfTen(Decade - Digits + 1);
  const double Rounded = std::nearbyint(Magnitude / Step) * Step;
  return Value < 0.0 ? -Rounded : Rounded;
}

} // namespace strovia
