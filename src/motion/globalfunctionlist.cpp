/*
 * Keeps one table row per global index: the caption and unit dimension the descriptor is created
 * with, and how linear and rotary mode each change it. CreateGlobalList builds the descriptors in
 * row order. ConfigureGlobalList later applies one mode's column to an existing list. Row i
 * describes global index i, so rows must stay in the order BuildFunctionNetwork adds the
 * functions.
 */
#include "motion/globalfunctionlist.h"

#include "data/convertunitid.h"

#include <algorithm>
#include <array>

namespace strovia {
namespace {

// How one mode treats a descriptor: Touch false leaves it alone; otherwise
// Config(Dim, Caption, Enabled), where an empty caption keeps the old one.
struct TModeEntry {
  // False leaves the descriptor exactly as it is, so the remaining fields of the entry are never
  // read.
  bool Touch;
  // Empty keeps the current caption, because Config assigns only a non-empty one.
  const char* Caption;
  // Unit dimension id, such as uidForce or uidTorque.
  int Dim;
  // False marks an index the mode does not use, such as gravity force, the levitor forces and the
  // position edges in rotary mode.
  bool Enabled;
};

// The created caption and dimension, then the entry for each mode.
struct TGlobalRow {
  const char* Caption;
  int Dim;
  TModeEntry Linear;
  TModeEntry Rotary;
};

// Used for indices whose caption and dimension are the same in both modes, such as time, currents,
// powers and temperatures.
constexpr TModeEntry Same{false, "", 0, true};
// Replaces caption and dimension and enables the index.
constexpr TModeEntry Set(const char* ACaption, int ADim) {
  return {true, ACaption, ADim, true};
}
// Keeps the caption but sets the dimension and the flag. For example, Keep(uidAngle, false) on
// "Pos Max Stroke" in rotary mode switches it to angle and disables it. The linear Keep(uidLength)
// re-enables it, so switching modes back and forth restores each touched descriptor.
constexpr TModeEntry Keep(int ADim, bool AEnabled = true) {
  return {true, "", ADim, AEnabled};
}

// For example, row 5 is created as "Motor Mass" with uidMass; rotary mode changes it to "Motor
// Moment of Inertia" with uidAngularMass, and linear mode changes it back.
constexpr std::array<TGlobalRow, GlobalFunctionCount> kGlobals{{
    {"Time", uidTime, Same, Same},
    {"Stroke", uidLength, Set("Motor Stroke", uidLength), Set("Motor Stroke", uidAngle)},
    {"Speed", uidVelocity, Set("Motor Speed", uidVelocity), Set("Motor Speed", uidAngularVelocity)},
    {"Acceleration", uidAcceleration, Set("Motor Acceleration", uidAcceleration),
     Set("Motor Acceleration", uidAngularAcceleration)},
    {"Jerk", uidJerk, Set("Motor Jerk", uidJerk), Set("Motor Jerk", uidAngularJerk)},
    {"Motor Mass", uidMass, Set("Motor Mass", uidMass),
     Set("Motor Moment of Inertia", uidAngularMass)},
    {"Load Mass", uidMass, Set("Load Mass", uidMass),
     Set("Load Moment of Inertia", uidAngularMass)},
    {"Segment Mass", uidMass, Set("Segment Mass", uidMass),
     Set("Segment Moment of Inertia", uidAngularMass)},
    {"Total Mass", uidMass, Set("Total Mass", uidMass),
     Set("Total Moment of Inertia", uidAngularMass)},
    {"Load Force", uidForce, Set("Load Force", uidForce), Set("Load Torque", uidTorque)},
    {"Extra Force", uidForce, Set("Segment Force", uidForce), Set("Segment Torque", uidTorque)},
    {"Gravity Force", uidForce, Keep(uidForce), Keep(uidForce, false)},
    {"Mass Force", uidForce, Set("Mass Force", uidForce), Set("Mass Torque", uidTorque)},
    {"Friction Force", uidForce, Set("Friction Force", uidForce),
     Set("Friction Torque", uidTorque)},
    {"Segment Friction Force", uidForce, Set("Segment Friction Force", uidForce),
     Set("Segment Friction Torque", uidTorque)},
    {"Segment Spring Force", uidForce, Set("Segment Spring Force", uidForce),
     Set("Segment Spring Torque", uidTorque)},
    {"Partial Spring 1 Force", uidForce, Set("Partial Spring 1 Force", uidForce),
     Set("Partial Spring 1 Torque", uidTorque)},
    {"Partial Spring 2 Force", uidForce, Set("Partial Spring 2 Force", uidForce),
     Set("Partial Spring 2 Torque", uidTorque)},
    {"Iron Force", uidForce, Set("Iron Force", uidForce), Set("Iron Torque", uidTorque)},
    {"Levitor Force", uidForce, Set("Levitor Force", uidForce), Keep(uidTorque, false)},
    {"Integrated Levitor Force", uidForce, Set("Integrated Levitor Force", uidForce),
     Keep(uidTorque, false)},
    {"Levitor Kit Force", uidForce, Set("Levitor Kit Force", uidForce), Keep(uidTorque, false)},
    {"Custom Force 1", uidForce, Set("Custom Force 1", uidForce),
     Set("Custom Torque 1", uidTorque)},
    {"Custom Force 2", uidForce, Set("Custom Force 2", uidForce),
     Set("Custom Torque 2", uidTorque)},
    {"Total Force", uidForce, Set("Total Force", uidForce), Set("Total Torque", uidTorque)},
    {"Motor Force", uidForce, Set("Motor Force", uidForce), Set("Motor Torque", uidTorque)},
    {"Pos Max Stroke", uidLength, Keep(uidLength), Keep(uidAngle, false)},
    {"Pos Short Stroke", uidLength, Keep(uidLength), Keep(uidAngle, false)},
    {"Neg Max Stroke", uidLength, Keep(uidLength), Keep(uidAngle, false)},
    {"Neg Short Stroke", uidLength, Keep(uidLength), Keep(uidAngle, false)},
    {"Motor Current", uidCurrent, Same, Same},
    {"Mechanical Power", uidPower, Same, Same},
    {"Electrical Power", uidPower, Same, Same},
    {"Regeneration Power", uidPower, Same, Same},
    {"Regenerated Link Energy", uidEnergy, Same, Same},
    {"Link Brake Energy", uidEnergy, Same, Same},
    {"Link Brake Energy Pulse", uidEnergy, Same, Same},
    {"Link Brake Power", uidPower, Same, Same},
    {"Link Voltage", uidVoltage, Same, Same},
    {"Link Supply Energy", uidEnergy, Same, Same},
    {"Link Supply Power", uidPower, Same, Same},
    {"Link Voltage Lower Limit", uidVoltage, Same, Same},
    {"Power Dissipation", uidPower, Same, Same},
    {"Total Power Dissipation", uidPower, Same, Same},
    {"Lower Motor Force Limit", uidForce, Set("Lower Motor Force Limit", uidForce),
     Set("Lower Motor Torque Limit", uidTorque)},
    {"Upper Motor Force Limit", uidForce, Set("Upper Motor Force Limit", uidForce),
     Set("Upper Motor Torque Limit", uidTorque)},
    {"Standardized Force", uidPercent, Set("Standardized Force", uidPercent),
     Set("Standardized Torque", uidPercent)},
    {"Short Time Overload Protection Temperature", uidTemperature, Same, Same},
    {"Short Time Overload Protection Temperature Limit", uidTemperature, Same, Same},
    {"Short Time Overload", uidPercent, Same, Same},
    {"Motor Temperature", uidTemperature, Same, Same},
    {"Motor Temperature Limit", uidTemperature, Same, Same},
    {"Thermal Load", uidPercent, Same, Same},
    {"Positive One", uidPercent, Same, Same},
    {"Negative One", uidPercent, Same, Same},
    {"Zero", uidPercent, Same, Same},
    {"Ambient Temperature", uidTemperature, Same, Same},
    {"Standstill Acceleration", uidAcceleration, Set("Standstill Acceleration", uidAcceleration),
     Set("Standstill Acceleration", uidAngularAcceleration)},
    {"Acc0PeakMinLimit", uidAcceleration, Set("Acc0 Peak Min Limit", uidAcceleration),
     Set("Acc0 Peak Min Limit", uidAngularAcceleration)},
    {"Lower Speed Mech Limit", uidVelocity, Set("Lower Speed Mech Limit", uidVelocity),
     Set("Lower Speed Mech Limit", uidAngularVelocity)},
    {"Upper Speed Mech Limit", uidVelocity, Set("Upper Speed Mech Limit", uidVelocity),
     Set("Upper Speed Mech Limit", uidAngularVelocity)},
    {"Lower Acceleration Mech Limit", uidAcceleration,
     Set("Lower Acceleration Mech Limit", uidAcceleration),
     Set("Lower Acceleration Mech Limit", uidAngularAcceleration)},
    {"Upper Acceleration Mech Limit", uidAcceleration,
     Set("Upper Acceleration Mech Limit", uidAcceleration),
     Set("Upper Acceleration Mech Limit", uidAngularAcceleration)},
}};

} // namespace

// Every descriptor starts enabled through the constructor's default, in linear wording whatever
// mode follows. The reserve sizes the vector once for all 63 rows.
std::vector<TGlobalParameter> CreateGlobalList() {
  std::vector<TGlobalParameter> List;
  List.reserve(kGlobals.size());
  for (const TGlobalRow& Row : kGlobals)
    List.emplace_back(Row.Dim, Row.Caption);
  return List;
}

// Only the first min(list size, 63) descriptors are configured; entries beyond the table stay
// untouched. Any mode other than gmodRotary takes the linear column. For example, in rotary mode
// "Gravity Force" keeps its caption and force dimension but is disabled.
void ConfigureGlobalList(std::vector<TGlobalParameter>& AList, TGlobalMode AMode) {
  const std::size_t Count = std::min(AList.size(), kGlobals.size());
  for (std::size_t i = 0; i < Count; ++i) {
    const TModeEntry& Entry = AMode == gmodRotary ? kGlobals[i].Rotary : kGlobals[i].Linear;
    if (Entry.Touch)
      AList[i].Config(Entry.Dim, Entry.Caption, Entry.Enabled);
  }
}

} // namespace strovia
