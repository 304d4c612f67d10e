#pragma once

#include "motion/warnflag.h"

#include <array>
#include <string>

namespace strovia {

// Every flag, in flag order.
inline constexpr std::array<TWarnFlag, 11> WarnFlagOrder{
    TWarnFlag::wfStroke,      TWarnFlag::wfForce,       TWarnFlag::wfAcceleration,
    TWarnFlag::wfTemp1,       TWarnFlag::wfTemp2,       TWarnFlag::wfDrive,
    TWarnFlag::wfRegeneration, TWarnFlag::wfConstraints, TWarnFlag::wfVelocity,
    TWarnFlag::wfEndPos,      TWarnFlag::wfAccelMech};

// The letter the segment list shows for a warning flag ("S", "F", "Ar", ...).
const std::string& GetWarnFlagLetter(TWarnFlag AFlag);

// The letters of every flag in the set, in flag order, joined by ", ";
// empty for an empty set.
std::string GetWarnFlagText(TWarnFlagSet AFlags);

} // namespace strovia
