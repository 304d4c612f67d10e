#include "data/refdata.h"

#include "data/paramrecord.h"
#include "data/refmotor.h"
#include "data/statefingerprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strovia {

void TRefData::Setup(const IRefMotor& AMot, const IRefCable* ACab, int ANoOfMotors,
                     double ADcLinkVolt, double AAmbTemp, double ACableLength,
                     double ADriveGainMax) {
  const IParamRecord& Par = AMot.GetPar();
  const int PhaseNo = Par.GetLongint(parPriPhNr, 0);
  FMot = &AMot;
  FAmbTemp = AAmbTemp;
  // In 64 bits: both counts come from files.
  FRefPhaseNo = int64_t{ANoOfMotors} * PhaseNo;
  FRefVoltage = ADcLinkVolt * ADriveGainMax;
  if (PhaseNo == 3)
    FRefVoltage /= std::sqrt(3.0);
  if (ADcLinkVolt == 0)
    FRefVoltage = 1;
  FRefOhmRes = (ACab != nullptr ? ACab->CalcCabRes(ACableLength, PhaseNo) : 0.0) +
               AMot.CalcCoRes(Par.GetDouble(parMotTempCalc, 0));
  FRefCurrent = FRefVoltage / FRefOhmRes;
  FRefPower = FRefPhaseNo * 0.5 * FRefVoltage * FRefCurrent;
  FRefForceFact = AMot.CalcMotFactMax(AAmbTemp) * ANoOfMotors;
  FRefInductance = 2 * Par.GetDouble(parPriPolePitch, 0) * FRefForceFact /
                   (FRefPhaseNo * std::numbers::pi * FRefCurrent);
  FRefVelocity = FRefPhaseNo * FRefVoltage / (2 * FRefForceFact);
  FRefForce = FRefForceFact * FRefCurrent;
  FRefQuality = 2 * FRefForceFact * FRefForceFact / (FRefPhaseNo * FRefOhmRes);
}

double SolveV0Quartic(double E, double M, double L, double H, double G) {
  double T;
  if (E == 0) {
    T = (std::sqrt(H * H - 4 * L * G) - H) / (2 * L);
  } else {
    const double U = M / E, O = L / E, R = H / E, Gn = G / E;
    const double P = (-O * O / 3 - 4 * Gn + R * U) / 3;
    const double Q = (-2 * O * O * O / 27 + (R * U + 8 * Gn) * O / 3 - Gn * U * U - R * R) / 2;
    const double W = std::sqrt(Q * Q + P * P * P);
    const double Y = std::cbrt(W - Q) + std::cbrt(-Q - W) + O / 3;
    const double S = -std::sqrt(4 * Y + U * U - 4 * O);
    const double A = (U + S) / 4;
    T = std::sqrt(A * A - Y / 2 - (U * Y - 2 * R) / (2 * S)) - A;
  }
  // With E, M, L, H >= 0 the quartic rises and is convex for t > 0, so with
  // G < 0 it has exactly one positive root and Newton converges to it from
  // any positive start. The closed form divides by E and cancels digits when
  // E is small; a few Newton steps restore full precision, and a start at 1
  // (where the quartic is positive) replaces a closed form that broke down.
  const auto F = [&](double X) { return (((E * X + M) * X + L) * X + H) * X + G; };
  const auto DF = [&](double X) { return ((4 * E * X + 3 * M) * X + 2 * L) * X + H; };
  const bool Monotone = E >= 0 && M >= 0 && L > 0 && H >= 0 && G < 0;
  if (!Monotone)
    return T;
  if (!std::isfinite(T) || T <= 0)
    T = std::max(1.0, -G / L + 1.0);
  for (int Step = 0; Step < 60; ++Step) {
    const double Slope = DF(T);
    if (!(Slope > 0))
      break;
    const double Next = T - F(T) / Slope;
    if (!std::isfinite(Next) || Next == T)
      break;
    // Past the first step Newton approaches from above; a step that no
    // longer shrinks the residual is rounding noise.
    if (Step > 1 && std::abs(F(Next)) >= std::abs(F(T)))
      break;
    T = Next;
  }
  return T;
}

double TRefData::CalcV0() const {
  const IParamRecord& Par = FMot->GetPar();
  const double A = Par.GetDouble(parMotLossKoeffEddy, 0) / FRefQuality;
  const double B = Par.GetDouble(parMotLossKoeffHyst, 0) / FRefForce;
  const double C = Par.GetDouble(parPriCoInd, 0) / FRefInductance;
  const double E = A * A * C * C;
  const double M = 2 * A * B * C * C;
  const double L = 1 + A * A + B * B * C * C + 2 * A;
  const double H = 2 * B + 2 * A * B;
  const double G = B * B - 1;
  return FRefVelocity * SolveV0Quartic(E, M, L, H, G);
}

void TRefData::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(FMot);
  F.Add(FRefPhaseNo);
  for (const double Value : {FAmbTemp, FRefVoltage, FRefOhmRes, FRefCurrent, FRefPower,
                             FRefForceFact, FRefInductance, FRefVelocity, FRefForce, FRefQuality})
    F.Add(Value);
}

} // namespace strovia
