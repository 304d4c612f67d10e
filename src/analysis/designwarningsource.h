#pragma once

#include "analysis/checkaction.h"
#include "analysis/warningsource.h"

#include <functional>

namespace strovia {

class TGlobData;

// The message table's view of a real design: the status predicates of the
// design object, plus the two results of the cycle (the union of the
// segments' warning flags and the second-motor temperature check) handed in
// as getters, so that this layer does not depend on how the cycle is built.
// The main window binds the getters to its segment factory.
class TDesignWarningSource : public IWarningSource {
public:
  // AGlobData must outlive the source. An empty getter reads as no flags /
  // no warning.
  TDesignWarningSource(const TGlobData& AGlobData, TWarnFlagSetGetter AGetTotalWarnFlags,
                       std::function<bool()> AExtMotorTemperatureWarning);

  TGlobalMode GetMode() const override;
  TWarnFlagSet GetTotalWarnFlags() const override;
  bool ExtMotorTemperatureWarning() const override;

  bool IsDriveNotSupported() const override;
  bool HasExtAndIntLevitor() const override;
  bool WarnIntLvtNotCompensatingGravity() const override;
  bool IsExtPowerUndefined() const override;
  bool WarnDriveCurrentCapability() const override;
  bool WarnHasCoolingNote() const override;
  std::string WarnGetCoolingNote() const override;
  std::string WarnGetCoolingHint() const override;

private:
  const TGlobData& FGlobData;
  TWarnFlagSetGetter FGetTotalWarnFlags;
  std::function<bool()> FExtMotorTemperatureWarning;
};

} // namespace strovia
