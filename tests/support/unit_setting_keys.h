#pragma once

#include <array>

namespace strovia {

// The dimension keys of "GlobalParameter" in the settings file, in the order
// the unit system writes them; written out here so tests build settings files
// independently of the writer they check.
inline constexpr std::array<const char*, 28> kUnitSettingKeys = {
    "Time",         "Length",          "Mass",          "Force",
    "ForceConstant", "ViscousFriction", "SpringConstant", "Angle",
    "Velocity",     "Acceleration",    "Jerk",          "Temperature",
    "Voltage",      "Current",         "Resistance",    "Power",
    "LengthLarge",  "Factor",          "AngularMass",   "AngularVelocity",
    "AngularAcceleration", "AngularJerk", "Torque",     "TorqueConst",
    "AngularViscousFrict", "TorqueSpringConst", "Energy", "Capacity"};

} // namespace strovia
