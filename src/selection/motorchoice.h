#pragma once

#include "data/motorenums.h"

#include <cstdint>

namespace strovia {

class TElecData;
class TGlobData;
class TMotorData;
class TSupplyData;
class TSystemData;

// Takes a configuration chosen in the configuration finder over into the
// design: the motor with its default slider mounting and friction type, the
// moving part, the cooling type (RefId), drive and supply; the Levitor kit
// configuration is cleared. The caller marks the design modified and
// refreshes.
void ApplyMotorChoice(TGlobData& AGlobData, const TMotorData& AMotor, TMovingPart AMovingPart,
                      int32_t ACoolingType, const TElecData& ADrive, const TSupplyData& ASupply);
void ApplyMotorChoice(TGlobData& AGlobData, const TSystemData& AConfiguration);

} // namespace strovia
