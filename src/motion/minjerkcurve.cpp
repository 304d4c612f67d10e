/*
 * Solves a bang-bang-jerk profile from the segment's stroke and duration and writes its peak
 * values into Par1..Par4. The getters evaluate the profile piecewise (cubic stroke, parabolic
 * velocity, linear acceleration) at each sample's time.
 */
#include "motion/minjerkcurve.h"

#include "data/segmentdata.h"

#include <cmath>

namespace strovia {

void TMinJerkCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const double DS = ASegmentData.GetDeltaStroke();
  const double DT = ASegmentData.GetDeltaTime();
  // !(DT > 0) also catches a NaN duration; zeroed parameters report a segment at rest.
  if (!(DT > 0)) {
    FW = FTime1 = FTime2 = 0;
    ASegmentData.SetPar1(0);
    ASegmentData.SetPar2(0);
    ASegmentData.SetPar3(0);
    ASegmentData.SetPar4(0);
    return;
  }
  FTime1 = DT / 4;
  FTime2 = 3 * (DT / 4);
  // For example, DS 0.2 and DT 0.4 give W = 100, peak acceleration W·DT/4 = 10 = 8·DS/DT², peak
  // velocity 2·DS/DT = 1, and Par4 = |W|.
  FW = 32 * DS / (DT * DT * DT);
  const double Acc = std::abs(8 * DS / (DT * DT));
  ASegmentData.SetPar1(Acc);
  ASegmentData.SetPar2(Acc);
  ASegmentData.SetPar3(std::abs(2 * DS / DT));
  ASegmentData.SetPar4(std::abs(4 * Acc / DT));
}

double TMinJerkCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (HasNoDuration())
    return D.GetStartStroke();
  const double T = GetTime(AIndex, false);
  const double T1 = FTime1;
  double S = 0;
  if (T <= T1) {
    S = FW * T * T * T / 6;
  } else if (T <= FTime2) {
    S = FW * (2 * T1 * T1 * T1 - 6 * T1 * T1 * T + 6 * T1 * T * T - T * T * T) / 6;
  } else {
    // The last quarter mirrors the first, measured back from the end, so the stroke reaches DS
    // exactly at DT.
    const double R = D.GetDeltaTime() - T;
    S = D.GetDeltaStroke() - FW * R * R * R / 6;
  }
  return D.GetStartStroke() + S;
}

double TMinJerkCurve::GetVelocity(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  const double T = GetTime(AIndex, false);
  const double T1 = FTime1;
  if (T <= T1)
    return FW * T * T / 2;
  if (T <= FTime2)
    return FW * (-2 * T1 * T1 + 4 * T1 * T - T * T) / 2;
  const double R = Data().GetDeltaTime() - T;
  return FW * R * R / 2;
}

double TMinJerkCurve::GetAcceleration(std::int32_t AIndex) const {
  if (HasNoDuration())
    return 0;
  const double DT = Data().GetDeltaTime();
  const double T = GetTime(AIndex, false);
  if (T <= FTime1)
    return FW * T;
  // The acceleration falls linearly and crosses 0 at DT/2, where the velocity peaks.
  if (T <= FTime2)
    return FW * (DT / 2 - T);
  return FW * (T - DT);
}

} // namespace strovia
