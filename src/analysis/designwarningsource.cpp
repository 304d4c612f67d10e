/*
 * Answers the message table's warning questions by forwarding each status predicate and the two
 * cooling texts to the design object held by reference. It reads the flag union and the
 * temperature result through the getters bound at construction. Nothing is cached, so each call
 * asks again.
 */
#include "analysis/designwarningsource.h"

#include "data/globdata.h"

#include <utility>

namespace strovia {

TDesignWarningSource::TDesignWarningSource(const TGlobData& AGlobData,
                                           TWarnFlagSetGetter AGetTotalWarnFlags,
                                           std::function<bool()> AExtMotorTemperatureWarning)
    : FGlobData(AGlobData), FGetTotalWarnFlags(std::move(AGetTotalWarnFlags)),
      FExtMotorTemperatureWarning(std::move(AExtMotorTemperatureWarning)) {}

TGlobalMode TDesignWarningSource::GetMode() const {
  return FGlobData.GetMode();
}

TWarnFlagSet TDesignWarningSource::GetTotalWarnFlags() const {
  // An unbound getter gives an empty set, so no flag check can fire.
  return FGetTotalWarnFlags ? FGetTotalWarnFlags() : TWarnFlagSet();
}

bool TDesignWarningSource::ExtMotorTemperatureWarning() const {
  // Short-circuits to false when no getter is bound.
  return FExtMotorTemperatureWarning && FExtMotorTemperatureWarning();
}

bool TDesignWarningSource::IsDriveNotSupported() const {
  return FGlobData.IsDriveNotSupported();
}

bool TDesignWarningSource::HasExtAndIntLevitor() const {
  return FGlobData.HasExtAndIntLevitor();
}

bool TDesignWarningSource::WarnIntLvtNotCompensatingGravity() const {
  return FGlobData.WarnIntLvtNotCompensatingGravity();
}

bool TDesignWarningSource::IsExtPowerUndefined() const {
  return FGlobData.IsExtPowerUndefined();
}

bool TDesignWarningSource::WarnDriveCurrentCapability() const {
  return FGlobData.WarnDriveCurrentCapability();
}

bool TDesignWarningSource::WarnHasCoolingNote() const {
  return FGlobData.WarnHasCoolingNote();
}

std::string TDesignWarningSource::WarnGetCoolingNote() const {
  return FGlobData.WarnGetCoolingNote();
}

std::string TDesignWarningSource::WarnGetCoolingHint() const {
  return FGlobData.WarnGetCoolingHint();
}

} // namespace strovia
