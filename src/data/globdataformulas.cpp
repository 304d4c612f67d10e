/*
 * Evaluates the drive-limited force, current, power and temperature figures for each sample of a
 * motion. CacheFormulaValues takes the motor parameters, the per-unit reference values and the
 * drive, supply and cable data into FCache once. The sample methods then read only FCache and
 * FMotorConfig, so they reflect the state of the last refresh. Forces and currents are handled per
 * unit: each is divided by its reference value, and a force is also divided by the force factor
 * that CalcForceFactNorm derives from the stroke. Strokes are converted between user and motor
 * coordinates through FMotorConfig.
 */
#include "data/cabledata.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/supplydata.h"

#include <algorithm>
#include <cmath>

namespace strovia {

// Without a motor, drive or supply the cache is left at its defaults, so Linear is false and the
// stroke-dependent factor is 1. For non-linear motors the edge, active length and friction heat
// are not read.
void TGlobData::CacheFormulaValues() {
  TFormulaCache C;
  const TMotorData* Motor = FMotorConfig.MotorData;
  if (Motor == nullptr || ActEloData == nullptr || ActSupData == nullptr) {
    FCache = C;
    return;
  }
  const IParamRecord& Par = Motor->GetPar();
  const int Mounting = FMotorConfig.SliderMounting;
  C.Linear = Motor->IsLinear();
  C.Mounting = Mounting;
  if (C.Linear) {
    C.PosEdge = Motor->CalcPosEdge();
    C.ActLenMax = Motor->CalcMotLinActLenMax();
    C.FricHeat = Par.GetDouble(parMotFricHeat, 0);
  }
  C.LongMin = Motor->CalcLongMin(Mounting);
  C.LongMax = Motor->CalcLongMax(Mounting);
  C.ZeroPos = Motor->CalcZeroPos(Mounting);
  C.CenterOffset = Motor->CalcCenterOffset(Mounting);
  C.N = FMotorConfig.NoOfMotors;
  C.RefCurrent = FRefData.GetRefCurrent();
  C.RefVelocity = FRefData.GetRefVelocity();
  C.RefForce = FRefData.GetRefForce();
  C.RefPower = FRefData.GetRefPower();
  C.RefOhmRes = FRefData.GetRefOhmRes();
  // The coil inductance relative to the per-unit base inductance is the
  // coil's reactance at the reference velocity relative to its resistance.
  const double Reactance = Par.GetDouble(parPriCoInd, 0) / FRefData.GetRefInductance();
  // L2 is the square of the per-unit inductance, as used in the voltage equation of
  // ForceLimitCurrent.
  C.L2 = Reactance * Reactance;
  // The per-unit current limit is the smaller of the motor and drive currents, divided by the
  // reference current.
  C.CurrentLimit = MotorCurrentLimit() / C.RefCurrent;
  C.LinkVoltageMin = GetLinkVoltageMin();
  C.LinkCapacity = GetTotalLinkCapacity();
  C.SupplyPhases = ActSupData->GetNumPh();
  C.CoilResMax = Motor->CalcCoRes(Par.GetDouble(parMotTempMax, 0));
  // The cable resistance uses the motor's phase count. Without a cable it is 0.
  C.CableRes = ActCabData != nullptr
                   ? ActCabData->CalcCabRes(FCableLength, Par.GetLongint(parPriPhNr, 0))
                   : 0.0;
  C.PowerCorrection = Par.GetDouble(parMotSinKomPowKorrFact, 0);
  C.LossHyst = Par.GetDouble(parMotLossKoeffHyst, 0);
  C.LossEddy = Par.GetDouble(parMotLossKoeffEddy, 0);
  C.ExtPowerDerating = GetExtPowerDerating();
  // This is true when the motor's and the drive's masks share a set bit of value 1024 or above.
  C.TempComSup = (Par.GetLongint(parMotTempComSup, 0) & ActEloData->GetEloTempComSup()) >= 1024;
  C.TempCoMax = Par.GetDouble(parMotTempCoMax, 0);
  C.TempMax = Par.GetDouble(parMotTempMax, 0);
  C.TempVirtMax = Par.GetDouble(parMotTempVirtMax, 0);
  FCache = C;
}

double TGlobData::MotorCurrentLimit() const {
  const double Motor = GetMotorCurrentMax();
  const double Drive = ActEloData->GetEloPhCurMax();
  // An undefined comparison (NaN) keeps the motor's value.
  return Drive < Motor ? Drive : Motor;
}

// A position outside the cached stroke range by more than 0.001 takes the motor's out-of-range
// factor. Inside the edge the factor is 1. Beyond the edge it falls linearly and is floored at
// 1e-6, because callers divide by it. Example: PosEdge 0.1, ActLenMax 0.2 and P 0.15 give 1 −
// 0.05/0.2 = 0.75.
double TGlobData::CalcForceFactNorm(double AStroke) const {
  const TFormulaCache& C = FCache;
  if (!C.Linear)
    return 1;
  const double P = FMotorConfig.UcsToMotPosition(AStroke);
  // The same range test as the motor's own, with its bounds read once per
  // update instead of looked up at every sample.
  if (P < C.LongMin - 0.001 || P > C.LongMax + 0.001)
    return FMotorConfig.MotorData->OutOfRangeFactNorm();
  const double Abs = std::abs(P);
  const double Result = Abs <= C.PosEdge ? 1.0 : 1 - (Abs - C.PosEdge) / C.ActLenMax;
  return std::max(Result, 1e-6);
}

double TGlobData::CalcCurrent(double AStroke, double AForce) const {
  // Example: force 50, RefForce 100, factor 0.5 and RefCurrent 4 give 4.
  return AForce / FCache.RefForce / CalcForceFactNorm(AStroke) * FCache.RefCurrent;
}

// Per-unit current the drive can impose at normalised speed AX with force
// factor AK and link voltage ratio AU: the voltage equation
// (i + k x)^2 + (L x i)^2 = u^2 gives the voltage-limited current e(x); the
// current limit i applies between the speeds xA and xB where e(x) >= i.
double TGlobData::ForceLimitCurrent(double AK, double AX, double AU) const {
  // Speeds at or beyond 1/k in either direction give no current, whatever AU is.
  const double Bound = 1 / AK;
  if (AX <= -Bound || AX >= Bound)
    return 0;
  const double L2 = FCache.L2;
  const double I = FCache.CurrentLimit;
  const double I2 = I * I;
  const double U2 = AU * AU;
  // XA and XB are the roots of (k² + L2·I²)x² + 2Ikx + I² − u² = 0, whose discriminant is u²·M.
  // With M ≤ 0 both stay 0, so the current-limit band below is empty.
  const double M = L2 * I2 - L2 * I2 * I2 / U2 + AK * AK;
  double XA = 0, XB = 0;
  if (M > 0) {
    const double D = L2 * I2 + AK * AK;
    const double Root = std::sqrt(M);
    XA = (-AU * Root - I * AK) / D;
    XB = (AU * Root - I * AK) / D;
  }
  // The band includes XA but not XB.
  if (AX >= XA && AX < XB)
    return I;
  const double X2 = AX * AX;
  // This is the positive root of (1 + L2x²)i² + 2kxi + k²x² − u² = 0. The test below also rejects
  // NaN.
  const double Radicand = 1 + L2 * X2 - L2 * X2 * X2 * AK * AK / U2;
  // No real solution: the back-EMF leaves no voltage to drive any current.
  if (!(Radicand >= 0))
    return 0;
  // Example: L2 0, k 0.5, I 1, u 1 give XA −4 and XB 0. At x = −1 the current is 1; at x = 1 it is
  // (1 − 0.5)/1 = 0.5.
  return AU * (std::sqrt(Radicand) - AK * AX / AU) / (1 + L2 * X2);
}

double TGlobData::ForceLimit(double AStroke, double AVelocity, double AU) const {
  const double K = CalcForceFactNorm(AStroke);
  // The velocity is normalised by RefVelocity, and the per-unit current is scaled back to a force
  // through the same stroke factor.
  return FCache.RefForce * K * ForceLimitCurrent(K, AVelocity / FCache.RefVelocity, AU);
}

double TGlobData::CalcForceLimit(double AStroke, double AVelocity) const {
  return ForceLimit(AStroke, AVelocity, 1.0);
}

double TGlobData::CalcForceLimit2(double AStroke, double AVelocity, double ALinkVoltage) const {
  // The voltage is taken relative to the cached minimum link voltage. A ratio not above 0.01,
  // including NaN, becomes 0.01.
  double U = ALinkVoltage / FCache.LinkVoltageMin;
  if (!(U > 0.01))
    U = 0.01;
  return ForceLimit(AStroke, AVelocity, U);
}

double TGlobData::CalcForceUpperLimit(double AStroke, double AVelocity, double /*AForceOffset*/,
                                      double ALinkVoltage) const {
  // AForceOffset is not used. A negative limit is clamped to 0.
  return std::max(CalcForceLimit2(AStroke, AVelocity, ALinkVoltage), 0.0);
}

double TGlobData::CalcForceLowerLimit(double AStroke, double AVelocity, double /*AForceOffset*/,
                                      double ALinkVoltage) const {
  // + 0.0 turns a negated zero into a plain one for the texts.
  return std::min(-CalcForceLimit2(AStroke, -AVelocity, ALinkVoltage), 0.0) + 0.0;
}

double TGlobData::CalcIronForce(double AVelocity) const {
  // Speeds within 1e-6 count as standstill, so the hysteresis part drops out. Both parts oppose
  // the motion: the hysteresis part has a fixed size, the eddy part grows with speed, and the sum
  // is multiplied by N.
  const double Sign = std::abs(AVelocity) <= 1e-6 ? 0.0 : (AVelocity > 0 ? 1.0 : -1.0);
  return FCache.N * (-Sign * FCache.LossHyst - AVelocity * FCache.LossEddy);
}

double TGlobData::CalcPowerIron(double AVelocity) const {
  return FCache.N *
         (FCache.LossHyst * std::abs(AVelocity) + FCache.LossEddy * AVelocity * AVelocity);
}

// FricHeat is only cached for linear motors, so other motors give 0.
double TGlobData::CalcPowerFriction(double AVelocity) const {
  return FCache.N * FCache.FricHeat * std::abs(AVelocity);
}

double TGlobData::PowerThermCoil(double AK, double AForce, double ALinkBrakePower) const {
  // RefCurrent is multiplied and divided away, so J is the per-unit current, force / RefForce / k.
  // The link brake power is added only when winding braking is enabled.
  const double J = AForce / FCache.RefForce / AK * FCache.RefCurrent / FCache.RefCurrent;
  const double Power =
      FCache.PowerCorrection * FCache.CoilResMax / FCache.RefOhmRes * FCache.RefPower * J * J;
  return FWindingBrakingEnabled ? Power + ALinkBrakePower : Power;
}

double TGlobData::PowerThermCable(double AK, double AForce) const {
  const double J = AForce / FCache.RefForce / AK * FCache.RefCurrent / FCache.RefCurrent;
  return FCache.PowerCorrection * FCache.CableRes / FCache.RefOhmRes * FCache.RefPower * J * J;
}

double TGlobData::PowerMech(double AK, double AVelocity, double AForce) const {
  const double J = AForce / FCache.RefForce / AK;
  // k cancels out, leaving (F/RefForce)·(v/RefVelocity)·RefPower. F = RefForce at v = RefVelocity
  // gives RefPower. The sign follows F·v, so braking is negative.
  return AK * (AVelocity / FCache.RefVelocity) * J * FCache.RefPower;
}

double TGlobData::CalcPowerThermCoil(double AStroke, double AForce, double ALinkBrakePower) const {
  return PowerThermCoil(CalcForceFactNorm(AStroke), AForce, ALinkBrakePower);
}

double TGlobData::CalcPowerThermCable(double AStroke, double AForce) const {
  return PowerThermCable(CalcForceFactNorm(AStroke), AForce);
}

double TGlobData::CalcPowerMech(double AStroke, double AVelocity, double AForce) const {
  return PowerMech(CalcForceFactNorm(AStroke), AVelocity, AForce);
}

double TGlobData::CalcPowerElec(double AStroke, double AVelocity, double AForce) const {
  const double K = CalcForceFactNorm(AStroke);
  // Link brake power is left out here. A negative sum means power flows back into the link.
  return PowerMech(K, AVelocity, AForce) + PowerThermCoil(K, AForce, 0) +
         PowerThermCable(K, AForce);
}

double TGlobData::CalcPowerRegen(double AStroke, double AVelocity, double AForce) const {
  const double Power = CalcPowerElec(AStroke, AVelocity, AForce);
  return Power < 0 ? -Power : 0.0;
}

double TGlobData::CalcPowerThermMotor(double AStroke, double AVelocity, double AForce,
                                      double ALinkBrakePower) const {
  return CalcPowerIron(AVelocity) + CalcPowerThermCoil(AStroke, AForce, ALinkBrakePower) +
         CalcPowerFriction(AVelocity);
}

double TGlobData::CalcTotalPowerThermMotor(double AStroke, double AVelocity, double AForce,
                                           double ALinkBrakePower) const {
  // The cached external power derating is constant across samples.
  return CalcPowerThermMotor(AStroke, AVelocity, AForce, ALinkBrakePower) + FCache.ExtPowerDerating;
}

double TGlobData::CalcExtPowerDerating(const TCoolingData& ACoolingData) const {
  return ACoolingData.GetMotPowCoupFact2nd() * FExtPower;
}

double TGlobData::GetExtPowerDerating() const {
  const TCoolingData* Cooling = GetCoolingData();
  return Cooling != nullptr ? CalcExtPowerDerating(*Cooling) : 0.0;
}

// With the shared temperature bit set, the limit is the coil maximum minus the motor temperature,
// which is capped at TempMax. Otherwise the fixed virtual maximum applies.
double TGlobData::CalcTempVirtMax(double AMotTemp) const {
  if (FCache.TempComSup)
    return FCache.TempCoMax - std::min(AMotTemp, FCache.TempMax);
  return FCache.TempVirtMax;
}

double TGlobData::CalcMinLinkVoltage(double APower) const {
  const double U = FCache.LinkVoltageMin;
  // Without load there is no sag, even when the link has no capacitance.
  const double X = APower == 0 ? 0.0 : APower / (FCache.LinkCapacity * U * U * 50);
  double C = 1;
  // With one phase, C falls linearly from 1 at X = 0 to 0 at X = 2.25. With three phases it falls
  // quadratically to 0.866, so X = 1.125 gives 0.134·0.25 + 0.866 = 0.8995. Any other phase count
  // gives no sag.
  switch (FCache.SupplyPhases) {
  case 1:
    C = X < 2.25 ? 1 - X / 2.25 : 0.0;
    break;
  case 3: {
    const double R = 1 - X / 2.25;
    C = X < 2.25 ? 0.134 * R * R + 0.866 : 0.866;
    break;
  }
  default:
    break;
  }
  return U * C;
}

// The external capacity, plus the drive's capacity per axis, plus the supply's capacitance only
// when FAddSupCapacitance is set.
double TGlobData::GetTotalLinkCapacity() const {
  double Capacity = FValues[gdidExternalCapacity];
  if (ActEloData != nullptr)
    Capacity += ActEloData->GetEloZkCapPerAxis();
  if (FAddSupCapacitance && ActSupData != nullptr)
    Capacity += ActSupData->GetSupCapacitance();
  return Capacity;
}

// This is the energy the link capacitance can take between the supply's maximum voltage and the
// drive's maximum DC link voltage, C(V² − Vs²)/2. It needs a drive.
double TGlobData::CalcLinkRegEnergyLimit() const {
  const double VoltMax = ActEloData->GetEloDcLinkVoltMax();
  const double SupplyMax = GetLinkVoltageMax();
  return GetTotalLinkCapacity() * (VoltMax * VoltMax - SupplyMax * SupplyMax) / 2;
}

// The drive's thermal-model flag chooses between the full and the reduced maximum phase current.
// It needs both a motor and a drive.
double TGlobData::GetMotorCurrentMax() const {
  const IParamRecord& Par = GetMotorData()->GetPar();
  return ActEloData->GetEloThermModelCalc() ? Par.GetDouble(parPriPhCurMax, 0)
                                            : Par.GetDouble(parPriPhCurMaxRed, 0);
}

// The current is capped at phase voltage / resistance, and the smaller current is multiplied by
// the force constant at ambient temperature and by N. Example: 300 V over 10 Ω allows 30 A, so a
// 20 A limit gives 20 × constant.
double TGlobData::GetMotorForceMax() const {
  const TMotorData& Motor = *GetMotorData();
  const IParamRecord& Par = Motor.GetPar();
  const double PhaseVoltage = ActEloData->GetEloGainMax() * GetLinkVoltageMin();
  const double Current = MotorCurrentLimit();
  // Both conductors of the cable count here, whatever the phase count.
  const double CableRes =
      ActCabData != nullptr ? FCableLength * 2 * ActCabData->GetCabLenRes() : 0.0;
  const double Resistance = Motor.CalcCoRes(Par.GetDouble(parMotTempCalc, 0)) + CableRes;
  const double ForceConstant = Motor.CalcMotFactMax(FAmbTemp);
  const double Force = Current > PhaseVoltage / Resistance
                           ? ForceConstant * PhaseVoltage / Resistance
                           : ForceConstant * Current;
  return Force * FMotorConfig.NoOfMotors;
}

double TGlobData::Calc2ndMotorRmsForce() const {
  const TCoolingData* Cooling = GetCoolingData();
  if (Cooling == nullptr)
    return 0;
  return std::sqrt(static_cast<double>(FMotorConfig.NoOfMotors)) *
         Cooling->GetMotConstAtTCalc2nd() * std::sqrt(FExtPower);
}

// Allowed heat is (TempMax − ambient) / thermal resistance × N, less the external derating; it is
// formatted together with the cooling's caption. Without a cooling or a motor the result is an
// empty string.
std::string TGlobData::GetMaxCoolingStr(const TCoolingData* ACooling) const {
  if (ACooling == nullptr || GetMotorData() == nullptr)
    return "";
  const double TempMax = GetMotorData()->GetPar().GetDouble(parMotTempMax, 0);
  const double Power = (TempMax - FAmbTemp) / ACooling->GetThermRes() * FMotorConfig.NoOfMotors -
                       CalcExtPowerDerating(*ACooling);
  return FUnits.ToDefaultStr(uidPower, Power) + " (" + ACooling->GetCaption() + ")";
}

std::string TGlobData::GetMaxCurrentCooling() const {
  return GetMaxCoolingStr(GetCoolingData());
}

std::string TGlobData::GetMaxDefaultCooling() const {
  const TMotorData* Motor = GetMotorData();
  if (Motor == nullptr || Motor->GetCoolingInterface() == nullptr)
    return "";
  return GetMaxCoolingStr(Motor->GetCoolingInterface()->GetDefaultCooling());
}

std::string TGlobData::GetMaxOptimalCooling() const {
  const TMotorData* Motor = GetMotorData();
  return Motor != nullptr ? GetMaxCoolingStr(Motor->CalcOptimalCooling()) : "";
}

// Positions: the motor's values for the configured mounting (cached by
// Update) in user coordinates; where the user axis runs against the
// motor's, the two ends change places.
double TGlobData::GetZeroPos() const {
  return FMotorConfig.MotToUcsPosition(FCache.ZeroPos);
}

double TGlobData::GetCenterOffset() const {
  return FMotorConfig.MotToUcsPosition(FCache.CenterOffset);
}

// Unlike the other positions this is not cached. It needs a motor.
double TGlobData::GetShortStroke() const {
  const TMotorData* Motor = GetMotorData();
  return Motor->CalcShortStroke(FMotorConfig.SliderMounting);
}

double TGlobData::GetLongStroke() const {
  // The length is measured in motor coordinates and is not converted.
  return FCache.LongMax - FCache.LongMin;
}

double TGlobData::GetPosEdgePos() const {
  // With a negative scale the user axis is reversed, so the positive user edge comes from the
  // motor's negative edge; the range ends below swap the same way.
  const double Edge = FMotorConfig.GetScale() >= 0 ? FCache.PosEdge : -FCache.PosEdge;
  return FMotorConfig.MotToUcsPosition(Edge);
}

double TGlobData::GetPosEdgeNeg() const {
  const double Edge = FMotorConfig.GetScale() >= 0 ? -FCache.PosEdge : FCache.PosEdge;
  return FMotorConfig.MotToUcsPosition(Edge);
}

double TGlobData::GetPosMinPos() const {
  return FMotorConfig.MotToUcsPosition(FMotorConfig.GetScale() >= 0 ? FCache.LongMin
                                                                    : FCache.LongMax);
}

double TGlobData::GetPosMaxPos() const {
  return FMotorConfig.MotToUcsPosition(FMotorConfig.GetScale() >= 0 ? FCache.LongMax
                                                                    : FCache.LongMin);
}

} // namespace strovia
