/*
 * Picks padded axis ranges and round division widths for diagrams, and formats division labels.
 * FitAxisRange widens the data range and passes it to DivideAxisRange, which chooses the width and
 * the first mark. Labels are rounded to four significant digits by Significant, then written in
 * fixed or scientific notation.
 */
#include "drawing/axisfit.h"

#include <charconv>
#include <cmath>
#include <string>

namespace strovia {

TAxisFit DivideAxisRange(double AStart, double AEnd, int ADivisions) {
  TAxisFit Fit;
  Fit.Start = AStart;
  Fit.Space = AEnd - AStart;
  const double Base = (AEnd - AStart) / ADivisions;
  // An empty, reversed or NaN range, or a zero or negative division count, gives a width of 0 (no
  // marks) with the origin at the start.
  if (!(std::isfinite(Base) && Base > 0)) {
    Fit.DivWidth = 0;
    Fit.DivOrigin = AStart;
    return Fit;
  }
  // For example, 0..7 with 10 divisions gives Base 0.7. Its log10 of -0.155 rounds to 0, so
  // Exponent is -1, Power 0.1 and Ratio 7, and Width becomes 10 * Power = 1.0.
  const int Exponent = static_cast<int>(std::lround(std::log10(Base))) - 1;
  const double Power = std::pow(10.0, Exponent);
  // Base / Power lies between sqrt(10) and 10 * sqrt(10).
  const double Ratio = Base / Power;
  const double Width = Ratio <= 5 ? 5 * Power : Ratio <= 10 ? 10 * Power : 20 * Power;
  Fit.DivWidth = Width;
  // This is the first multiple of Width not below the start. For example, start 2.3 with width 0.5
  // gives ceil(4.6) = 5, so the first mark is at 2.5.
  Fit.DivOrigin = Width * std::ceil(AStart / Width);
  return Fit;
}

TAxisFit FitAxisRange(double AMin, double AMax, int ADivisions) {
  double Range = AMax - AMin;
  // A flat range is widened so that a constant still gets a span after padding. A reversed range
  // keeps its sign.
  if (std::abs(Range) < 1e-5)
    Range = 1e-5;
  return DivideAxisRange(AMin - Range / 20, AMax + Range / 20, ADivisions);
}

namespace {

// Digits of |AValue| rounded to 4 significant digits, trailing zeros
// removed, and the decimal exponent of the first digit.
struct TSignificant {
  std::string Digits;
  int Exponent = 0;
};

TSignificant Significant(double AValue) {
  char Buffer[32];
  // "d.ddde+xx", rounded exactly to 4 significant digits and free of locale.
  const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, std::abs(AValue),
                                     std::chars_format::scientific, 3);
  const std::string Text(Buffer, Written.ptr);
  const std::size_t E = Text.find('e');
  TSignificant Result;
  // Drops the decimal point. For example, "1.500e+03" gives digits "1500", trimmed below to "15",
  // with exponent 3.
  Result.Digits = Text.substr(0, 1) + Text.substr(2, E - 2);
  std::from_chars(Text.data() + E + (Text[E + 1] == '+' ? 2 : 1), Text.data() + Text.size(),
                  Result.Exponent);
  while (Result.Digits.size() > 1 && Result.Digits.back() == '0')
    Result.Digits.pop_back();
  return Result;
}

} // namespace

QString FormatAxisLabel(double AValue) {
  if (!std::isfinite(AValue))
    return std::isnan(AValue) ? QStringLiteral("NAN")
           : AValue > 0       ? QStringLiteral("INF")
                              : QStringLiteral("-INF");
  if (AValue == 0)
    return QStringLiteral("0");
  const TSignificant Number = Significant(AValue);
  std::string Text = AValue < 0 ? "-" : "";
  const int Count = static_cast<int>(Number.Digits.size());
  // Fixed notation. For example, 0.00123 has exponent -3 and becomes "0.", then two zeros, then
  // "123". 1500 gives "15" followed by two zeros.
  if (Number.Exponent < 4 && std::abs(AValue) >= 0.00001) {
    if (Number.Exponent < 0) {
      Text +=
          "0." + std::string(static_cast<std::size_t>(-Number.Exponent - 1), '0') + Number.Digits;
    } else if (Count <= Number.Exponent + 1) {
      Text +=
          Number.Digits + std::string(static_cast<std::size_t>(Number.Exponent + 1 - Count), '0');
    } else {
      // The digits straddle the point here. For example, 12.35 (digits "1235", exponent 1) becomes
      // "12.35".
      Text += Number.Digits.substr(0, static_cast<std::size_t>(Number.Exponent + 1)) + "." +
              Number.Digits.substr(static_cast<std::size_t>(Number.Exponent + 1));
    }
  } else {
    // Scientific notation. For example, 15000 gives "1.5E+0004". A value that rounds up to
    // exponent 4, such as 9999.9, gives "1E+0004".
    Text += Number.Digits.substr(0, 1);
    if (Count > 1)
      Text += "." + Number.Digits.substr(1);
    std::string Digits = std::to_string(std::abs(Number.Exponent));
    if (Digits.size() < 4)
      Digits.insert(0, 4 - Digits.size(), '0');
    Text += (Number.Exponent < 0 ? "E-" : "E+") + Digits;
  }
  return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace strovia
