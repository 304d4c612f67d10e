#pragma once

namespace strovia {

// The controls of the global settings dialog that other parts of the
// program open the dialog at (the rows of the global values list). The
// dialog maps each to its widget and page.
enum class TSettingsControl {
  MotorButton,
  SliderMounting,
  MovingPart,
  ReferencePosition,
  NumberOfMotors,
  DriveType,
  CustomDriveCurrent,
  CustomDriveGain,
  SupplyType,
  BrakingMethod,
  ExternalCapacitance,
  CableType,
  CableLength,
  AmbientTemperature,
  CoolingMethod,
  LevitorKit,
  CurveStartPosition,
  LoadMass,
  AddMovingMass,
  Angle,
  ExternalForce,
  DryFriction,
  ViscousFriction,
  Spring1Type,
  Spring2Type,
  CustomForce1Button,
  CustomForce2Button,
  LevitorEditButton,
  SecondMotorPower,
};

} // namespace strovia
