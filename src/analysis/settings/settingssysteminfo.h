#pragma once

namespace strovia {

class TCableData;
class TCoolingData;
class TElecData;
class TMotorData;
class TSupplyData;

// The combination the global settings dialog shows figures for, with the
// values typed into it. Records are borrowed; any may be null.
struct TSystemInfoInput {
  const TMotorData* Motor = nullptr;
  const TElecData* Drive = nullptr;
  const TSupplyData* Supply = nullptr;
  const TCableData* Cable = nullptr;     // null: no cable resistance
  const TCoolingData* Cooling = nullptr; // null: no RMS figure
  int NoOfMotors = 1;
  bool SupplyTolerance = false;
  double AmbTemp = 25.0;    // C
  double CableLength = 0.0; // m
  double ExtPower = 0.0;    // W, second motor sharing the cooling
};

// The dialog's system information in SI units (rotary: Nm and rad/s). All
// zero and Valid false without motor, drive and supply.
struct TSystemInfo {
  bool Valid = false;
  double LinkVoltage = 0.0;    // V, with the tolerance's 0.9 when ticked
  double CoilRes = 0.0;        // Ohm, one phase at the motor's calculation temperature
  double CableRes = 0.0;       // Ohm, both conductors of the cable
  double Current = 0.0;        // A peak, the smallest of drive, voltage and motor limits
  double ForceMax = 0.0;       // all motors
  double SpeedMax = 0.0;       // limited to the motor's mechanical speed limit
  double ElecPower = 0.0;      // W
  double RmsForceMax = 0.0;    // all motors, for the cooling, ambient and 2nd motor power
  double MaxCableLength = 0.0; // m
};

TSystemInfo CalcSettingsSystemInfo(const TSystemInfoInput& AInput);

} // namespace strovia
