/*
 * A test double for IWarningSource: each warning query returns the public field of the same
 * meaning. A test sets the fields it needs and hands the object to code that reads warnings. No
 * logic stands between a field and its query.
 */
#pragma once

#include "analysis/warningsource.h"

#include <string>

namespace strovia::test {

// A design whose flags and predicates are plain values.
struct TFakeWarningSource : IWarningSource {
  TGlobalMode Mode = gmodLinear;
  TWarnFlagSet Flags;
  bool ExtMotorTemperature = false;
  bool DriveNotSupported = false;
  bool ExtAndIntLevitor = false;
  bool IntLvtNotCompensatingGravity = false;
  bool ExtPowerUndefined = false;
  bool DriveCurrentCapability = false;
  std::string CoolingNote;
  std::string CoolingHint;

  TGlobalMode GetMode() const override { return Mode; }
  TWarnFlagSet GetTotalWarnFlags() const override { return Flags; }
  bool ExtMotorTemperatureWarning() const override { return ExtMotorTemperature; }
  bool IsDriveNotSupported() const override { return DriveNotSupported; }
  bool HasExtAndIntLevitor() const override { return ExtAndIntLevitor; }
  bool WarnIntLvtNotCompensatingGravity() const override { return IntLvtNotCompensatingGravity; }
  bool IsExtPowerUndefined() const override { return ExtPowerUndefined; }
  bool WarnDriveCurrentCapability() const override { return DriveCurrentCapability; }
  // This predicate is derived rather than stored: it holds exactly when CoolingNote is non-empty,
  // so setting the note text alone turns the note on.
  bool WarnHasCoolingNote() const override { return !CoolingNote.empty(); }
  std::string WarnGetCoolingNote() const override { return CoolingNote; }
  std::string WarnGetCoolingHint() const override { return CoolingHint; }
};

} // namespace strovia::test
