#pragma once

#include "motion/boundmethod.h"
#include "motion/linkregenergyfunction.h"

namespace strovia {

// The methods of the design object that the function network reads, bound
// once per segment. Each sampled function calls its method at every read, so
// a changed design setting shows at the next update without rebuilding the
// network. Arguments and results are SI values.
struct TDesignMethods {
  // Masses (moments of inertia in rotary mode).
  TGetValueMethod GetMovingMotorMass;
  TGetValueMethod GetLoadMass;
  // Load.
  TGetValueMethod GetLoadExtForce;
  TGetValueMethod GetLoadAngle;
  TGetValueMethod GetTotalDryFriction;
  TGetValueMethod GetLoadViscousFriction;
  // The two design springs: type ordinals and values by id (0..2 spring 1,
  // 3..5 spring 2: constant, start position, start force).
  TGetOrdinalMethod GetSpring1TypeId;
  TGetOrdinalMethod GetSpring2TypeId;
  TGetIdValueMethod GetValue;
  // Velocity -> iron force; stroke -> Levitor forces.
  TParNum1Method CalcIronForce;
  TParNum1Method CalcLvtForce;
  TParNum1Method CalcIntLvtForce;
  TParNum1Method CalcLvtKitForce;
  // (segment index, stroke) -> custom force.
  TCustomForceMethod CalcCustomForce1;
  TCustomForceMethod CalcCustomForce2;
  // Whether those element forces can be other than 0 (empty: always).
  TGetFlagMethod IsLvtForceActive;
  TGetFlagMethod IsIntLvtForceActive;
  TGetFlagMethod IsLvtKitForceActive;
  TGetSegmentFlagMethod IsCustomForce1Active;
  TGetSegmentFlagMethod IsCustomForce2Active;
  // Position edges of the motor.
  TGetValueMethod GetPosMaxPos;
  TGetValueMethod GetPosEdgePos;
  TGetValueMethod GetPosMinPos;
  TGetValueMethod GetPosEdgeNeg;
  // (stroke, force) -> current.
  TParNum2Method CalcCurrent;
  // (stroke, velocity, force) -> power.
  TParNum3Method CalcPowerMech;
  TParNum3Method CalcPowerElec;
  TParNum3Method CalcPowerRegen;
  // DC link: the balance's constants and the voltage sag under a supply power.
  TLinkRegEnergyMethods Link;
  TParNum1Method CalcMinLinkVoltage;
  // (stroke, velocity, force, braking power) -> dissipated power.
  TParNum4Method CalcPowerThermMotor;
  TParNum4Method CalcTotalPowerThermMotor;
  // (stroke, velocity, force offset, link voltage) -> force limit, and what
  // the two methods promise (nothing unless stated).
  TLimitForceMethod CalcForceLowerLimit;
  TLimitForceMethod CalcForceUpperLimit;
  TLimitForceTraits ForceLowerLimitTraits;
  TLimitForceTraits ForceUpperLimitTraits;
  // Motor temperature -> overload protection temperature limit.
  TParNum1Method CalcTempVirtMax;
  TGetValueMethod GetTempMotMax;
  TGetValueMethod GetAmbTemp;
  // Mechanical limits of the motor.
  TGetValueMethod GetAcc0PeakMinLimit;
  TGetValueMethod GetSpeedMechLowerLimit;
  TGetValueMethod GetSpeedMechUpperLimit;
  TGetValueMethod GetAccelMechLowerLimit;
  TGetValueMethod GetAccelMechUpperLimit;
};

} // namespace strovia
