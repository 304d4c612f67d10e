#pragma once

#include "data/motorenums.h"
#include "motion/warnflag.h"

#include <string>

namespace strovia {

// What the message table asks of the current design: the union of the
// segments' warning flags and the second-motor check of the segment factory,
// and the status predicates of the design object. The main window provides
// it over the factory and the design; tests provide plain values.
class IWarningSource {
public:
  virtual ~IWarningSource() = default;

  virtual TGlobalMode GetMode() const = 0;
  virtual TWarnFlagSet GetTotalWarnFlags() const = 0;
  virtual bool ExtMotorTemperatureWarning() const = 0;

  virtual bool IsDriveNotSupported() const = 0;
  virtual bool HasExtAndIntLevitor() const = 0;
  virtual bool WarnIntLvtNotCompensatingGravity() const = 0;
  virtual bool IsExtPowerUndefined() const = 0;
  virtual bool WarnDriveCurrentCapability() const = 0;
  virtual bool WarnHasCoolingNote() const = 0;
  virtual std::string WarnGetCoolingNote() const = 0;
  virtual std::string WarnGetCoolingHint() const = 0;
};

} // namespace strovia
