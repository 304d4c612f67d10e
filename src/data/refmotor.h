#pragma once

namespace strovia {

class IParamRecord;

// What the per-unit reference values need of a motor. The catalogue's motor
// record implements it.
class IRefMotor {
public:
  virtual ~IRefMotor() = default;
  virtual const IParamRecord& GetPar() const = 0;
  // Phase resistance at temperature AT (degrees Celsius).
  virtual double CalcCoRes(double AT) const = 0;
  // Force (torque) constant of the whole motor at AAmbTemp.
  virtual double CalcMotFactMax(double AAmbTemp) const = 0;
};

// What the reference values need of a motor cable.
class IRefCable {
public:
  virtual ~IRefCable() = default;
  // Conductor resistance of ALength metres for a motor of APhaseNo phases.
  virtual double CalcCabRes(double ALength, int APhaseNo) const = 0;
};

} // namespace strovia
