/*
 * Gives names to the global function indices that code reads by number, so a function can refer to
 * the total mass as idxTotalMass instead of 8. Each value must equal the position at which
 * BuildFunctionNetwork appends that function. Indices that no code names, such as 4 or 54, have no
 * enumerator.
 */
#pragma once

namespace strovia {

// Global indices of the network's functions that code names rather than
// lists in a table.
enum TFunctionIndex : int {
  idxTime = 0,
  idxStroke = 1,
  idxVelocity = 2,
  idxAcceleration = 3,
  idxMotorMass = 5,
  idxTotalMass = 8,
  idxLoadForce = 9,
  idxIronForce = 18,
  idxTotalForce = 24,
  idxMotorForce = 25,
  idxPosMaxStroke = 26,
  idxNegMaxStroke = 28,
  idxElectricalPower = 32,
  idxLinkEnergy = 34,
  idxLinkBrakeEnergyPulse = 36,
  idxLinkBrakePower = 37,
  idxLinkVoltage = 38,
  idxSupplyPower = 40,
  idxLinkVoltageLowerLimit = 41,
  idxPowerDissipation = 42,
  idxTotalPowerDissipation = 43,
  idxLowerForceLimit = 44,
  idxUpperForceLimit = 45,
  idxOverloadTemperature = 47,
  idxOverloadTemperatureLimit = 48,
  idxShortTimeOverload = 49,
  idxMotorTemperature = 50,
  idxMotorTemperatureLimit = 51,
  idxThermalLoad = 52,
  idxPositiveOne = 53,
  idxZero = 55,
  idxAmbientTemperature = 56,
  idxStandstillAcceleration = 57,
  idxAccelerationPeakLowerLimit = 58,
  idxLowerSpeedMechLimit = 59,
  idxUpperSpeedMechLimit = 60,
  idxLowerAccelMechLimit = 61,
  idxUpperAccelMechLimit = 62,
};

} // namespace strovia
