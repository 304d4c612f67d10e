#pragma once

#include <cstdint>

namespace strovia {

class IRefCable;
class IRefMotor;
class TStateFingerprint;

// Reference values of the per-unit system of one motor on a drive and a
// cable: the voltage, current, force and velocity bases the drive-train
// formulas work in, and the maximum velocity reachable with the reference
// voltage.
class TRefData {
public:
  // ACab may be null (no cable: no cable resistance). The motor must stay
  // alive while CalcV0 is used.
  void Setup(const IRefMotor& AMot, const IRefCable* ACab, int ANoOfMotors, double ADcLinkVolt,
             double AAmbTemp, double ACableLength, double ADriveGainMax);

  // Velocity at which the reference voltage is used up by back-EMF,
  // resistive drop and iron losses (m/s, rotary: rad/s).
  double CalcV0() const;
  // Every value the design's formulas read, for a check that a calculation
  // would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;

  const IRefMotor* GetMot() const { return FMot; }
  double GetAmbTemp() const { return FAmbTemp; }
  int64_t GetRefPhaseNo() const { return FRefPhaseNo; }
  double GetRefVoltage() const { return FRefVoltage; }
  double GetRefOhmRes() const { return FRefOhmRes; }
  double GetRefCurrent() const { return FRefCurrent; }
  double GetRefPower() const { return FRefPower; }
  double GetRefForceFact() const { return FRefForceFact; }
  double GetRefInductance() const { return FRefInductance; }
  double GetRefVelocity() const { return FRefVelocity; }
  double GetRefForce() const { return FRefForce; }
  double GetRefQuality() const { return FRefQuality; }

private:
  const IRefMotor* FMot = nullptr;
  double FAmbTemp = 25;
  int64_t FRefPhaseNo = 0;
  double FRefVoltage = 0;
  double FRefOhmRes = 0;
  double FRefCurrent = 0;
  double FRefPower = 0;
  double FRefForceFact = 0;
  double FRefInductance = 0;
  double FRefVelocity = 0;
  double FRefForce = 0;
  double FRefQuality = 0;
};

// The positive root t of E t^4 + M t^3 + L t^2 + H t + G = 0 that the
// maximum velocity uses: the closed form of Ferrari's resolvent, polished by
// Newton steps so that it is exact to double precision even when E is tiny.
double SolveV0Quartic(double E, double M, double L, double H, double G);

} // namespace strovia
