#pragma once

namespace strovia {

// Unit ids: the index of a dimension's unit list in the unit system. They are
// plain integers everywhere (stored, passed and compared as numbers); these
// names only make call sites readable. Ids 16 and 17 are named by what they
// measure; the caption registry calls those positions "LengthLarge" and "Factor".
enum TUnitId : int {
  uidTime = 0,
  uidLength = 1,
  uidMass = 2,
  uidForce = 3,
  uidForceConstant = 4,
  uidViscousFriction = 5,
  uidSpringConstant = 6,
  uidAngle = 7,
  uidVelocity = 8,
  uidAcceleration = 9,
  uidJerk = 10,
  uidTemperature = 11,
  uidVoltage = 12,
  uidCurrent = 13,
  uidResistance = 14,
  uidPower = 15,
  uidPercent = 16,
  uidLongLength = 17,
  uidAngularMass = 18,
  uidAngularVelocity = 19,
  uidAngularAcceleration = 20,
  uidAngularJerk = 21,
  uidTorque = 22,
  uidTorqueConst = 23,
  uidAngularViscousFrict = 24,
  uidTorqueSpringConst = 25,
  uidEnergy = 26,
  uidCapacity = 27,
  uidDimensionless = 28,
};

// Number of unit lists, and of registry positions the user sees and the
// settings file stores (the dimensionless list is neither listed nor stored).
inline constexpr int UnitListCount = 29;
inline constexpr int ListedUnitCount = 28;

} // namespace strovia
