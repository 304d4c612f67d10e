/*
 * Solves the Point to Point breakpoints and duration from the segment's signed stroke and its
 * three parameters. It picks a triangular profile when the two ramps at full velocity would
 * overshoot the stroke, and a trapezoidal profile otherwise.
 */
#include "motion/pointtopointcurve.h"

#include "data/segmentdata.h"

#include <cmath>

namespace strovia {

void TPointToPointCurve::Update(TSegmentData& ASegmentData) {
  TPointToPointBaseCurve::Update(ASegmentData);
  const double DS = ASegmentData.GetDeltaStroke();
  // Signed with the stroke; the deceleration points against it.
  const double Sign = DS >= 0 ? 1 : -1;
  FVMax = Sign * std::abs(ASegmentData.GetPar3());
  FAcc = Sign * std::abs(ASegmentData.GetPar1());
  FDec = -Sign * std::abs(ASegmentData.GetPar2());
  const double V = FVMax;
  const double A = FAcc;
  const double D = FDec;
  // A zero rate or limit would divide by zero below. FVMax, FAcc and FDec are already set at this
  // point, while the times and FVconst keep their previous values.
  if (A == 0 || D == 0 || V == 0) {
    ASegmentData.SetDeltaTime(0);
    return;
  }

  const double SAcc = V * V / (2 * A);
  const double SDec = -V * V / (2 * D);
  // X is how far the two full-velocity ramps exceed the stroke. Example: V 2, A 1 and D -1 give
  // SAcc 2 and SDec 2, so a stroke of 3 leaves X = 1 and takes the triangular branch.
  const double X = SAcc + SDec - DS;
  double T1 = 0;
  double T2 = 0;
  double DT = 0;
  if ((X > 0 && DS >= 0) || (X < 0 && DS < 0)) {
    // Too short to reach the velocity limit: triangular profile.
    T1 = std::sqrt(2 * DS / (A - A * A / D));
    T2 = T1;
    DT = T1 - T1 * A / D;
    FVconst = T1 * A;
  } else {
    T1 = V / A;
    // Example: with the same rates and a stroke of 6, T1 = 2, T2 = 2 + 2 / 2 = 3 and DT = 3 + 2 =
    // 5.
    T2 = T1 + (DS - SAcc - SDec) / V;
    DT = T2 - V / D;
    FVconst = V;
  }
  FTime1 = T1;
  FTime2 = T2;
  ASegmentData.SetDeltaTime(DT);
}

} // namespace strovia
