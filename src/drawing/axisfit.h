#pragma once

#include <QString>

namespace strovia {

// The range and division marks of a diagram axis.
struct TAxisFit {
  double Start = 0;
  double Space = 1;
  double DivOrigin = 0;
  double DivWidth = 0;
};

// Fits an axis to values from AMin to AMax with about ADivisions marks: the
// range grows by a twentieth of its size on both sides (a range below 1e-5
// counts as 1e-5, so a constant gets a span of its own), and the marks fall
// on multiples of 5, 10 or 20 times a power of ten.
TAxisFit FitAxisRange(double AMin, double AMax, int ADivisions);
// Division marks for an axis that shows exactly AStart..AEnd (a zoomed range).
TAxisFit DivideAxisRange(double AStart, double AEnd, int ADivisions);

// A division label: the general number format with 4 significant digits and
// "." as decimal separator; fixed notation while the value has at most four
// integer digits and is at least 0.00001 in size, otherwise scientific with
// a signed exponent of at least four digits ("1.5E+0004", "2E-0006").
QString FormatAxisLabel(double AValue);

} // namespace strovia
