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
  // Rounding to a multiple of 10^Step, done in decimal by the exact
  // conversions of to_chars/from_chars rather than by dividing by an inexact
  // binary power of ten.
  const int Step = Decade - Digits + 1;
  std::array<char, 400> Buffer{};
  std::to_chars_result Written{};
  if (Step <= 0) {
    Written = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Magnitude,
                            std::chars_format::fixed, -Step);
  } else {
    Written = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Magnitude,
                            std::chars_format::scientific, Decade - Step);
  }
  double Rounded = 0.0;
  std::from_chars(Buffer.data(), Written.ptr, Rounded);
  return Value < 0.0 ? -Rounded : Rounded;
}

} // namespace strovia
